#pragma once

#include <string>
#include <string_view>

namespace kalvoran {

// The exports' CSV (RFC 4180) is UTF-8 while the program's text is
// Windows-1252; a field is quoted, with its quotes doubled, only where it
// holds a comma, a quote or a line break, so that plain files stay plain.
// A text a spreadsheet would run as a formula gets a leading apostrophe.
// The caller ends each line with CR LF.
//
// Appends one field to line, after a comma unless it is the line's first.
void AppendCsvField(std::string& line, std::string_view cp1252, bool first = false);

} // namespace kalvoran
