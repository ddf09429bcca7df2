/*
 * Keeps a splitter within its window and computes both panes.
 */
#include "shell/Splitter.h"

namespace kalvoran {

int SplitterKlemmen(int wert, int clientBreite) {
    if (wert < 50)
        wert = 50;
    if (wert > clientBreite - 50)
        wert = clientBreite - 50;
    return wert;
}

// Mouse 300, width 800: p is 299, the right pane starts at 301, 499 wide.
SplitterPanes SplitterEnde(int mausX, int clientBreite) {
    SplitterPanes s;
    s.p = SplitterKlemmen(mausX - 1, clientBreite);
    s.linksBreite = s.p;
    s.rechtsX = s.p + 2;
    s.rechtsBreite = clientBreite - (s.p + 2);
    return s;
}

} // namespace kalvoran
