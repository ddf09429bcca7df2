#include "shell/util/CsvWriter.h"

#include "shell/util/Win1252.h"

namespace kalvoran {

void AppendCsvField(std::string& line, std::string_view cp1252, bool first) {
    if (!first)
        line += ',';
    const std::string utf8 = Cp1252ToUtf8(cp1252);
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
