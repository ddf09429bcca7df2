#pragma once

class QWidget;

namespace kalvoran {

struct Registry;
struct GebDaten;
struct Auswertung;
struct ProgramLists;

// A mask command of the evaluation window (40243, 40244, 40246, 40248); with
// `preview`, its pages in the preview ("Seitenansicht") instead.
void PrintWithMask(int command, GebDaten& geb, QWidget* owner, const ProgramLists& listen,
                   bool preview = false);
// The evaluation window's "Liste &drucken" (3012), or its preview: the list of
// the window that asks, else the one `auswertung` holds.
void PrintEvaluationList(GebDaten& geb, const Auswertung& auswertung, QWidget* owner,
                         const ProgramLists& listen, bool preview = false);

// The print command a preview command of the evaluation window
// (GebTlnDatAllBox.h) stands for; 0 for none.
int PrintCommandOfPreview(int preview);

// Registers the print commands of the evaluation window, on the program's
// charge container, view state and lists.
void RegisterPrinting(Registry& e, GebDaten& geb, const Auswertung& auswertung, const ProgramLists& listen);

} // namespace kalvoran
