#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/GebSatz.h"

namespace kalvoran {

// The value of a hex digit ('0'-'9', 'A'-'F', 'a'-'f'), or -1.
int HexDigit(char c);

// Turns up to `maxZeichen` characters into a 16-bit value, each adding a
// nibble: value * 16 + (character - '0'). "21" gives 0x21. Hex letters add
// their value ("2a" gives 0x2A), so a participant number shown with "%02x"
// comes back unchanged; other characters add whatever their distance from '0'
// gives (wrapping in 16 bits).
std::uint16_t TextBcd(std::string_view text, std::size_t maxZeichen);

// Compares a packed pattern with a packed number byte by byte while the
// pattern byte holds no 0xF nibble; then whether the bytes at that position
// are equal. A pattern without any 0xF nibble matches when all 12 bytes are
// equal.
bool BcdGleich(const Rufnummer& muster, const Rufnummer& nummer);

} // namespace kalvoran
