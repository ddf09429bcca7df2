#include "data/LoadDataFile.h"
#include "data/ZeitraumSetzen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "data/ByteOrder.h"
#include "data/DatumPacken.h"
#include "data/DatumSortieren.h"

namespace kalvoran {

namespace {

const std::uint8_t* Bytes(std::string_view b) {
    return reinterpret_cast<const std::uint8_t*>(b.data());
}

bool BeginntMit(std::string_view bytes, const char* text, std::size_t laenge) {
    return bytes.size() >= laenge && std::memcmp(bytes.data(), text, laenge) == 0;
}

// Where a version keeps its count and records.
struct Aufbau {
    std::size_t anzahlBei;
    std::size_t saetzeBei;
    std::size_t satzGroesse;
};

// Reads the count and bounds it by the whole records present and the
// capacity. False when the file ends before the count.
bool AnzahlLesen(std::string_view bytes, const Aufbau& a, std::size_t kapazitaet, LadeErgebnis& r) {
    if (bytes.size() < a.anzahlBei + 2) {
        r.Beschaedigt = true;
        r.KopfUnvollstaendig = true;
        return false;
    }
    r.Angegeben = LeU16(Bytes(bytes) + a.anzahlBei);
    const std::size_t vorhanden =
        bytes.size() >= a.saetzeBei ? (bytes.size() - a.saetzeBei) / a.satzGroesse : 0;
    r.Uebernommen = static_cast<std::uint16_t>(std::min<std::size_t>({r.Angegeben, vorhanden, kapazitaet}));
    r.Beschaedigt = r.Uebernommen != r.Angegeben;
    return true;
}

// Takes the records of an older version, converting each with `satz`.
template <class Container, class Konverter>
void Uebernehmen(std::string_view bytes, const Aufbau& a, LadeErgebnis& r, Container& c, Konverter satz,
                 bool sortieren) {
    const std::uint8_t* p = Bytes(bytes) + a.saetzeBei;
    for (std::size_t i = 0; i < r.Uebernommen; ++i, p += a.satzGroesse)
        c.Satz[i] = satz(p);
    c.Anzahl = r.Uebernommen;
    if (sortieren)
        DatumSortieren(std::span(c.Satz.data(), c.Anzahl));
    ZeitraumSetzen(c);
    r.Geladen = true;
}

// The packed date of a 40x record; V1.0 files stored month, day, hour and
// minute in its place, which are packed first.
EntpacktesDatum Datum40x(const std::uint8_t* p, bool v10) {
    std::array<std::uint8_t, 4> datum;
    std::copy_n(p, 4, datum.begin());
    if (v10)
        DatumPacken(datum.data());
    return DatumEntpacken(datum.data());
}

GebSatz GebAusV20(const std::uint8_t* p) {
    GebSatz s;
    s.Betrag = LeU16(p + 0);
    s.Dauer = LeU16(p + 2);
    s.Projekt = LeU16(p + 4);
    s.Tln = p[6];
    s.Jahr = p[7];
    s.Monat = p[8];
    s.Tag = p[9];
    s.Stunde = p[10];
    s.Minute = p[11];
    s.Port = p[12];
    s.Msn = p[13];
    std::copy_n(p + 14, s.Nummer.size(), s.Nummer.begin());
    return s;
}

GebSatz GebAusV207(const std::uint8_t* p) {
    GebSatz s;
    s.Betrag = LeU32(p + 0);
    s.Dauer = LeU16(p + 4);
    s.Projekt = LeU16(p + 6);
    s.Tln = p[8];
    s.Jahr = p[9];
    s.Monat = p[10];
    s.Tag = p[11];
    s.Stunde = p[12];
    s.Minute = p[13];
    s.Port = p[14];
    s.Msn = p[15];
    std::copy_n(p + 16, s.Nummer.size(), s.Nummer.begin());
    return s;
}

GebSatz GebAus40x(const std::uint8_t* p, bool v10) {
    GebSatz s;
    s.Betrag = static_cast<std::uint32_t>(LeU16(p + 0)) * 10u; // hundredths to thousandths
    s.Dauer = LeU16(p + 4);
    s.Projekt = 0xFFFF;
    s.Tln = p[6];
    const EntpacktesDatum d = Datum40x(p + 7, v10);
    s.Jahr = d.Jahr;
    s.Monat = d.Monat;
    s.Tag = d.Tag;
    s.Stunde = d.Stunde;
    s.Minute = d.Minute;
    std::copy_n(p + 11, s.Nummer.size(), s.Nummer.begin());
    return s;
}

AnrSatz AnrAus40x(const std::uint8_t* p, bool v10) {
    AnrSatz s;
    s.Tln = p[0];
    const EntpacktesDatum d = Datum40x(p + 1, v10);
    s.Jahr = d.Jahr;
    s.Monat = d.Monat;
    s.Tag = d.Tag;
    s.Stunde = d.Stunde;
    s.Minute = d.Minute;
    std::copy_n(p + 5, s.Nummer.size(), s.Nummer.begin());
    return s;
}

bool IstZiffer(std::string_view bytes, std::size_t at) {
    return bytes.size() > at && bytes[at] >= '0' && bytes[at] <= '9';
}

LadeErgebnis GebLaden(std::string_view bytes, GebDaten& geb) {
    LadeErgebnis r;
    constexpr std::size_t kap = GebDaten::kKapazitaet;
    if (BeginntMit(bytes, "Gebuehrend. V3.00", 18)) {
        r.Version = DateiVersion::GebV300;
        if (!AnzahlLesen(bytes, {20, 22, GebSatz::kGroesse}, kap, r) || (r.Beschaedigt && r.Uebernommen == 0))
            return r;
        std::memcpy(geb.Kennung.data(), bytes.data(), geb.Kennung.size());
        geb.Anzahl = r.Uebernommen;
        const std::uint8_t* p = Bytes(bytes) + 22;
        for (std::size_t i = 0; i < geb.Anzahl; ++i, p += GebSatz::kGroesse)
            geb.Satz[i].ReadFrom(p);
        // An empty current file empties the container but counts as not loaded.
        if (geb.Anzahl > 0) {
            ZeitraumSetzen(geb);
            r.Geladen = true;
        }
        return r;
    }
    if (BeginntMit(bytes, "Gebuehrendaten V2.0", 20)) {
        r.Version = DateiVersion::GebV20;
        const Aufbau a{20, 22, 26};
        if (AnzahlLesen(bytes, a, kap, r) && r.Uebernommen > 0)
            Uebernehmen(bytes, a, r, geb, GebAusV20, true);
        return r;
    }
    if (BeginntMit(bytes, "Gebuehrend. V2.07", 18)) {
        r.Version = DateiVersion::GebV207;
        const Aufbau a{32, 34, 28};
        if (AnzahlLesen(bytes, a, kap, r) && r.Uebernommen > 0)
            Uebernehmen(bytes, a, r, geb, GebAusV207, true);
        return r;
    }
    if (BeginntMit(bytes, "Gebuehrendaten ORMALIX 40x V1.", 30) && IstZiffer(bytes, 30)) {
        const bool v10 = bytes[30] == '0';
        r.Version = v10 ? DateiVersion::Geb40xV10 : DateiVersion::Geb40xV1;
        const Aufbau a{32, 34, 23};
        if (AnzahlLesen(bytes, a, kap, r) && r.Uebernommen > 0)
            Uebernehmen(
                bytes, a, r, geb, [v10](const std::uint8_t* p) { return GebAus40x(p, v10); }, false);
        return r;
    }
    return r;
}

LadeErgebnis AnrLaden(std::string_view bytes, AnrDaten& anr) {
    LadeErgebnis r;
    constexpr std::size_t kap = AnrDaten::kKapazitaet;
    if (BeginntMit(bytes, "Anrufdaten V2.0", 16)) {
        r.Version = DateiVersion::AnrV20;
        if (!AnzahlLesen(bytes, {16, 18, AnrSatz::kGroesse}, kap, r) || (r.Beschaedigt && r.Uebernommen == 0))
            return r;
        std::memcpy(anr.Kennung.data(), bytes.data(), anr.Kennung.size());
        anr.Anzahl = r.Uebernommen;
        const std::uint8_t* p = Bytes(bytes) + 18;
        for (std::size_t i = 0; i < anr.Anzahl; ++i, p += AnrSatz::kGroesse)
            anr.Satz[i].ReadFrom(p);
        if (anr.Anzahl > 0)
            ZeitraumSetzen(anr);
        // An empty current call file still counts as loaded.
        r.Geladen = true;
        return r;
    }
    // Compared on the first 26 characters only: any last character matches.
    if (BeginntMit(bytes, "Anrufdaten ORMALIX 40x V1.1", 26)) {
        const bool v10 = bytes.size() > 26 && bytes[26] == '0';
        r.Version = v10 ? DateiVersion::Anr40xV10 : DateiVersion::Anr40xV1;
        const Aufbau a{28, 30, 17};
        if (AnzahlLesen(bytes, a, kap, r) && r.Uebernommen > 0)
            Uebernehmen(
                bytes, a, r, anr, [v10](const std::uint8_t* p) { return AnrAus40x(p, v10); }, true);
        return r;
    }
    return r;
}

} // namespace

Meldung BeschaedigtMeldung(const LadeErgebnis& r, const std::string& pfad) {
    if (r.KopfUnvollstaendig)
        return Meldung{meldung::kKopfFehlt, meldung::kFehler, pfad};
    return Meldung{meldung::kBeschaedigt, meldung::kFehler, pfad, r.Uebernommen, r.Angegeben};
}

LadeErgebnis LoadDataFile(std::string_view bytes, DatenArt art, GebDaten& geb, AnrDaten& anr) {
    return art == DatenArt::Gebuehren ? GebLaden(bytes, geb) : AnrLaden(bytes, anr);
}

LadeErgebnis LoadDataFile(std::string_view bytes, GebDaten& geb) {
    return GebLaden(bytes, geb);
}

LadeErgebnis LoadDataFile(std::string_view bytes, AnrDaten& anr) {
    return AnrLaden(bytes, anr);
}

} // namespace kalvoran
