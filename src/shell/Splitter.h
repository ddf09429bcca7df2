#pragma once

namespace kalvoran {

// Where the splitter of a two-pane window may stand: the left pane is kept at
// least 50 pixels wide, and so is the room right of the line. In a window
// narrower than 100 pixels the right limit wins.
int ClampSplitter(int value, int clientBreite);

// The drag line's x while the mouse is at mausX.
inline int SplitterLine(int mausX, int clientBreite) {
    return ClampSplitter(mausX - 1, clientBreite) + 1;
}

// The panes after a drag ending at mausX: the left pane 0..p, a gap of 2
// pixels, the right pane p + 2 to the client's right edge.
struct SplitterPanes {
    int p = 0;
    int leftWidth = 0;
    int rightX = 0;
    int rightWidth = 0;
};
SplitterPanes SplitterEnde(int mausX, int clientBreite);

} // namespace kalvoran
