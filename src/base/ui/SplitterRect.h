#pragma once

#include <QRect>

class QWidget;

namespace kalvoran {

// The splitter's hot rectangle right of the left pane: from the pane's width
// to 15 pixels further, from verticalOffset down by the pane's height. Returns
// the pane's height.
int SplitterRect(const QWidget* leftPane, int verticalOffset, QRect* hot);

} // namespace kalvoran
