#pragma once

namespace kalvoran {

struct Registry;
class IntTlnListe;
class Projektliste;

// The reference lists' dialogs and their start-up and shutdown steps.
void RegisterLists(Registry& e, IntTlnListe& intTln, Projektliste& projekte);

} // namespace kalvoran
