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

// Whether the last download of that kind since the start brought records
// that have not been saved and read back since. Stricter than the mark above:
// neither a load over the records nor a save without a read-back clears it,
// because deleting in the exchange relies on a file that is known to hold
// what was read.
bool GebuehrenUngeprueft();
void GebuehrenUngeprueftSetzen(bool ungeprueft);
bool AnrufeUngeprueft();
void AnrufeUngeprueftSetzen(bool ungeprueft);

} // namespace kalvoran
