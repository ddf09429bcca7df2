#pragma once

#include <string>
#include <vector>

#include "archive/Archive.h"

namespace kalvoran {

// One file of an export: its path and records.
struct ExportFile {
    std::string pfad;
    std::vector<GebSatz> records;
};

// The files an export of `records` (in time order) to `pfad` writes: one file
// when they fit a charge file (2000 records); with `nachMonat` one file per
// month, "NAME-JJJJ-MM.Gds" beside `pfad`. Empty with a German message when
// they do not fit (also a month of more than 2000).
std::vector<ExportFile> PlanExport(const std::vector<ArchivedCharge>& records, const std::string& pfad,
                                   bool nachMonat, std::string* message);

// Writes the planned files as current-version charge files, each atomically.
// None is written when one of the names exists already, and a name another
// program takes meanwhile is refused: an export never replaces a file. False
// with the message (naming the files written before) on the first failure.
bool WriteExport(const std::vector<ExportFile>& files, std::string* message);

} // namespace kalvoran
