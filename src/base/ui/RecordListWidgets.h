#pragma once

#include <array>

#include <QString>

class QLabel;
class QStatusBar;
class QTableView;
class QWidget;

namespace kalvoran {

// The parts the windows that list records (charges, calls) have in common,
// so that they look and behave alike.

// One row a record, whole rows selected one at a time, no row numbers, rows
// as high as a line of text; the columns can be moved and their headers
// clicked (to sort), and the list asks its window for its pop-up menu.
void SetUpRecordTable(QTableView* table);

// Three sunken panels side by side, the third taking the width left over, and
// no size grip.
QStatusBar* NewPanelStatusBar(QWidget* parent, const QString& objectName, std::array<QLabel*, 3>& panels);

} // namespace kalvoran
