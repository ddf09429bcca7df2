/*
 * Converts between text and packed numbers, two nibbles a byte with the high one first. A nibble
 * from 0xC up ends the number, so packing starts from an array filled with 0xF.
 */
#include "data/RufnummerText.h"

namespace kalvoran {

std::string RufnummerText(const Rufnummer& nummer) {
    // Tested before the loop, where the nibble 0xE would end the text at once and leave it empty.
    if (nummer[0] == 0xE0)
        return "Privatgespr\xE4"
               "ch";
    if (nummer[0] == 0xE1)
        return "Entparkt";
    std::string text;
    for (std::uint8_t byte : nummer) {
        for (int nibble : {byte >> 4, byte & 0x0F}) {
            if (nibble <= 9)
                text += static_cast<char>('0' + nibble);
            else if (nibble == 0xA)
                text += '#';
            else if (nibble == 0xB)
                text += '*';
            else
                return text;
        }
    }
    return text;
}

Rufnummer RufnummerPacken(const std::string& text) {
    Rufnummer nummer;
    nummer.fill(0xFF);
    std::size_t n = 0;
    for (char c : text) {
        int nibble;
        if (c >= '0' && c <= '9')
            nibble = c - '0';
        else if (c == '#')
            nibble = 0xA;
        else if (c == '*')
            nibble = 0xB;
        else
            break;
        if (n >= nummer.size() * 2)
            break;
        std::uint8_t& byte = nummer[n / 2];
        // The high nibble is written with 0xF below it, so an odd count stays terminated: "123"
        // gives 0x12, 0x3F.
        byte = n % 2 == 0 ? static_cast<std::uint8_t>((nibble << 4) | 0x0F)
                          : static_cast<std::uint8_t>((byte & 0xF0) | nibble);
        ++n;
    }
    return nummer;
}

} // namespace kalvoran
