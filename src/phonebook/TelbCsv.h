#pragma once

#include <string>

#include "base/CsvWriter.h"

namespace kalvoran {

class Telefonbuch;

// The phone book for spreadsheets: UTF-8, a header line with the column names
// of the list view, one line per entry (the placeholder left out), fields
// separated by "," and quoted as RFC 4180 asks (a field holding a comma, a
// quotation mark or a line break is put in quotation marks, its quotation
// marks doubled), every line ended by CR LF. Kwz is the speed-dial target as a
// number (empty for none), T9 "ja" or "nein".
// The separator and form follow the setting CsvTrenner.
std::string TelbCsvText(const Telefonbuch& buch);
std::string TelbCsvText(const Telefonbuch& buch, const CsvFormat& form);

} // namespace kalvoran
