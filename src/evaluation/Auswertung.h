#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/GebDaten.h"

namespace kalvoran {

struct Grundeinst;

// The reference lists and the phone book as the evaluation consults them.
// The window and the command line wire them to the program's lists; an unset
// function means the list is absent (nothing listed, nothing found).
struct AuswertungSources {
    struct Teilnehmer {
        std::uint8_t Gruppe = 0;              // 0..4
        std::uint16_t Verrechnungsfaktor = 0; // price per unit in thousandths
    };
    struct Projekt {
        std::uint16_t Nummer = 0;
        std::string Name;
    };
    // The participant's entry of the internal participant list, if listed.
    std::function<std::optional<Teilnehmer>(std::uint8_t tln)> tlnSuchen;
    // The format applied to the number, replaced by the listed name.
    std::function<std::string(const char* format, std::uint8_t tln)> tlnBezeichnung;
    // The project's name; "%3d" of the number when not listed; empty from 1000 on.
    std::function<std::string(std::uint16_t projekt)> projektName;
    // The projects in list order (the tree).
    std::function<std::vector<Projekt>()> projekte;
    // The phone book's name for a number; nullopt when it has none.
    std::function<std::optional<std::string>(const std::string& nummer)> nummerNachschlagen;
    // The number buffer as the phone book's look-up leaves it, and whether an
    // entry matched: the name text, otherwise the normalised number (the own
    // area code in front of a local one). The call list shows this.
    struct LookedUp {
        bool gefunden = false;
        std::string text;
    };
    std::function<LookedUp(const std::string& nummer)> nummerNachschlagenPuffer;
    // The place the area-code directory names for a number, or empty.
    std::function<std::string(const std::string& nummer)> ortNachschlagen;
    // The phone book: select the entry of a number or add it; write the file.
    std::function<void(const std::string& nummer)> nummerAufnehmen;
    std::function<bool()> telefonbuchSchreiben;
    // The participants dialog opens on this participant, added to the list
    // (with the factor and the name "Tln %X") when it is not listed.
    std::function<void(std::uint8_t tln, std::uint16_t faktor)> preselectTln;
};

// Selection codes of the tree items.
namespace auswahl {
inline constexpr std::int32_t kAll = -1;
inline constexpr std::int32_t kOhneProjekt = 100;
inline constexpr std::int32_t kProjekt = 101; // + project number
inline constexpr std::int32_t kGruppe = 1200; // + group 1..4
inline constexpr std::int32_t kCityPlus = 1300;
inline constexpr std::int32_t kProvider = 1400;    // all providers
inline constexpr std::int32_t kEinProvider = 1401; // + provider index
} // namespace auswahl

// Totals of the last run. Erster.Tag 127 = no row shown.
struct Summen {
    struct Timestamp {
        std::uint8_t Tag = 127, Monat = 0, Jahr = 0, Stunde = 0, Minute = 0;
    };
    std::uint32_t Betrag = 0;
    std::uint32_t Dauer = 0;
    std::uint16_t Anzahl = 0;
    Timestamp Erster;
    Timestamp Letzter;
};

struct TlnStatistik {
    std::uint8_t Tln = 0;
    bool used = false;
    std::uint32_t Betrag = 0;
    std::uint16_t Anzahl = 0;
    std::uint32_t Dauer = 0;
};

inline constexpr std::uint32_t kBetragUnbekannt = 0xFFFFFFFF;
inline constexpr int kSpalten = 8;

// The view state of the evaluation window (and the participant table the call
// list shares). Rows are record slots of the container the run was given.
struct Auswertung {
    static constexpr std::size_t kTlnSlots = 60;

    std::int32_t Auswahl = auswahl::kAll;
    std::array<std::uint8_t, kTlnSlots> TlnTabelle; // 255 = free
    bool treeBuilt = false;
    Summen summen;
    std::uint16_t Faktor = 121;
    // The last run re-rated the rows with a listed participant's factor; an
    // unlisted participant keeps its amounts in the cells as in the sum.
    bool umbewertet = false;
    std::array<std::uint8_t, 10> SortAufsteigend{};
    bool TelbAnzeige = true;
    std::array<bool, 5> groupUsed{};
    std::vector<std::uint16_t> zeilen; // record slots, in list order

