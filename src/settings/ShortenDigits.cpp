#include "settings/ShortenDigits.h"

#include "settings/Grundeinst.h"

namespace kalvoran {

int ShortenDigits(std::uint32_t gespeichert) {
    // Stored as a signed 32-bit value: "-1" reads as 0xFFFFFFFF.
    const auto value = static_cast<std::int32_t>(gespeichert);
    return value < 0 ? 0 : (value > kShortenMax ? kShortenMax : static_cast<int>(value));
}

int ShortenDigits() {
    return ShortenDigits(Settings().ShortenRufnummer);
}

} // namespace kalvoran
