#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalvoran {

// String ids of the data file messages (texts in the string table).
namespace meldung {
inline constexpr int kFehler = 40080;       // title "Fehler"
inline constexpr int kInfo = 40081;         // title "Info"
inline constexpr int kErzeugen = 40005;     // "Fehler bein Erzeugen des Files %s"
inline constexpr int kOeffnen = 40017;      // "Fehler beinöffnen des Files %s"
inline constexpr int kSpeicherLeer = 40087; // "Gebührendatenspeicher leer\nFunktion abgebrochen"
inline constexpr int kMonat = 40090;        // "Monatseintrag fehlerhaft!"
inline constexpr int kTag = 40091;          // "Tageseintrag fehlerhaft!"
inline constexpr int kZeitrahmen = 40092;   // "Zeitrahmen fehlerhaft!"
inline constexpr int kFileLeer = 40100;     // "File leer"
inline constexpr int kFilegroesse = 40101;  // "Filegröße fehlerhaft"
inline constexpr int kMaximum = 40112;      // "Maximale Anzahl von 2000 Einträgen ..."
inline constexpr int kBeschaedigt = 40300;  // file damaged: path, records taken, records claimed
inline constexpr int kSchreiben = 40301;    // writing failed: path
} // namespace meldung

// A message to show, as a value: the core reports it, the caller decides how
// to show it (a message box, a line on stderr). The text id's format takes,
// in this order and as far as it uses them, the path (%s) and two numbers.
struct Meldung {
    int TextId = 0;
    int TitelId = meldung::kFehler;
    std::string Pfad;
    unsigned Zahl1 = 0;
    unsigned Zahl2 = 0;

    bool operator==(const Meldung&) const = default;
};

using Meldungen = std::vector<Meldung>;

// The message text of m from the string table, formatted with its values.
std::string MeldungText(const Meldung& m);

// Shows m in a message box (error icon, information icon under the title
// "Info").
void MeldungZeigen(const Meldung& m);
void MeldungenZeigen(const Meldungen& m);

} // namespace kalvoran
