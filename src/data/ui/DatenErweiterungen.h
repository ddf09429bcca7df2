#pragma once

namespace kalvoran {

struct Erweiterungen;

// What the data files add to the main window: the automatic save after a
// charge download, and the Qt save dialog of the charge data.
void DatenRegistrieren(Erweiterungen& e);

} // namespace kalvoran
