/*
 * Converts text between UTF-8 and Windows-1252 by way of Unicode code points. ASCII and 0xA0-0xFF
 * have the same value in Windows-1252 and Unicode, so only 0x80-0x9F go through the table, which
 * is searched in one direction and indexed in the other.
 */
#include "pbxsim/Text1252.h"

#include <cstdint>

namespace kalvoran::pbxsim {

namespace {

// Code points of 0x80..0x9F in Windows-1252 (0 where the code is unused).
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Returns false on a bad lead byte, a missing continuation byte or a text cut short; out then
// holds the characters read so far and must be discarded.
bool DecodeUtf8(const std::string& s, std::u32string& out) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= s.size())
                return false;
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C3 BC starts as 3 and becomes 3 * 64 + 0x3C =
            // 0xFC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

} // namespace

std::string Utf8To1252(const std::string& text) {
    std::u32string cps;
    // One bad sequence is enough to return the whole text unchanged; there is no mixing of
    // converted and raw parts.
    if (!DecodeUtf8(text, cps))
        return text;
    std::string out;
    for (char32_t cp : cps) {
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        // The index in the table gives the byte: 0x20AC is found at 0 and becomes 0x80. Code
        // points 0x80-0x9F are not in the table and turn into "?".
        for (int k = 0; k < 32; ++k) {
            if (kHigh[k] == cp && cp != 0)
                mapped = static_cast<char>(0x80 + k);
        }
        out += mapped;
    }
    return out;
}

std::string Cp1252ToUtf8(const std::string& text) {
    std::string out;
    for (char ch : text) {
        // char may be signed, and bytes from 0x80 on would then turn negative and miss the range
        // tests.
        const auto c = static_cast<unsigned char>(ch);
        char32_t cp = c;
        if (c >= 0x80 && c < 0xA0)
            cp = kHigh[c - 0x80] ? kHigh[c - 0x80] : U'?';
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            // Three bytes are the most needed, as the largest table entry is 0x2122. 0x20AC gives
            // E2 82 AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

} // namespace kalvoran::pbxsim
