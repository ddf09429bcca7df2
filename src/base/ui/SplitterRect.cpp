/*
 * Gives the 15-pixel strip directly right of a pane, in the pane's coordinates, and returns the
 * pane's height; `hot` may be null.
 */
#include "base/ui/SplitterRect.h"

#include <QWidget>

namespace kalvoran {

int SplitterRect(const QWidget* leftPane, int verticalOffset, QRect* hot) {
    const QRect client = leftPane->rect();
    if (hot)
        *hot = QRect(client.width(), verticalOffset, 15, client.height());
    return client.height();
}

} // namespace kalvoran
