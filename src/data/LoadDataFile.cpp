/*
 * Recognises a data file by its header text and turns its bytes into charge or call records.
 * GebLaden and AnrLaden try each known header in turn; AnzahlLesen then bounds the claimed count
 * before any record is read. Current versions are read straight into the slots, while older ones
 * go through Uebernehmen with a converter for their record layout and, for some of them, a date
 * sort. The count must be stored before the sort and SetPeriod, which work on the filled
 * container. The LoadResult reports the version, the counts and any damage, even when the
 * container is left alone.
 */
#include "data/LoadDataFile.h"
#include "data/SetPeriod.h"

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

// The length may include the literal's terminating zero: 18 for the 17 characters of "Gebuehrend.
// V3.00" demands a zero byte after them in the file, whereas 30 for the 40x charge header stops
// before the last version digit.
bool StartsWith(std::string_view bytes, const char* text, std::size_t laenge) {
    return bytes.size() >= laenge && std::memcmp(bytes.data(), text, laenge) == 0;
}

// Where a version keeps its count and records.
struct Layout {
    std::size_t countAt;
    std::size_t recordsAt;
    std::size_t satzSize;
};

// Reads the count and bounds it by the whole records present and the
// capacity. False when the file ends before the count.
bool AnzahlLesen(std::string_view bytes, const Layout& a, std::size_t kapazitaet, LoadResult& r) {
    if (bytes.size() < a.countAt + 2) {
        r.Beschaedigt = true;
        r.HeaderIncomplete = true;
        return false;
    }
    r.Angegeben = LeU16(Bytes(bytes) + a.countAt);
    // For a V3.00 file of 117 bytes claiming 5 records, (117 - 22) / 30 gives 3 whole ones; 3 are
    // taken, and the mismatch with 5 marks the file as damaged. The size test keeps the unsigned
    // subtraction from wrapping.
    const std::size_t vorhanden = bytes.size() >= a.recordsAt ? (bytes.size() - a.recordsAt) / a.satzSize : 0;
    r.Uebernommen = static_cast<std::uint16_t>(std::min<std::size_t>({r.Angegeben, vorhanden, kapazitaet}));
    r.Beschaedigt = r.Uebernommen != r.Angegeben;
    return true;
}

// Takes the records of an older version, converting each with `satz`.
template <class Container, class Konverter>
void Uebernehmen(std::string_view bytes, const Layout& a, LoadResult& r, Container& c, Konverter satz,
                 bool sortieren) {
    const std::uint8_t* p = Bytes(bytes) + a.recordsAt;
    for (std::size_t i = 0; i < r.Uebernommen; ++i, p += a.satzSize)
        c.Satz[i] = satz(p);
    c.Anzahl = r.Uebernommen;
    if (sortieren)
        DatumSortieren(std::span(c.Satz.data(), c.Anzahl));
    SetPeriod(c);
    r.Geladen = true;
}

// The packed date of a 40x record; V1.0 files stored month, day, hour and
// minute in its place, which are packed first.
EntpacktesDatum Datum40x(const std::uint8_t* p, bool v10) {
    // The copy is needed because DatumPacken rewrites its four bytes in place and the file's bytes
    // are const. For V1.0 the year comes from the clock at loading, so the same file can yield
    // another year when loaded later.
    std::array<std::uint8_t, 4> datum;
    std::copy_n(p, 4, datum.begin());
    if (v10)
        DatumPacken(datum.data());
    return UnpackDate(datum.data());
}

// The 26-byte record holds amount and duration in 16 bits each; both are widened without scaling.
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

// Differs from the V2.0 layout only in its 32-bit amount, which moves every later field by two
// bytes and makes the record 28 bytes long.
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

// Bytes 2 and 3 are not read, and Port and Msn keep their default of 0. A stored amount of 125
// becomes 1250.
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

// The size test comes first, so a file ending right after the header text gives false instead of a
// read past its end.
bool IsDigit(std::string_view bytes, std::size_t at) {
    return bytes.size() > at && bytes[at] >= '0' && bytes[at] <= '9';
}

