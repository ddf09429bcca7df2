/*
 * Reads the image index and the item data from the topmost selected row. Both readers go through
 * FirstSelected and return their "nothing" value when it finds no row.
 */
#include "base/ui/ListViewSelection.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <algorithm>

namespace kalvoran {
namespace {

// Column 0 of the first selected row in the view's order, or an invalid index.
QModelIndex FirstSelected(const QAbstractItemView* view) {
    if (!view || !view->selectionModel() || !view->model())
        return {};
    QModelIndexList rows = view->selectionModel()->selectedRows(0);
    // selectedRows leaves out rows of which only some cells are selected; those cells are mapped
    // to column 0 of their row instead.
    if (rows.isEmpty()) {
        for (const QModelIndex& i : view->selectionModel()->selectedIndexes())
            rows << i.sibling(i.row(), 0);
    }
    if (rows.isEmpty())
        return {};
    return *std::min_element(rows.begin(), rows.end(),
                             [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
}

} // namespace

int SelImage(const QAbstractItemView* view) {
    const QModelIndex i = FirstSelected(view);
    if (!i.isValid())
        return -1;
    bool ok = false;
    const int image = i.data(kImageRole).toInt(&ok);
    // A row whose image value is missing or not a number also gives -1.
    return ok ? image : -1;
}

quintptr SelParam(const QAbstractItemView* view) {
    const QModelIndex i = FirstSelected(view);
    // A stored 0 looks the same as no selection.
    return i.isValid() ? static_cast<quintptr>(i.data(kParamRole).toULongLong()) : 0;
}

} // namespace kalvoran
