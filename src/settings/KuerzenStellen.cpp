#include "settings/KuerzenStellen.h"

#include "settings/Grundeinst.h"

namespace kalvoran {

int KuerzenStellen(std::uint32_t gespeichert) {
    // Stored as a signed 32-bit value: "-1" reads as 0xFFFFFFFF.
    const auto wert = static_cast<std::int32_t>(gespeichert);
    return wert < 0 ? 0 : (wert > kKuerzenMax ? kKuerzenMax : static_cast<int>(wert));
}

int KuerzenStellen() {
    return KuerzenStellen(Settings().RufnummerKuerzen);
}

} // namespace kalvoran
