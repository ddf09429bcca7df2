#include "base/CsvWriter.h"

#include <array>

#include "base/Win1252.h"

namespace kalvoran {

namespace {

// A spreadsheet runs a cell that begins with "=", "+", "-" or "@" as a
// formula, and names come from imported address books. Such a text gets an
// apostrophe in front; a signed number ("+49 89 123", "-1,5") stays a number.
bool ReadAsFormula(std::string_view text) {
    if (text.empty())
        return false;
    const char c = text[0];
    if (c == '=' || c == '@' || c == '\t' || c == '\r')
        return true;
    if (c != '+' && c != '-')
        return false;
    return text.substr(1).find_first_not_of("0123456789 ,.") != std::string_view::npos || text.size() == 1;
}

// What a byte asks of the field: quotes around it, or conversion (the bytes
// above ASCII). A field with neither is copied as it is.
constexpr unsigned kQuote = 1;
constexpr unsigned kHigh = 2;
constexpr auto kArt = [] {
    std::array<unsigned char, 256> a{};
    for (unsigned c = 0x80; c < 256; ++c)
        a[c] = kHigh;
    for (unsigned char c : {',', '"', '\r', '\n'})
        a[c] = kQuote;
    return a;
}();

// "0891234", "00491": a spreadsheet would read a number and drop the zero.
bool ZeroLedNumber(std::string_view text) {
    return text.size() > 1 && text[0] == '0' &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

void AppendCsvField(std::string& line, std::string_view cp1252, bool first) {
    AppendCsvField(line, cp1252, CsvFormat{}, first);
}

std::optional<CsvFormat> CsvFormatFromSetting(std::string_view value) {
    if (value.empty())
        return CsvFormat{};
    char c = 0;
    if (value == "TAB" || value == "tab" || value == "\\t" || value == "9")
        c = '\t';
    else if (value.size() == 1)
        c = value[0];
    if (c == 0 || c == '"' || c == '\r' || c == '\n' || c == '\'' || (c >= '0' && c <= '9') ||
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80)
        return std::nullopt;
    return CsvFormat{c, true};
}

std::string CsvFileStart(const CsvFormat& format) {
    return format.spreadsheet ? std::string("\xEF\xBB\xBF") : std::string();
}

void AppendCsvField(std::string& line, std::string_view cp1252, const CsvFormat& format, bool first) {
    if (!first)
        line += format.separator;
    // Both tests look only at ASCII bytes, which the conversion to UTF-8
    // keeps as they are: they are asked of the Windows-1252 text, and the
    // field is converted straight into the line.
    const bool formel = ReadAsFormula(cp1252);
    unsigned art = 0;
    if (format.separator == ',') {
        for (const char c : cp1252)
            art |= kArt[static_cast<unsigned char>(c)];
    } else {
        // The table quotes for the comma; another separator takes its place.
        for (const char c : cp1252)
            art |= c == ',' ? 0u : c == format.separator ? kQuote : kArt[static_cast<unsigned char>(c)];
    }
    if (format.spreadsheet && ZeroLedNumber(cp1252))
        art |= kQuote;
    if ((art & kQuote) == 0) {
        if (formel)
            line += '\'';
        if (art == 0)
            line += cp1252;
        else
            AppendCp1252AsUtf8(line, cp1252);
        return;
    }
    line += '"';
    if (formel)
        line += '\'';
    for (std::size_t von = 0; von < cp1252.size();) {
        const std::size_t q = cp1252.find('"', von);
        const std::size_t bis = q == std::string_view::npos ? cp1252.size() : q + 1;
        AppendCp1252AsUtf8(line, cp1252.substr(von, bis - von));
        if (q != std::string_view::npos)
            line += '"';
        von = bis;
    }
    line += '"';
}

} // namespace kalvoran
