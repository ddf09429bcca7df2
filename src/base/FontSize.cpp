/*
 * Converts font sizes from tenths of a point to device units, pixel heights and stretch
 * percentages.
 */
#include "base/FontSize.h"

#include <cstdlib>

namespace kalvoran {

int TenthsToDeviceUnits(int tenths, double dpi) {
    return static_cast<int>(tenths * dpi / 72.0);
}

int FontPixelHeight(int deviceUnits) {
    // Device units are tenths of a pixel: 120 tenths at 96 dpi give 160 units, hence 16 pixels.
    return static_cast<int>(std::abs(deviceUnits) / 10.0 + 0.5);
}

int FontStretchPercent(int x, int y) {
    if (y == 0 || x == 0)
        return 100;
    const int percent = static_cast<int>(100.0 * std::abs(x) / std::abs(y) + 0.5);
    return percent < 1 ? 1 : percent > 4000 ? 4000 : percent;
}

double ResolutionFromSize(int pixels, int millimetres) {
    return millimetres > 0 ? 25.4 * pixels / millimetres : 96.0;
}

} // namespace kalvoran
