#pragma once

#include <string>
#include <string_view>

#include "settings/ShortenDigits.h"

namespace kalvoran {

// Masking of dialled numbers on everything shown or handed to people (lists,
// tips, prints, exports): the last digits become "x". The data files always
// keep the whole number. Every output calls these, so that the rule and the
// setting live in one place.

// The number text with its last n digits replaced by 'x' (n clamped to
// 0..6). A number with fewer digits has all of them masked; other characters
// stay, and the text never grows.
std::string ShortenRufnummer(std::string_view nummer, int n);
// With the setting.
std::string ShortenRufnummer(std::string_view nummer);

// The phone book's name for a number: names that show the dialled extension
// ("Meier-123", the tail of the number after the last "-") have the same
// digits masked as the number would. Other names stay as they are.
std::string ShortenName(std::string_view name, std::string_view nummer, int n);
std::string ShortenName(std::string_view name, std::string_view nummer);

} // namespace kalvoran
