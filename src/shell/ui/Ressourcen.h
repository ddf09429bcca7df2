#pragma once

namespace kalvoran {

// Makes the compiled-in images and help pages reachable under ":/". They sit
// in a static library, whose resource registration the linker would drop
// unless something refers to it; every user of ":/" calls this first.
void RessourcenLaden();

} // namespace kalvoran
