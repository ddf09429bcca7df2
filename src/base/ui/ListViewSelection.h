#pragma once

#include <Qt>
#include <QtGlobal>

class QAbstractItemView;

namespace kalvoran {

// Rows of the program's list views carry two values in column 0, as the
// Windows list views did: an image index (often the record's index) and the
// item data (often a record reference).
inline constexpr int kImageRole = Qt::UserRole + 1;
inline constexpr int kParamRole = Qt::UserRole + 2;

// The image index of the first selected row, or -1 when nothing is selected.
int SelImage(const QAbstractItemView* view);

// The item data of the first selected row, or 0 when nothing is selected.
quintptr SelParam(const QAbstractItemView* view);

} // namespace kalvoran
