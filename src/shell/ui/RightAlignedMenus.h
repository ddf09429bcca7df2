#pragma once

class QMenuBar;

namespace kalvoran {

// Lets bar put the items behind a separator at its right end, as the program's
// menus have their help or info popup; the styles on Linux only do so when
// they are asked to draw menu bar separators, which draws nothing of its own.
void RightAlignedMenus(QMenuBar* bar);

} // namespace kalvoran