    Auswertung() { TlnTabelle.fill(255); }
    // As the window's opening leaves it: empty table, no tree, "Alles".
    void TabelleLeeren();
};

// PTTFaktor with 0 read as the default 121.
std::uint16_t PttFaktor(const Grundeinst& g);

// Group number of every record from the participant list, and the group flags.
void AssignGroups(Auswertung& a, GebDaten& d, const AuswertungSources& q);

// One evaluation run over d; `ausserhalb` is the initial out-of-range flag,
// the final one is returned. The caller asks to redefine the filter when no
// row came out and the flag is set, and builds the tree after the first run
// that showed rows.
bool RunEvaluation(Auswertung& a, GebDaten& d, const Grundeinst& g, const AuswertungSources& q,
                   bool ausserhalb);

// Text of one cell (0..7) of row `zeile` (Windows-1252).
std::string CellText(const Auswertung& a, const GebDaten& d, const Grundeinst& g, const AuswertungSources& q,
                     std::size_t zeile, int spalte);

// Sort comparison of two records for a column, by the column's sort flag.
std::int32_t CompareRows(const Auswertung& a, const GebSatz& x, const GebSatz& y, int spalte);

// Sorts the rows by the column with its current flag (stable), the way a
// header click does before the flag is inverted.
void SortRows(Auswertung& a, const GebDaten& d, int spalte);

// A header click: sort, invert the column's flag; returns the new TlnGebSort.
std::uint16_t HeaderClick(Auswertung& a, const GebDaten& d, int spalte);

// Sorts the rows again as the last sort left them (`tlnGebSort`: its column,
// bit 7 when that sort was descending), the flags unchanged. An evaluation run
// gives the rows in container order, while the header still shows the sort.
void ResortRows(Auswertung& a, const GebDaten& d, std::uint16_t tlnGebSort);

// Per-participant sums over the rows, ordered by participant number.
std::vector<TlnStatistik> BuildStatistics(const Auswertung& a, const GebDaten& d);

// The three status-bar texts.
std::array<std::string, 3> StatusTexts(const Auswertung& a, const Grundeinst& g);

// One item of the selection tree, parents before children.
struct BaumEintrag {
    int parent = -1; // index of the parent item, -1 for the root
    std::string text;
    std::int32_t code = auswahl::kAll;
    int image = 0; // 0 root, 1 folder, 2 participant, 3 group, 4 entry
};

std::vector<BaumEintrag> BuildTree(const Auswertung& a, const Grundeinst& g, const AuswertungSources& q);

// The number a record's info tip names: the number text without the "010xx"
// provider prefix; empty when fewer than three characters remain.
std::string InfoTipNummer(const std::string& nummerText);

// The project dialog's "Übernehmen" on slot `satz`: the entered text as the
// project (0xFFFF for 1000 and above or not a number); with `alle`, every
// other record with Tln below 255 and the same number gets it too.
void ProjektZuordnen(GebDaten& d, std::size_t satz, const std::string& eingabe, bool alle);
// Two packed numbers are the same up to and including the byte holding the
// first 0xF nibble.
bool SameRufnummer(const Rufnummer& a, const Rufnummer& b);

// The setting TlnGebSort at opening: the flag of its column.
void SortFromSetting(Auswertung& a, std::uint16_t tlnGebSort);

// What the window does when it opens on d, up to its first sort: the
// year-255 mark, the references, the sort flags from TlnGebSort, the phone
// book on, the groups, an empty participant table, the first run. Returns the
// run's out-of-range flag.
bool AuswertungOeffnen(Auswertung& a, GebDaten& d, const Grundeinst& g, const AuswertungSources& q);
// The same without the run.
void PrepareAuswertung(Auswertung& a, GebDaten& d, const Grundeinst& g, const AuswertungSources& q);

// The sort when the window is first shown: by the TlnGebSort column with its
// flag, which is inverted afterwards; returns the column (-1 for none).
int FirstSort(Auswertung& a, const GebDaten& d, const Grundeinst& g);

// True once: the first run that showed rows builds the tree.
inline bool TreeDue(const Auswertung& a) {
    return !a.treeBuilt && !a.zeilen.empty();
}

} // namespace kalvoran
