#pragma once

#include <cstdint>
#include <string>

#include "data/GebSatz.h"

namespace kalvoran {

// Text of a packed number (Windows-1252): "Privatgespr\xE4" "ch" for a first
// byte 0xE0, "Entparkt" for 0xE1, otherwise the digits, "#" (0xA) and "*"
// (0xB) up to the first nibble from 0xC to 0xF; at most 24 characters.
std::string RufnummerText(const Rufnummer& nummer);

// Packs the digits of a text, two a byte, the rest filled with 0xF. Stops at
// the first character that is not a digit, "#" or "*", or after 24 digits.
Rufnummer RufnummerPacken(const std::string& text);

} // namespace kalvoran
