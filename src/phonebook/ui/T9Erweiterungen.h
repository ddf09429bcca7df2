#pragma once

namespace kalvoran {

struct Erweiterungen;
class PhoneBookSlot;

// The phone book views' "Kurzwahl" (read and write the exchange's speed-dial
// memory) and "&T9" (the handset transfer) commands.
void T9Registrieren(Erweiterungen& e, PhoneBookSlot& telefonbuch);

} // namespace kalvoran
