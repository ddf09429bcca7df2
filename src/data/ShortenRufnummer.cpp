/*
 * Replaces the last digits of a number with "x" and carries the same masking over to names that
 * show the number's tail. ShortenName masks the whole number first and then copies its end, so
 * name and number agree digit for digit. The forms without n use ShortenDigits().
 */
#include "data/ShortenRufnummer.h"

namespace kalvoran {

namespace {
bool Digit(char c) {
    return c >= '0' && c <= '9';
}
int Limited(int n) {
    return n < 0 ? 0 : (n > kShortenMax ? kShortenMax : n);
}
} // namespace

std::string ShortenRufnummer(std::string_view nummer, int n) {
    std::string text(nummer);
    int rest = Limited(n);
    // Other characters are passed over without using up the count: "0711/2345" with n = 5 becomes
    // "071x/xxxx".
    for (std::size_t i = text.size(); i > 0 && rest > 0; --i) {
        if (Digit(text[i - 1])) {
            text[i - 1] = 'x';
            --rest;
        }
    }
    return text;
}

std::string ShortenRufnummer(std::string_view nummer) {
    return ShortenRufnummer(nummer, ShortenDigits());
}

std::string ShortenName(std::string_view name, std::string_view nummer, int n) {
    const std::size_t strich = name.rfind('-');
    if (Limited(n) == 0 || strich == std::string_view::npos || strich + 1 >= name.size())
        return std::string(name);
    const std::string_view durchwahl = name.substr(strich + 1);
    for (char c : durchwahl)
        if (!Digit(c))
            return std::string(name);
    // "Huber-45" with the number "0711345" and n = 1 gives "Huber-4x"; with a number not ending in
    // 45 the name stays.
    if (nummer.size() < durchwahl.size() || nummer.substr(nummer.size() - durchwahl.size()) != durchwahl)
        return std::string(name);
    // The extension is the number's tail: mask it as the number is masked.
    const std::string shortened = ShortenRufnummer(nummer, n);
    return std::string(name.substr(0, strich + 1)) + shortened.substr(shortened.size() - durchwahl.size());
}

std::string ShortenName(std::string_view name, std::string_view nummer) {
    return ShortenName(name, nummer, ShortenDigits());
}

} // namespace kalvoran
