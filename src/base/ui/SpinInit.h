#pragma once

#include <cstdint>

class QSpinBox;

namespace kalvoran {

// Up-down range packed as the Windows control took it: the upper limit in the
// low 16 bits, the lower limit in the high 16 bits (both signed).
constexpr std::uint32_t SpinRange(std::int16_t lower, std::int16_t upper) {
    return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(lower)) << 16) |
           static_cast<std::uint16_t>(upper);
}

// Sets the spin box's range from the packed value and shows value. A range
// given upside down counts the same way round.
void SpinInit(QSpinBox* spin, std::uint16_t value, std::uint32_t range);

} // namespace kalvoran
