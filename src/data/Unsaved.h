#pragma once

#include <optional>

#include "data/DownloadNote.h"

namespace kalvoran {

// What is known of the records in a container beyond the records themselves;
// each container carries its own.
struct RecordMarks {
    // The records a download brought into the container exist nowhere else
    // yet. The exchange may delete them next, so closing the program offers
    // to save them. A download that brought records sets it; a save of the
    // container (or a load that replaces it) clears it.
    bool unsaved = false;
    // The last download since the start brought records that have not been
    // saved and read back since. Stricter than the mark above: neither a load
    // over the records nor a save without a read-back clears it, because
    // deleting in the exchange relies on a file that is known to hold what
    // was read.
    bool unverified = false;
    // Set when the download of the records now in the container stopped
    // early, forgotten by the next download or load.
    std::optional<DownloadNote> cutShort;
};

} // namespace kalvoran
