#include "base/Text.h"

#include <charconv>
#include <cstring>

#include "base/StringTable.h"

namespace kalvoran {
namespace {

constexpr std::size_t kStringListMax = 1023;

bool IsLeadingJunk(char c) {
    return c == ' ' || static_cast<unsigned char>(c) == 0xFF;
}

} // namespace

void Trim(std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && IsLeadingJunk(text[start]))
        ++start;
    text.erase(0, start);
    std::size_t end = text.size();
    while (end > 1 && text[end - 1] == ' ')
        --end;
    text.resize(end);
}

void Trim(char* text) {
    std::string s(text);
    Trim(s);
    std::memcpy(text, s.c_str(), s.size() + 1);
}

void CopyN(char* dest, const char* source, std::uint16_t count) {
    std::memcpy(dest, source, count);
    dest[count] = '\0';
}

std::optional<std::string> ReadLine(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) {
        pos = text.size();
        return std::nullopt;
    }
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos)
        end = text.size();
    std::string line(text.substr(pos, end - pos));
    while (end < text.size() && (text[end] == '\r' || text[end] == '\n'))
        ++end;
    pos = end;
    return line;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t lf = text.find('\n', pos);
        if (lf == std::string_view::npos)
            lf = text.size();
        pieces.emplace_back(text.substr(pos, lf - pos));
        pos = lf + 1;
    }
    return pieces;
}

std::vector<std::string> SplitStringList(int stringId) {
    return SplitLines(LoadStr(stringId, kStringListMax));
}

std::string FixedPointText(double value, int decimals) {
    char text[400];
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return {};
    return std::string(text, r.ptr);
}

} // namespace kalvoran
