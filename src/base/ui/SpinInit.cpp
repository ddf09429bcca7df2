/*
 * Unpacks a packed up-down range into a spin box and then sets its value.
 */
#include "base/ui/SpinInit.h"

#include <QSpinBox>
#include <algorithm>

namespace kalvoran {

void SpinInit(QSpinBox* spin, std::uint16_t value, std::uint32_t range) {
    // The cast restores the sign: 0xFFFF becomes -1, not 65535.
    const int upper = static_cast<std::int16_t>(range & 0xFFFF);
    const int lower = static_cast<std::int16_t>(range >> 16);
    spin->setRange(std::min(lower, upper), std::max(lower, upper));
    // Comes after the range, since setValue clamps to the limits in force.
    spin->setValue(value);
}

} // namespace kalvoran
