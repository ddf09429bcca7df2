#pragma once

#include <QImage>
#include <QSize>

#include "evaluation/Diagramme.h"

class QPainter;
class QFont;

namespace kalvoran {

// Paints what the chart geometry computed; nothing here decides a shape.
void BalkenMalen(QPainter& p, const BalkenDiagramm& d, const QFont& basis);
void KreisMalen(QPainter& p, const KreisDiagramm& d, const QFont& basis);

// The chart of `statistik` at the client size as the dialogs draw it (the
// command line's --png).
QImage DiagrammBild(bool kreis, const std::vector<TlnStatistik>& statistik, QSize groesse);

} // namespace kalvoran
