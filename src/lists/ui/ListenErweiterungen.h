#pragma once

namespace kalvoran {

struct Erweiterungen;
class IntTlnListe;
class Projektliste;

// The reference lists' dialogs and their start-up and shutdown steps.
void ListenRegistrieren(Erweiterungen& e, IntTlnListe& intTln, Projektliste& projekte);

} // namespace kalvoran
