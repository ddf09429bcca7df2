#pragma once

class QWidget;

namespace kalvoran {

struct Erweiterungen;

// A mask command of the evaluation window (40243, 40244, 40246, 40248); with
// `preview`, its pages in the preview ("Seitenansicht") instead.
void PrintWithMask(int befehl, QWidget* owner, bool preview = false);
// The evaluation window's "Liste &drucken" (3012), or its preview.
void PrintEvaluationList(QWidget* owner, bool preview = false);

// The print command a preview command of the evaluation window
// (GebTlnDatAllBox.h) stands for; 0 for none.
int PrintCommandOfPreview(int preview);

// Registers the print commands of the evaluation window.
void RegisterPrinting(Erweiterungen& e);

} // namespace kalvoran
