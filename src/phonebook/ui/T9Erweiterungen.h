#pragma once

namespace kalvoran {

struct Erweiterungen;

// The phone book views' "Kurzwahl" (read and write the exchange's speed-dial
// memory) and "&T9" (the handset transfer) commands.
void T9Registrieren(Erweiterungen& e);

} // namespace kalvoran
