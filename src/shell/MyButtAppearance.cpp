#include "shell/MyButtAppearance.h"

namespace kalvoran {

MyButtDarstellung MyButtAusText(std::string_view t) {
    MyButtDarstellung d;
    t = t.substr(0, 9);
    if (!t.empty() && t.front() == ' ')
        return d;
    d.zeichnen = true;
    d.colour = 0xFFFF80;
    if (t.empty())
        return d;
    const char letztes = t.back();
    if (letztes == 'S')
        d.colour = 0xFF0000;
    else if (letztes == 'W')
        d.colour = 0x808080;
    d.text = std::string(t.substr(0, t.size() - 1));
    return d;
}

} // namespace kalvoran
