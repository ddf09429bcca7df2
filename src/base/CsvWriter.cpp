#include "base/CsvWriter.h"

#include "base/Win1252.h"

namespace kalvoran {

namespace {

// A spreadsheet runs a cell that begins with "=", "+", "-" or "@" as a
// formula, and names come from imported address books. Such a text gets an
// apostrophe in front; a signed number ("+49 89 123", "-1,5") stays a number.
bool WirdAlsFormelGelesen(std::string_view text) {
    if (text.empty())
        return false;
    const char c = text[0];
    if (c == '=' || c == '@' || c == '\t' || c == '\r')
        return true;
    if (c != '+' && c != '-')
        return false;
    return text.substr(1).find_first_not_of("0123456789 ,.") != std::string_view::npos || text.size() == 1;
}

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
    std::string utf8 = Cp1252ToUtf8(cp1252);
    if (WirdAlsFormelGelesen(utf8))
        utf8.insert(utf8.begin(), '\'');
    const char besonders[] = {format.separator, '"', '\r', '\n', 0};
    const bool zitieren = format.spreadsheet && ZeroLedNumber(utf8);
    if (!zitieren && utf8.find_first_of(besonders) == std::string::npos) {
        line += utf8;
        return;
    }
    line += '"';
    for (char c : utf8) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

} // namespace kalvoran
