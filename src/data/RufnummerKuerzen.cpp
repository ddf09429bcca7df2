/*
 * Masks the last digits of a number with "x", and the same digits in a name that ends in the
 * number's tail. The forms without n take the count from KuerzenStellen(). Masking never changes
 * the length of a text, and NameKuerzen relies on that to cut the masked tail out at the same
 * place.
 */
#include "data/RufnummerKuerzen.h"

namespace kalvoran {

namespace {
bool Ziffer(char c) {
    return c >= '0' && c <= '9';
}
int Begrenzt(int n) {
    return n < 0 ? 0 : (n > kKuerzenMax ? kKuerzenMax : n);
}
} // namespace

std::string RufnummerKuerzen(std::string_view nummer, int n) {
    std::string text(nummer);
    int rest = Begrenzt(n);
    // Runs from the end and counts digits only: with n = 3, "0711-45-67" becomes "0711-4x-xx".
    for (std::size_t i = text.size(); i > 0 && rest > 0; --i) {
        if (Ziffer(text[i - 1])) {
            text[i - 1] = 'x';
            --rest;
        }
    }
    return text;
}

std::string RufnummerKuerzen(std::string_view nummer) {
    return RufnummerKuerzen(nummer, KuerzenStellen());
}

std::string NameKuerzen(std::string_view name, std::string_view nummer, int n) {
    const std::size_t strich = name.rfind('-');
    if (Begrenzt(n) == 0 || strich == std::string_view::npos || strich + 1 >= name.size())
        return std::string(name);
    const std::string_view durchwahl = name.substr(strich + 1);
    for (char c : durchwahl)
        if (!Ziffer(c))
            return std::string(name);
    // The length test comes first because the subtraction would otherwise wrap around.
    if (nummer.size() < durchwahl.size() || nummer.substr(nummer.size() - durchwahl.size()) != durchwahl)
        return std::string(name);
    // The extension is the number's tail: mask it as the number is masked.
    const std::string gekuerzt = RufnummerKuerzen(nummer, n);
    return std::string(name.substr(0, strich + 1)) + gekuerzt.substr(gekuerzt.size() - durchwahl.size());
}

std::string NameKuerzen(std::string_view name, std::string_view nummer) {
    return NameKuerzen(name, nummer, KuerzenStellen());
}

} // namespace kalvoran
