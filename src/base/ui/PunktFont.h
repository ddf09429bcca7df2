#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace kalvoran {

// Font attribute bits.
inline constexpr unsigned kFontBold = 0x1;
inline constexpr unsigned kFontItalic = 0x2;
inline constexpr unsigned kFontUnderline = 0x4;
inline constexpr unsigned kFontStrikeOut = 0x8;

// A font of heightTenths tenths of a point for drawing on device (a printer
// or a widget). The resolution is the device's logical one, or with
// logicalResolution false the one its physical size gives. A widthTenths of 0
// keeps the face's own proportions; otherwise the characters are scaled to
// that width.
QFont PunktFont(const QPaintDevice* device, const QString& face, int heightTenths, int widthTenths,
                unsigned attributes, bool logicalResolution);

} // namespace kalvoran
