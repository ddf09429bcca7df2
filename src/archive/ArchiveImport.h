#pragma once

#include <cstddef>
#include <string>

#include "archive/Archive.h"

namespace kalvoran {

struct ArchiveFileResult {
    ArchiveKind kind = ArchiveKind::Charges;
    ArchiveCounts counts;
    // Records the file claims beyond the data it holds.
    std::size_t unreadable = 0;
    // German, Windows-1252; empty when all went well.
    std::string message;
};

// Reads a charge or call file of any version and imports its whole records
// in one transaction. False when the file is no data file, cannot be read,
// is damaged (its whole records are imported then, the rest counted as
// unreadable) or the archive failed (nothing of the file imported).
bool ImportArchiveFile(Archive& archiv, const std::string& pfad, Station station, ArchiveFileResult* r);

} // namespace kalvoran
