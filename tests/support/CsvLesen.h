#pragma once

#include <cstdio>
#include <string>

namespace kalvoran::test {

// What a spreadsheet sees of a CSV file: read back with Python's csv module
// (the RFC 4180 reader that LibreOffice's import rules follow), one row per
// line as "<field count> field|field|...", a CR LF inside a field shown as
// <CRLF>. Starts with "python3:" when the reader failed.
inline std::string CsvAlsFelder(const std::string& pfad) {
    const std::string befehl =
        "python3 -c \"import csv,sys\n"
        "for row in csv.reader(open(sys.argv[1], encoding='utf-8', newline='')):\n"
        "    print(len(row), '|'.join(f.replace('\\r\\n', '<CRLF>') for f in row))\" '" +
        pfad + "' 2>&1";
    FILE* pipe = ::popen(befehl.c_str(), "r");
    if (!pipe)
        return "python3: popen";
    std::string out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    return ::pclose(pipe) == 0 ? out : "python3: " + out;
}

} // namespace kalvoran::test
