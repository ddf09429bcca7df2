#pragma once

namespace kalvoran {

struct Registry;
class PbxConnection;
class PhoneBookSlot;

// The phone book views' "Kurzwahl" (read and write the exchange's speed-dial
// memory) and "&T9" (the handset transfer) commands.
void RegisterT9(Registry& e, PbxConnection& pbx, PhoneBookSlot& telefonbuch);

} // namespace kalvoran
