#pragma once

class QWidget;

namespace kalvoran {

struct Erweiterungen;

// A mask command of the evaluation window (40243, 40244, 40246, 40248).
void PrintWithMask(int befehl, QWidget* owner);
// The evaluation window's "Liste &drucken" (3012).
void PrintEvaluationList(QWidget* owner);

// Registers the print commands of the evaluation window.
void RegisterPrinting(Erweiterungen& e);

} // namespace kalvoran
