/*
 * Packs dialled characters two to a byte and unpacks them again. The filler 0xF that packing
 * writes is also what ends a number in UnpackDigits, which stops at "#" and "*" as well, since
 * they too are 10 or more.
 */
#include "pbx/link/CtiDigits.h"

namespace kalvoran {

namespace {

std::uint8_t DigitNibble(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c == '#')
        return 0xA;
    if (c == '*')
        return 0xB;
    return 0xF;
}

} // namespace

PackedDigits PackDigits(std::string_view text) {
    PackedDigits result;
    if (text.empty()) {
        result.bytes.push_back(0xFF);
        result.count = 1;
        return result;
    }
    // "123" becomes 0x12 0x3F with count 2; "12" becomes 0x12 0xFF with count 1.
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const std::uint8_t high = DigitNibble(text[i]);
        const std::uint8_t low = i + 1 < text.size() ? DigitNibble(text[i + 1]) : 0xF;
        result.bytes.push_back(static_cast<std::uint8_t>((high << 4) | low));
    }
    result.count = result.bytes.size();
    if (text.size() % 2 == 0)
        result.bytes.push_back(0xFF);
    return result;
}

std::array<std::uint8_t, 2> PackPair(char high, char low) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c == '#')
            return 0xA;
        return -1;
    };
    const int h = nibble(high);
    const int l = nibble(low);
    // A bad low character voids the pair, while a bad high one becomes 0xF: a blank and "5" give
    // 0xF5. Unlike in PackDigits, "*" counts as bad.
    if (l < 0)
        return {0xFF, 0xFF};
    return {static_cast<std::uint8_t>(((h < 0 ? 0xF : h) << 4) | l), 0xFF};
}

std::string UnpackDigits(const std::uint8_t* bytes, std::size_t size) {
    std::string digits;
    const std::size_t limit = size < 12 ? size : 12;
    for (std::size_t i = 0; i < limit; ++i) {
        for (int nibble : {bytes[i] >> 4, bytes[i] & 0xF}) {
            if (nibble >= 10)
                return digits;
            digits.push_back(static_cast<char>('0' + nibble));
        }
    }
    return digits;
}

} // namespace kalvoran
