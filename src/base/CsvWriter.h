#pragma once

#include <optional>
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

// The form of a CSV file. Without a chosen separator the exports stay as
// they were (comma, no byte-order mark); a separator chosen in the ini file
// (CsvTrenner) or on the command line asks for a file German spreadsheets open
// as it is: that separator, a UTF-8 byte-order mark in front (without it they
// read the file as Windows-1252), and numbers with a leading zero quoted, so
// that an import set to take quoted fields as text keeps "0891234".
struct CsvFormat {
    char separator = ',';
    bool spreadsheet = false;
};

// The form a CsvTrenner value asks for: one character, or "TAB" ("\t", "9")
// for a tab; an empty value gives the default form. nullopt when the value
// names no usable separator (a quote, a line break, several characters).
std::optional<CsvFormat> CsvFormatFromSetting(std::string_view value);

// The byte-order mark when the form has one.
std::string CsvFileStart(const CsvFormat& format);

// Appends one field after the form's separator unless it is the line's first.
void AppendCsvField(std::string& line, std::string_view cp1252, const CsvFormat& format, bool first);

} // namespace kalvoran
