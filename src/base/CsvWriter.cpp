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

} // namespace

void AppendCsvField(std::string& line, std::string_view cp1252, bool first) {
    if (!first)
        line += ',';
    std::string utf8 = Cp1252ToUtf8(cp1252);
    if (WirdAlsFormelGelesen(utf8))
        utf8.insert(utf8.begin(), '\'');
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) {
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
