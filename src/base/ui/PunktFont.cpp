/*
 * Turns a size in tenths of a point into a QFont sized in pixels for one device. The resolution is
 * found separately for each axis, then height and width are converted with it, and the width only
 * affects the stretch.
 */
#include "base/ui/PunktFont.h"

#include <QPaintDevice>

#include "base/FontSize.h"

namespace kalvoran {

QFont PunktFont(const QPaintDevice* device, const QString& face, int heightTenths, int widthTenths,
                unsigned attributes, bool logicalResolution) {
    // Used as they stand when there is no device.
    double dpiX = 96.0;
    double dpiY = 96.0;
    if (device) {
        if (logicalResolution) {
            dpiX = device->logicalDpiX();
            dpiY = device->logicalDpiY();
        } else {
            dpiX = ResolutionFromSize(device->width(), device->widthMM());
            dpiY = ResolutionFromSize(device->height(), device->heightMM());
        }
    }
    const int x = TenthsToDeviceUnits(widthTenths, dpiX);
    const int y = TenthsToDeviceUnits(heightTenths, dpiY);

    QFont font(face);
    // Qt refuses pixel sizes of 0 or less, so a tiny height ends at 1.
    font.setPixelSize(std::max(1, FontPixelHeight(y)));
    font.setBold((attributes & kFontBold) != 0);
    font.setItalic((attributes & kFontItalic) != 0);
    font.setUnderline((attributes & kFontUnderline) != 0);
    font.setStrikeOut((attributes & kFontStrikeOut) != 0);
    // Without this test a width of 0 would be taken as a real width and not as "keep the
    // proportions".
    if (widthTenths != 0)
        font.setStretch(FontStretchPercent(x, y));
    return font;
}

} // namespace kalvoran
