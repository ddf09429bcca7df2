#pragma once

namespace kalvoran {

struct Erweiterungen;

// The reference lists' dialogs and their start-up and shutdown steps.
void ListenRegistrieren(Erweiterungen& e);

} // namespace kalvoran