LoadResult GebLaden(std::string_view bytes, GebDaten& geb) {
    LoadResult r;
    constexpr std::size_t kap = GebDaten::kCapacity;
    if (StartsWith(bytes, "Gebuehrend. V3.00", 18)) {
        r.Version = DateiVersion::GebV300;
        // A damaged file with nothing to take leaves the container untouched, while an intact one
        // claiming 0 records goes on and empties it.
        if (!AnzahlLesen(bytes, {20, 22, GebSatz::kSize}, kap, r) || (r.Beschaedigt && r.Uebernommen == 0))
            return r;
        // AnzahlLesen has ensured at least 22 bytes, enough for the 20 copied here.
        std::memcpy(geb.Kennung.data(), bytes.data(), geb.Kennung.size());
        geb.Anzahl = r.Uebernommen;
        const std::uint8_t* p = Bytes(bytes) + 22;
        for (std::size_t i = 0; i < geb.Anzahl; ++i, p += GebSatz::kSize)
            geb.Satz[i].ReadFrom(p);
        // An empty current file empties the container but counts as not loaded.
        if (geb.Anzahl > 0) {
            SetPeriod(geb);
            r.Geladen = true;
        }
        return r;
    }
    if (StartsWith(bytes, "Gebuehrendaten V2.0", 20)) {
        r.Version = DateiVersion::GebV20;
        const Layout a{20, 22, 26};
        // Unlike the current version, an older file with no records leaves the container as it
        // was.
        if (AnzahlLesen(bytes, a, kap, r) && r.Uebernommen > 0)
            Uebernehmen(bytes, a, r, geb, GebAusV20, true);
        return r;
    }
    if (StartsWith(bytes, "Gebuehrend. V2.07", 18)) {
        r.Version = DateiVersion::GebV207;
        const Layout a{32, 34, 28};
        if (AnzahlLesen(bytes, a, kap, r) && r.Uebernommen > 0)
            Uebernehmen(bytes, a, r, geb, GebAusV207, true);
        return r;
    }
    if (StartsWith(bytes, "Gebuehrendaten ORMALIX 40x V1.", 30) && IsDigit(bytes, 30)) {
        const bool v10 = bytes[30] == '0';
        r.Version = v10 ? DateiVersion::Geb40xV10 : DateiVersion::Geb40xV1;
        const Layout a{32, 34, 23};
        if (AnzahlLesen(bytes, a, kap, r) && r.Uebernommen > 0)
            Uebernehmen(
                bytes, a, r, geb, [v10](const std::uint8_t* p) { return GebAus40x(p, v10); }, false);
        return r;
    }
    return r;
}

LoadResult AnrLaden(std::string_view bytes, AnrDaten& anr) {
    LoadResult r;
    constexpr std::size_t kap = AnrDaten::kCapacity;
    if (StartsWith(bytes, "Anrufdaten V2.0", 16)) {
        r.Version = DateiVersion::AnrV20;
        if (!AnzahlLesen(bytes, {16, 18, AnrSatz::kSize}, kap, r) || (r.Beschaedigt && r.Uebernommen == 0))
            return r;
        std::memcpy(anr.Kennung.data(), bytes.data(), anr.Kennung.size());
        anr.Anzahl = r.Uebernommen;
        const std::uint8_t* p = Bytes(bytes) + 18;
        for (std::size_t i = 0; i < anr.Anzahl; ++i, p += AnrSatz::kSize)
            anr.Satz[i].ReadFrom(p);
        if (anr.Anzahl > 0)
            SetPeriod(anr);
        // An empty current call file still counts as loaded.
        r.Geladen = true;
        return r;
    }
    // Compared on the first 26 characters only: any last character matches.
    if (StartsWith(bytes, "Anrufdaten ORMALIX 40x V1.1", 26)) {
        // A missing character, or one other than '0', counts as not V1.0, so the dates are read as
        // already packed.
        const bool v10 = bytes.size() > 26 && bytes[26] == '0';
        r.Version = v10 ? DateiVersion::Anr40xV10 : DateiVersion::Anr40xV1;
        const Layout a{28, 30, 17};
        if (AnzahlLesen(bytes, a, kap, r) && r.Uebernommen > 0)
            Uebernehmen(
                bytes, a, r, anr, [v10](const std::uint8_t* p) { return AnrAus40x(p, v10); }, true);
        return r;
    }
    return r;
}

} // namespace

Message DamagedMessage(const LoadResult& r, const std::string& pfad) {
    // Without a readable count both numbers would be 0, so this message carries only the path.
    if (r.HeaderIncomplete)
        return Message{message::kHeaderMissing, message::kFehler, pfad};
    return Message{message::kBeschaedigt, message::kFehler, pfad, r.Uebernommen, r.Angegeben};
}

// Only the container chosen by `art` can change; the other is left alone.
LoadResult LoadDataFile(std::string_view bytes, DatenArt art, GebDaten& geb, AnrDaten& anr) {
    return art == DatenArt::Charges ? GebLaden(bytes, geb) : AnrLaden(bytes, anr);
}

LoadResult LoadDataFile(std::string_view bytes, GebDaten& geb) {
    return GebLaden(bytes, geb);
}

LoadResult LoadDataFile(std::string_view bytes, AnrDaten& anr) {
    return AnrLaden(bytes, anr);
}

} // namespace kalvoran
