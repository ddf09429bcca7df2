#include "shell/Splitter.h"

namespace kalvoran {

int ClampSplitter(int value, int clientBreite) {
    if (value < 50)
        value = 50;
    if (value > clientBreite - 50)
        value = clientBreite - 50;
    return value;
}

SplitterPanes SplitterEnde(int mausX, int clientBreite) {
    SplitterPanes s;
    s.p = ClampSplitter(mausX - 1, clientBreite);
    s.leftWidth = s.p;
    s.rightX = s.p + 2;
    s.rightWidth = clientBreite - (s.p + 2);
    return s;
}

} // namespace kalvoran
