#include "data/AsciiExport.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "data/RufnummerText.h"
#include "data/ShortenRufnummer.h"

namespace kalvoran {

namespace {

ProjektNames g_programNames;

std::optional<std::string> Name(std::uint16_t projekt, const ProjektNames& projekte) {
    // Without names of its own the export takes the program's project list.
    if (projekte)
        return projekte(projekt);
    if (g_programNames)
        return g_programNames(projekt);
    return std::nullopt;
}

std::string ProjektText(std::uint16_t projekt, const ProjektNames& projekte) {
    if (projekt >= 1000)
        return "";
    if (auto name = Name(projekt, projekte))
        return *name;
    char text[16];
    std::snprintf(text, sizeof text, "%3d", projekt);
    return text;
}

// The lines are built in one pass, field by field, straight into the text:
// the exports and the command line's listing write thousands of them.
void Decimal(std::string& out, unsigned v) {
    char puffer[12];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, v);
    out.append(puffer, r.ptr);
}

void Hex(std::string& out, unsigned v) {
    char puffer[12];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, v, 16);
    // to_chars gives lower-case hex digits, while the export wants capitals: 0x2A is written "2A".
    // There is no leading zero, so 0x05 is "5".
    for (char* p = puffer; p != r.ptr; ++p)
        out.push_back(*p >= 'a' ? static_cast<char>(*p - 'a' + 'A') : *p);
}

// "%u.%u.%u,%u." of the date and the hour.
void DatumStunde(std::string& out, unsigned tag, unsigned monat, unsigned jahr, unsigned stunde) {
    Decimal(out, tag);
    out.push_back('.');
    Decimal(out, monat);
    out.push_back('.');
    Decimal(out, jahr);
    out.push_back(',');
    Decimal(out, stunde);
    out.push_back('.');
}

// PortText, appended.
void Port(std::string& out, unsigned port, unsigned msn) {
    out.push_back(msn == 10 ? 'Q' : 'P');
    Decimal(out, port + 1);
    if (msn < 10) {
        out.append(":Msn");
        Decimal(out, msn);
    }
}

} // namespace

void SetProgramProjectNames(ProjektNames lookup) {
    g_programNames = std::move(lookup);
}

std::string ExportName(const std::string& pfad, const char* extension) {
    const std::size_t name = pfad.find_last_of("\\/:");
    const std::size_t punkt = pfad.find_last_of('.');
    const bool hatEndung = punkt != std::string::npos && (name == std::string::npos || punkt > name);
    return (hatEndung ? pfad.substr(0, punkt) : pfad) + extension;
}

// "%X%c%u.%u.%u,%u.%u%c%u%c%s%c%u%c%u%c%s%c%s%c"
void GebAsciiZeileAnhaengen(std::string& out, const GebSatz& s, char c, std::uint16_t pttFaktor,
                            const ProjektNames& projekte) {
    const unsigned faktor = pttFaktor == 0 ? 121u : pttFaktor;
    const unsigned einheiten = static_cast<std::uint16_t>(s.Betrag / faktor);
    Hex(out, s.Tln);
    out.push_back(c);
    DatumStunde(out, s.Tag, s.Monat, s.Jahr, s.Stunde);
    Decimal(out, s.Minute);
    out.push_back(c);
    Decimal(out, s.Dauer);
    out.push_back(c);
    out += ShortenRufnummer(RufnummerText(s.Nummer));
    out.push_back(c);
    Decimal(out, s.Betrag);
    out.push_back(c);
    Decimal(out, einheiten);
    out.push_back(c);
    Port(out, s.Port, s.Msn);
    out.push_back(c);
    out += ProjektText(s.Projekt, projekte);
    out.push_back(c);
}

// "%s%c%u.%u.%u,%u.%02u%c%s%c" with "AVA" or "%X" of the participant.
void AnrAsciiZeileAnhaengen(std::string& out, const AnrSatz& s, char c) {
    if (s.Tln == 0xAA)
        out.append("AVA");
    else
        Hex(out, s.Tln);
    out.push_back(c);
    DatumStunde(out, s.Tag, s.Monat, s.Jahr, s.Stunde);
    if (s.Minute < 10)
        out.push_back('0');
    Decimal(out, s.Minute);
    out.push_back(c);
    out += ShortenRufnummer(RufnummerText(s.Nummer));
    out.push_back(c);
}

std::string GebAsciiLine(const GebSatz& s, char c, std::uint16_t pttFaktor, const ProjektNames& projekte) {
    std::string zeile;
    GebAsciiZeileAnhaengen(zeile, s, c, pttFaktor, projekte);
    return zeile;
}

std::string AnrAsciiZeile(const AnrSatz& s, char c) {
    std::string zeile;
    AnrAsciiZeileAnhaengen(zeile, s, c);
    return zeile;
}

std::string GebAsciiText(const GebDaten& daten, char c, std::uint16_t pttFaktor,
                         const ProjektNames& projekte) {
    char titel[160];
    std::snprintf(titel, sizeof titel,
                  "Tln-Rufnummer%cDatum/Uhrzeit%cDauer%cRufnummer%cGespr\xE4"
                  "chskosten%cEinheiten%cPort%cProjekt%c\n",
                  c, c, c, c, c, c, c, c);
    std::string text = titel;
    const std::size_t n = std::min<std::size_t>(daten.Anzahl, GebDaten::kCapacity);
    text.reserve(text.size() + n * 64);
    for (std::size_t i = 0; i < n; ++i) {
        if (daten.Satz[i].Tln == 255)
            continue;
        GebAsciiZeileAnhaengen(text, daten.Satz[i], c, pttFaktor, projekte);
        text += '\n';
    }
    return text;
}

std::string AnrAsciiText(const AnrDaten& daten, char c) {
    std::string text;
    const std::size_t n = std::min<std::size_t>(daten.Anzahl, AnrDaten::kCapacity);
    text.reserve(n * 48);
    for (std::size_t i = 0; i < n; ++i) {
        if (daten.Satz[i].Tln == 255)
            continue;
        AnrAsciiZeileAnhaengen(text, daten.Satz[i], c);
        text += '\n';
    }
    return text;
}

} // namespace kalvoran
