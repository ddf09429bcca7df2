#pragma once

namespace kalvoran {

// Where the splitter of a two-pane window may stand: the left pane is kept at
// least 50 pixels wide, and so is the room right of the line. In a window
// narrower than 100 pixels the right limit wins.
int SplitterKlemmen(int wert, int clientBreite);

// The drag line's x while the mouse is at mausX.
inline int SplitterLinie(int mausX, int clientBreite) {
    return SplitterKlemmen(mausX - 1, clientBreite) + 1;
}

// The panes after a drag ending at mausX: the left pane 0..p, a gap of 2
// pixels, the right pane p + 2 to the client's right edge.
struct SplitterPanes {
    int p = 0;
    int linksBreite = 0;
    int rechtsX = 0;
    int rechtsBreite = 0;
};
SplitterPanes SplitterEnde(int mausX, int clientBreite);

} // namespace kalvoran
