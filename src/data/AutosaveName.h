#pragma once

#include <string>

#include "base/Clock.h"

namespace kalvoran {

// Stands where the release code of a remote charge query stood in the name of
// the file saved after the download. The code is a password and never reaches
// a file name; the marker keeps such files apart from local downloads.
inline constexpr char kFernabfrageMarke[] = "FERN";

// Name of the charge file saved after a download on `heute`: the data
// directory (a "\" added unless it ends in a separator), then day, month and
// two-digit year ("050398"), for a remote query " FERN", then ".Gds".
// `nummer` 2, 3, ... names the next free file of the day after the date
// ("050398-2.Gds", "050398-2 FERN.Gds"): the automatic save never replaces a
// file.
std::string AutosaveName(const std::string& workPath, const LocalDateTime& heute, bool fernabfrage,
                         int nummer = 1, const char* endung = ".Gds");

} // namespace kalvoran
