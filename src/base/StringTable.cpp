#include "base/StringTable.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

#include "base/EmbeddedResource.h"
#include "base/Win1252.h"

namespace kalvoran {
namespace {

constexpr std::size_t kFormatMax = 119;

struct Table {
    std::map<int, std::string> texts;
    bool duplicates = false;
};

std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[i + 1];
            if (n == 'n' || n == 't' || n == 'r' || n == '\\') {
                out += n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : '\\';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

Table Parse(std::string_view src) {
    Table t;
    std::size_t pos = 0;
    while (pos < src.size()) {
        std::size_t end = src.find('\n', pos);
        if (end == std::string_view::npos)
            end = src.size();
        std::string_view line = src.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        const std::string idText(line.substr(0, tab));
        char* idEnd = nullptr;
        const long id = std::strtol(idText.c_str(), &idEnd, 10);
        if (idEnd == idText.c_str() || *idEnd != '\0')
            continue;
        auto [it, inserted] =
            t.texts.emplace(static_cast<int>(id), Utf8ToCp1252(Unescape(line.substr(tab + 1))));
        if (!inserted)
            t.duplicates = true;
    }
    return t;
}

const Table& TheTable() {
    static const Table table = Parse(EmbeddedResource("strings.txt"));
    return table;
}

} // namespace

std::string LoadStr(int id) {
    const auto& texts = TheTable().texts;
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
}

std::string LoadStr(int id, std::size_t maxChars) {
    std::string s = LoadStr(id);
    if (s.size() > maxChars)
        s.resize(maxChars);
    return s;
}

std::string FormatTextV(const char* format, std::va_list args) {
    std::va_list copy;
    va_copy(copy, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return {};
    if (static_cast<std::size_t>(n) < sizeof small)
        return std::string(small, static_cast<std::size_t>(n));
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<std::size_t>(n));
}

std::string FormatText(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string s = FormatTextV(format, args);
    va_end(args);
    return s;
}

std::string FormatIdV(int id, std::va_list args) {
    const std::string format = LoadStr(id, kFormatMax);
    return FormatTextV(format.c_str(), args);
}

std::string FormatId(int id, ...) {
    std::va_list args;
    va_start(args, id);
    std::string s = FormatIdV(id, args);
    va_end(args);
    return s;
}

std::size_t StringTableSize() {
    return TheTable().texts.size();
}

bool StringTableHasDuplicates() {
    return TheTable().duplicates;
}

} // namespace kalvoran
