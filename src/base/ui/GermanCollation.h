#pragma once

#include <QString>
#include <string_view>

namespace kalvoran {

// The order a German user expects of names and texts in a list: umlauts with
// their base letters, "ß" as "ss", case ignored. The locale is fixed (German,
// Germany) so that a list sorts the same under every environment; the core's
// own comparisons, which decide file contents, stay byte-wise.
int CompareGerman(const QString& a, const QString& b);
// The same for core text (Windows-1252).
int CompareGerman1252(std::string_view a, std::string_view b);

} // namespace kalvoran
