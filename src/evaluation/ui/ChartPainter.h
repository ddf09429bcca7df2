#pragma once

#include <QImage>
#include <QSize>

#include "evaluation/Charts.h"

class QPainter;
class QFont;

namespace kalvoran {

// Paints what the chart geometry computed; nothing here decides a shape.
void PaintBars(QPainter& p, const BarChart& d, const QFont& basis);
void PaintPie(QPainter& p, const PieChart& d, const QFont& basis);

// The chart of `statistik` at the client size as the dialogs draw it (the
// command line's --png).
QImage ChartImage(bool kreis, const std::vector<TlnStatistik>& statistik, QSize size);

} // namespace kalvoran
