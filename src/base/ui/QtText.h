#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kalvoran {

// The one crossing between the core's Windows-1252 text and Qt's Unicode.
QString ToQString(std::string_view cp1252);

// Characters without a Windows-1252 code become "?".
std::string FromQString(const QString& text);

} // namespace kalvoran
