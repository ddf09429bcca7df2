#pragma once

#include <cstdint>
#include <string>

#include "archive/Archive.h"

namespace kalvoran {

struct GebDaten;

struct ArchiveLoadResult {
    enum class Kind { Loaded, Empty, TooMany, Failed };
    Kind kind = Kind::Failed;
    std::uint64_t anzahl = 0;
    std::string message; // German, for TooMany and Fehler
};

// Loads the charges of the period into the container as a load of a file
// would (range of the records, header text of the current charge file, the
// marks of the downloaded records it replaces). A
// period of more than the container holds leaves it as it was and names the
// count and the command line's report in the message.
ArchiveLoadResult LoadArchivePeriod(Archive& archiv, std::int64_t von, std::int64_t bis, GebDaten& d);

} // namespace kalvoran
