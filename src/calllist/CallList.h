#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/AnrDaten.h"
#include "evaluation/Auswertung.h"
#include "print/PrintPages.h"

namespace kalvoran {

// Every call's Wiederholungen: all calls from one number (the empty number
// counting as one) end up counted on the latest of them, the others get 0.
void CountRepeats(AnrDaten& d);

// The view state of the call list: the selection (-1 or a place of the
// participant table), the shortened form, the rows (record slots in list
// order) and the sum of calls. The participant table is shared with the
// evaluation window through `a`.
struct CallList {
    explicit CallList(Auswertung& auswertung) : a(auswertung) {}
    Auswertung& a;
    bool shortened = false;
    bool shorteningPossible = true; // "&Gekürzt" enabled
    std::vector<std::uint16_t> zeilen;
    unsigned summe = 0;
};

// What the window does when it opens: references, repeats, empty table, no
// tree, sort flags cleared, "Alles".
void PrepareCallList(CallList& l, AnrDaten& d);

// Fills the rows for the current selection (the table is filled while the
// tree is not built).
void FillCallList(CallList& l, AnrDaten& d);

// The participant text of a call: "AVA" for 0xAA, else the listed name or
// "Tln %2X".
std::string CallTlnText(const AnrSatz& s, const AuswertungSources& q);
// The number text through the phone book, or "Rufnummer unbekannt".
std::string CallNumberText(const AnrSatz& s, const AuswertungSources& q);

// Text of cell 0..5 of row `zeile`.
std::string CallCellText(const CallList& l, const AnrDaten& d, const AuswertungSources& q, std::size_t zeile,
                         int spalte);

// Comparison of two rows' records for column k with the column's flag.
int CompareCalls(const AnrDaten& d, std::uint16_t a, std::uint16_t b, int spalte, bool aufsteigend);
// A header click: sort by the column with its flag, then invert the flag.
void CallHeaderClick(CallList& l, const AnrDaten& d, int spalte);

// The status texts: part 0 (selection) and part 2 (sum).
std::array<std::string, 3> CallStatusTexts(const CallList& l);

// The tree as it is built after the first filling.
std::vector<BaumEintrag> BuildCallTree(const CallList& l, const AuswertungSources& q);

// The lines of the "Anruferliste" of a record: every call from the same number.
std::vector<std::string> CallerLines(const AnrDaten& d, std::size_t satz);

// The printout of the list: its rows in the current order. Its count column
// follows the list's: the number of calls in the shortened form, 1 in the
// detailed form.
class CallListPrint final : public PrintSource {
public:
    CallListPrint(const CallList& l, const AnrDaten& d, AuswertungSources q);
    PageHead Head(int seite) override;
    std::size_t Anzahl() const override { return l_.zeilen.size(); }
    std::string Zeile(std::size_t i, int chars) override;

private:
    const CallList& l_;
    const AnrDaten& d_;
    AuswertungSources q_;
};

} // namespace kalvoran
