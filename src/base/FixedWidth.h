#pragma once

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace kalvoran {

// printf's fixed-width conversions, written by hand for the texts made once
// per cell and printed line: the same bytes as "%Nu", "%0Nu", "%NX", "%Ns"
// and "%-Ns" (for values that are never negative), without a format to parse
// for every field.

// "%Nu" (fill ' ') or "%0Nu" (fill '0'): at least width characters.
inline void AppendNumber(std::string& out, unsigned long long value, std::size_t width, char fill = ' ') {
    char ziffern[24];
    const char* ende = std::to_chars(ziffern, ziffern + sizeof ziffern, value).ptr;
    const auto n = static_cast<std::size_t>(ende - ziffern);
    if (n < width)
        out.append(width - n, fill);
    out.append(ziffern, n);
}

// "%NX": capital hexadecimal digits.
inline void AppendHex(std::string& out, unsigned value, std::size_t width, char fill = ' ') {
    char ziffern[16];
    std::size_t n = 0;
    do {
        ziffern[n++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    if (n < width)
        out.append(width - n, fill);
    while (n > 0)
        out += ziffern[--n];
}

// "%Ns" (right-aligned) and "%-Ns" (left-aligned) of a text passed as a C
// string: it ends at its first NUL, as printf reads it.
inline std::string_view AsCString(std::string_view text) {
    if (text.empty())
        return text;
    const void* nul = std::memchr(text.data(), '\0', text.size());
    return nul ? text.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data())) : text;
}
inline void AppendRight(std::string& out, std::string_view text, std::size_t width) {
    text = AsCString(text);
    if (text.size() < width)
        out.append(width - text.size(), ' ');
    out += text;
}
inline void AppendLeft(std::string& out, std::string_view text, std::size_t width) {
    text = AsCString(text);
    out += text;
    if (text.size() < width)
        out.append(width - text.size(), ' ');
}

// A participant's text: format is "PREFIX%2X" with a PREFIX free of "%" (as
// every caller passes it), written by hand; any other format goes through
// snprintf.
inline std::string TlnFormatText(const char* format, unsigned tln) {
    const std::string_view f(format);
    if (f.size() >= 3 && f.substr(f.size() - 3) == "%2X" && f.substr(0, f.size() - 3).find('%') == f.npos) {
        std::string t(f.substr(0, f.size() - 3));
        AppendHex(t, tln, 2);
        return t;
    }
    char text[64];
    std::snprintf(text, sizeof text, format, tln);
    return text;
}

// "%02d.%02d" (day, month), ".%02d" (year) when withYear, then gap and
// "%2d:%02d" (hour, minute) of a record: the lists differ only in the gap
// and in the year.
template <class Satz>
void AppendDateTime(std::string& t, const Satz& s, bool withYear, std::string_view gap) {
    AppendNumber(t, s.Tag, 2, '0');
    t += '.';
    AppendNumber(t, s.Monat, 2, '0');
    if (withYear) {
        t += '.';
        AppendNumber(t, s.Jahr, 2, '0');
    }
    t += gap;
    AppendNumber(t, s.Stunde, 2);
    t += ':';
    AppendNumber(t, s.Minute, 2, '0');
}

// "%02d.%02d.%02d   %2d:%02d" of a record's day, month, year, hour and minute.
template <class Satz> std::string DateTimeText(const Satz& s) {
    std::string t;
    AppendDateTime(t, s, true, "   ");
    return t;
}

} // namespace kalvoran
