#pragma once

#include <string>

#include "shell/util/Clock.h"

namespace kalvoran {

// Stands where the release code of a remote charge query stood in the name of
// the file saved after the download. The code is a password and never reaches
// a file name; the marker keeps such files apart from local downloads.
inline constexpr char kFernabfrageMarke[] = "FERN";

// Name of the charge file saved after a download on `heute`: the data
// directory (a "\" added unless it ends in a separator), then day, month and
// two-digit year ("050398"), for a remote query " FERN", then ".Gds".
std::string AutosaveName(const std::string& workPath, const LocalDateTime& heute, bool fernabfrage);

} // namespace kalvoran
