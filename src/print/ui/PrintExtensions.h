#pragma once

class QWidget;

namespace kalvoran {

struct Erweiterungen;
struct ProgramLists;

// A mask command of the evaluation window (40243, 40244, 40246, 40248); with
// `preview`, its pages in the preview ("Seitenansicht") instead.
void PrintWithMask(int befehl, QWidget* owner, const ProgramLists& listen, bool preview = false);
// The evaluation window's "Liste &drucken" (3012), or its preview.
void PrintEvaluationList(QWidget* owner, const ProgramLists& listen, bool preview = false);

// The print command a preview command of the evaluation window
// (GebTlnDatAllBox.h) stands for; 0 for none.
int PrintCommandOfPreview(int preview);

// Registers the print commands of the evaluation window.
void RegisterPrinting(Erweiterungen& e, const ProgramLists& listen);

} // namespace kalvoran
