/*
 * Reads a saved data file back and compares it with the expected records, stopping at the first
 * difference. Both public functions go through Pruefen, which loads the file, and Compare, which
 * judges the result. Gleich becomes true only at the very end of Compare; each earlier return
 * leaves it false and puts a text for the user into Difference.
 */
#include "data/VerifySavedFile.h"

#include <memory>

#include "data/AnrDaten.h"
#include "data/GebDaten.h"
#include "data/LoadDataFile.h"
#include "data/ReadWholeFile.h"

namespace kalvoran {

namespace {

template <class Satz, class Container>
SavedFileCheck Compare(const std::string& pfad, DatenArt art, std::span<const Satz> expected,
                       const Container& geladen, const LoadResult& r) {
    SavedFileCheck p;
    if (!r.Geladen || r.Beschaedigt) {
        p.Difference = "Die gespeicherte Datei " + pfad +
                       " ist nicht lesbar oder besch\xE4"
                       "digt.";
        return p;
    }
    // Each kind has one accepted version; a file in another format fails even if its records would
    // match.
    const bool current =
        art == DatenArt::Charges ? r.Version == DateiVersion::GebV300 : r.Version == DateiVersion::AnrV20;
    if (!current) {
        p.Difference = "Die gespeicherte Datei " + pfad + " hat nicht das aktuelle Format.";
        return p;
    }
    // Must come before the loop, which reads as many loaded records as are expected; with fewer in
    // the file it would compare entries that were never loaded.
    if (geladen.Anzahl != expected.size()) {
        p.Difference = "Die gespeicherte Datei " + pfad + " enth\xE4lt " + std::to_string(geladen.Anzahl) +
                       " statt " + std::to_string(expected.size()) + " Datens\xE4tze.";
        return p;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (!(geladen.Satz[i] == expected[i])) {
            p.Difference = "Datensatz " + std::to_string(i + 1) + " der gespeicherten Datei " + pfad +
                           " weicht vom gelesenen ab.";
            return p;
        }
    }
    p.Gleich = true;
    return p;
}

template <class Satz>
SavedFileCheck Pruefen(const std::string& pfad, DatenArt art, std::span<const Satz> expected) {
    const DateiInhalt inhalt = ReadWholeFile(pfad);
    if (inhalt.Fehler) {
        SavedFileCheck p;
        p.Difference = "Die gespeicherte Datei " + pfad + " konnte nicht gelesen werden.";
        return p;
    }
    // Fresh containers: the loader must not see (or change) the downloaded
    // records it is compared with.
    auto geb = std::make_unique<GebDaten>();
    auto anr = std::make_unique<AnrDaten>();
    const LoadResult r = LoadDataFile(inhalt.Bytes, art, *geb, *anr);
    // Decided at compile time: a plain if would also instantiate Compare for one record type
    // against the other kind's container.
    if constexpr (std::is_same_v<Satz, GebSatz>)
        return Compare(pfad, art, expected, *geb, r);
    else
        return Compare(pfad, art, expected, *anr, r);
}

} // namespace

SavedFileCheck VerifyChargeFile(const std::string& pfad, std::span<const GebSatz> expected) {
    return Pruefen(pfad, DatenArt::Charges, expected);
}

SavedFileCheck VerifyCallFile(const std::string& pfad, std::span<const AnrSatz> expected) {
    return Pruefen(pfad, DatenArt::Anrufe, expected);
}

} // namespace kalvoran
