/*
 * Reads a saved file back and compares it with the records expected in it. The two public
 * functions fix the record type and the kind of file; Pruefen loads the file and Vergleichen tests
 * damage, format, count and then the records one by one. The first difference ends the comparison
 * with its text, and Gleich becomes true only when no test has failed.
 */
#include "data/SicherungPruefen.h"

#include <memory>

#include "data/AnrDaten.h"
#include "data/GebDaten.h"
#include "data/LoadDataFile.h"
#include "data/ReadWholeFile.h"

namespace kalvoran {

namespace {

template <class Satz, class Container>
SicherungsPruefung Vergleichen(const std::string& pfad, DatenArt art, std::span<const Satz> erwartet,
                               const Container& geladen, const LadeErgebnis& r) {
    SicherungsPruefung p;
    if (!r.Geladen || r.Beschaedigt) {
        p.Abweichung = "Die gespeicherte Datei " + pfad +
                       " ist nicht lesbar oder besch\xE4"
                       "digt.";
        return p;
    }
    // A file the loader accepts in another format still fails: the kind of data decides which
    // single version passes.
    const bool aktuell =
        art == DatenArt::Gebuehren ? r.Version == DateiVersion::GebV300 : r.Version == DateiVersion::AnrV20;
    if (!aktuell) {
        p.Abweichung = "Die gespeicherte Datei " + pfad + " hat nicht das aktuelle Format.";
        return p;
    }
    // The count has to match before the loop, which indexes the loaded records by the expected
    // length. With zero on both sides the loop does not run and the file passes.
    if (geladen.Anzahl != erwartet.size()) {
        p.Abweichung = "Die gespeicherte Datei " + pfad + " enth\xE4lt " + std::to_string(geladen.Anzahl) +
                       " statt " + std::to_string(erwartet.size()) + " Datens\xE4tze.";
        return p;
    }
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        if (!(geladen.Satz[i] == erwartet[i])) {
            // Records are counted from one in the text: index 0 is reported as record 1.
            p.Abweichung = "Datensatz " + std::to_string(i + 1) + " der gespeicherten Datei " + pfad +
                           " weicht vom gelesenen ab.";
            return p;
        }
    }
    p.Gleich = true;
    return p;
}

template <class Satz>
SicherungsPruefung Pruefen(const std::string& pfad, DatenArt art, std::span<const Satz> erwartet) {
    const DateiInhalt inhalt = ReadWholeFile(pfad);
    if (inhalt.Fehler) {
        SicherungsPruefung p;
        p.Abweichung = "Die gespeicherte Datei " + pfad + " konnte nicht gelesen werden.";
        return p;
    }
    // Fresh containers: the loader must not see (or change) the downloaded
    // records it is compared with.
    auto geb = std::make_unique<GebDaten>();
    auto anr = std::make_unique<AnrDaten>();
    const LadeErgebnis r = LoadDataFile(inhalt.Bytes, art, *geb, *anr);
    // The record type picks the container at compile time, so Vergleichen is built only for
    // matching pairs.
    if constexpr (std::is_same_v<Satz, GebSatz>)
        return Vergleichen(pfad, art, erwartet, *geb, r);
    else
        return Vergleichen(pfad, art, erwartet, *anr, r);
}

} // namespace

SicherungsPruefung GebuehrenDateiPruefen(const std::string& pfad, std::span<const GebSatz> erwartet) {
    return Pruefen(pfad, DatenArt::Gebuehren, erwartet);
}

SicherungsPruefung AnrufDateiPruefen(const std::string& pfad, std::span<const AnrSatz> erwartet) {
    return Pruefen(pfad, DatenArt::Anrufe, erwartet);
}

} // namespace kalvoran
