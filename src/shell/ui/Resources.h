#pragma once

#include <QIcon>

namespace kalvoran {

// Makes the compiled-in images and help pages reachable under ":/". They sit
// in a static library, whose resource registration the linker would drop
// unless something refers to it; every user of ":/" calls this first.
void LoadResources();

// The program icon in every size drawn for it, so that small places (title
// bar, task bar) get the image drawn for 16 pixels instead of a shrunk one.
// The same icon every time (copies share one decoded image per size); a
// size is decoded when it is first drawn.
QIcon ProgrammIcon();

// The same icon with every size decoded now.
QIcon DecodedProgramIcon();

} // namespace kalvoran
