#pragma once

#include <optional>
#include <span>
#include <string>

#include "archive/Archive.h"

namespace kalvoran {

struct Grundeinst;

// What archiving a saved download gave.
struct ArchiveAfterSave {
    bool attempted = false; // ArchivAutomatisch was set
    ArchiveCounts counts;
    // Set when the archive could not take the records: why, and that
    // "kalvoran-cli archive import FILE" takes them later.
    std::optional<std::string> fehler;
};

// After a download was saved to `pfad` (and, for collect, read back): the
// same records into the archive the settings name, when ArchivAutomatisch is
// set. The file stays as it is in every case.
ArchiveAfterSave ArchiveSavedCharges(const Grundeinst& g, std::span<const GebSatz> records,
                                     const std::string& pfad);
ArchiveAfterSave ArchiveSavedCalls(const Grundeinst& g, std::span<const AnrSatz> records,
                                   const std::string& pfad);

} // namespace kalvoran
