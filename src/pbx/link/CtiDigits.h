#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvoran {

// A telephone number packed into nibbles, high nibble first.
struct PackedDigits {
    // The packed bytes; after an even number of characters a 0xFF follows them.
    std::vector<std::uint8_t> bytes;
    // The number of packed bytes, the trailing 0xFF not counted (1 for an empty
    // text, whose only byte is 0xFF).
    std::size_t count = 0;
};

// "0"-"9" give their value, "#" 0xA, "*" 0xB, anything else 0xF; an odd count
// leaves 0xF in the last low nibble.
PackedDigits PackDigits(std::string_view text);

// Two characters (a participant number) to one byte and a 0xFF behind it.
std::array<std::uint8_t, 2> PackPair(char high, char low);

// Packed digits back to text: at most 12 bytes (and never more than `size`),
// stopping at the first nibble of 10 or more.
std::string UnpackDigits(const std::uint8_t* bytes, std::size_t size);

} // namespace kalvoran
