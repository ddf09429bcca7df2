#pragma once

#include <string>

#include "support/ShellOutput.h"

namespace kalvoran::test {

// What a spreadsheet sees of a CSV file: read back with Python's csv module
// (the RFC 4180 reader that LibreOffice's import rules follow), one row per
// line as "<field count> field|field|...", a CR LF inside a field shown as
// <CRLF>. Starts with "python3:" when the reader failed.
inline std::string CsvAsFields(const std::string& pfad) {
    const std::string command =
        "python3 -c \"import csv,sys\n"
        "for row in csv.reader(open(sys.argv[1], encoding='utf-8', newline='')):\n"
        "    print(len(row), '|'.join(f.replace('\\r\\n', '<CRLF>') for f in row))\" '" +
        pfad + "' 2>&1";
    const ShellResult r = RunShell(command);
    if (!r.started)
        return "python3: popen";
    return r.Succeeded() ? r.output : "python3: " + r.output;
}

} // namespace kalvoran::test
