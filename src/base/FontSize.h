#pragma once

namespace kalvoran {

// The size arithmetic of the program's font factory: a size in tenths of a
// point on a device of the given resolution (dots per inch).

// Device units of a length in tenths of a point: truncated tenths x dpi / 72.
int TenthsToDeviceUnits(int tenths, double dpi);

// Character height in pixels for a device length from TenthsToDeviceUnits:
// |units| / 10 + 0.5, truncated.
int FontPixelHeight(int deviceUnits);

// Horizontal scale of the font in percent when a width is asked for: the
// average character width becomes |x| / |y| of the natural one.
int FontStretchPercent(int deviceUnitsX, int deviceUnitsY);

// Resolution from the device's size: 25.4 x pixels / millimetres.
double ResolutionFromSize(int pixels, int millimetres);

} // namespace kalvoran
