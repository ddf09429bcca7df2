#include "data/AsciiExport.h"

#include <algorithm>
#include <cstdio>

#include "data/PortText.h"
#include "data/RufnummerText.h"
#include "lists/Projekte.h"

namespace kalvoran {

namespace {

std::string ProjektText(std::uint16_t projekt, const ProjektNamen& projekte) {
    // Without names of its own the export takes the program's project list.
    if (!projekte)
        return ProjektName(projekt);
    if (projekt >= 1000)
        return "";
    if (auto name = projekte(projekt))
        return *name;
    char text[16];
    std::snprintf(text, sizeof text, "%3d", projekt);
    return text;
}

} // namespace

std::string ExportName(const std::string& pfad, const char* endung) {
    const std::size_t name = pfad.find_last_of("\\/:");
    const std::size_t punkt = pfad.find_last_of('.');
    const bool hatEndung = punkt != std::string::npos && (name == std::string::npos || punkt > name);
    return (hatEndung ? pfad.substr(0, punkt) : pfad) + endung;
}

std::string GebAsciiZeile(const GebSatz& s, char c, std::uint8_t pttFaktor, const ProjektNamen& projekte) {
    const unsigned faktor = pttFaktor == 0 ? 121u : pttFaktor;
    const unsigned einheiten = static_cast<std::uint16_t>(s.Betrag / faktor);
    const std::string nummer = RufnummerText(s.Nummer);
    const std::string port = PortText(s.Port, s.Msn);
    const std::string projekt = ProjektText(s.Projekt, projekte);
    // Sized for the texts (a project name has no fixed limit here).
    const auto formatieren = [&](char* ziel, std::size_t groesse) {
        return std::snprintf(ziel, groesse, "%X%c%u.%u.%u,%u.%u%c%u%c%s%c%u%c%u%c%s%c%s%c", s.Tln, c, s.Tag,
                             s.Monat, s.Jahr, s.Stunde, s.Minute, c, s.Dauer, c, nummer.c_str(), c, s.Betrag,
                             c, einheiten, c, port.c_str(), c, projekt.c_str(), c);
    };
    std::string zeile(static_cast<std::size_t>(formatieren(nullptr, 0)), '\0');
    formatieren(zeile.data(), zeile.size() + 1);
    return zeile;
}

std::string AnrAsciiZeile(const AnrSatz& s, char c) {
    char tln[8];
    if (s.Tln == 0xAA)
        std::snprintf(tln, sizeof tln, "AVA");
    else
        std::snprintf(tln, sizeof tln, "%X", s.Tln);
    const std::string nummer = RufnummerText(s.Nummer);
    char zeile[128];
    std::snprintf(zeile, sizeof zeile, "%s%c%u.%u.%u,%u.%02u%c%s%c", tln, c, s.Tag, s.Monat, s.Jahr, s.Stunde,
                  s.Minute, c, nummer.c_str(), c);
    return zeile;
}

std::string GebAsciiText(const GebDaten& daten, char c, std::uint8_t pttFaktor,
                         const ProjektNamen& projekte) {
    char titel[160];
    std::snprintf(titel, sizeof titel,
                  "Tln-Rufnummer%cDatum/Uhrzeit%cDauer%cRufnummer%cGespr\xE4"
                  "chskosten%cEinheiten%cPort%cProjekt%c\n",
                  c, c, c, c, c, c, c, c);
    std::string text = titel;
    const std::size_t n = std::min<std::size_t>(daten.Anzahl, GebDaten::kKapazitaet);
    for (std::size_t i = 0; i < n; ++i) {
        if (daten.Satz[i].Tln == 255)
            continue;
        text += GebAsciiZeile(daten.Satz[i], c, pttFaktor, projekte);
        text += '\n';
    }
    return text;
}

std::string AnrAsciiText(const AnrDaten& daten, char c) {
    std::string text;
    const std::size_t n = std::min<std::size_t>(daten.Anzahl, AnrDaten::kKapazitaet);
    for (std::size_t i = 0; i < n; ++i) {
        if (daten.Satz[i].Tln == 255)
            continue;
        text += AnrAsciiZeile(daten.Satz[i], c);
        text += '\n';
    }
    return text;
}

} // namespace kalvoran
