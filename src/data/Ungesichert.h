#pragma once

namespace kalvoran {

// Whether the records a download brought into the global containers exist
// nowhere else yet. The exchange may delete them next, so closing the program
// offers to save them. A download that brought records sets it; a save of the
// container (or a load that replaces it) clears it.
bool GebuehrenUngesichert();
void GebuehrenUngesichertSetzen(bool ungesichert);
bool AnrufeUngesichert();
void AnrufeUngesichertSetzen(bool ungesichert);

} // namespace kalvoran
