#pragma once

#include <QFont>

namespace kalvoran {

// "MS Sans Serif" as the owner-drawn texts ask for it (the tip, the online
// part of the status bar), or the nearest sans-serif face the system has.
QFont MsSansSerif(const QFont& basis, int points = 8);

} // namespace kalvoran
