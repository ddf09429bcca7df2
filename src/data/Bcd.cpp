#include "data/Bcd.h"

namespace kalvoran {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::uint16_t TextBcd(std::string_view text, std::size_t maxZeichen) {
    std::uint16_t value = 0;
    for (std::size_t i = 0; i < maxZeichen && i < text.size() && text[i] != '\0'; ++i) {
        const int hex = HexDigit(text[i]);
        const unsigned ziffer = hex >= 0 ? static_cast<unsigned>(hex)
                                         : static_cast<unsigned>(static_cast<unsigned char>(text[i]) - '0');
        value = static_cast<std::uint16_t>(value * 16 + ziffer);
    }
    return value;
}

bool BcdGleich(const Rufnummer& muster, const Rufnummer& nummer) {
    std::size_t i = 0;
    // Bounded by the field: a pattern without a filler nibble must not lead the
    // comparison past the 12 bytes.
    while (i < muster.size() && (muster[i] & 0x0F) != 0x0F && (muster[i] >> 4) != 0x0F) {
        if (muster[i] != nummer[i])
            return false;
        ++i;
    }
    return i == muster.size() || muster[i] == nummer[i];
}

} // namespace kalvoran
