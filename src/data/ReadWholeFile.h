#pragma once

#include <optional>
#include <string>

#include "data/Message.h"

namespace kalvoran {

struct DateiInhalt {
    std::string Bytes;
    // Set when the file could not be read; Bytes is then empty.
    std::optional<Message> Fehler;
};

// At most this many bytes of a file are read.
inline constexpr long long kReadLimit = 16ll * 1024 * 1024;

// Reads a whole data file (path in the program's text, "\" or "/"). Errors:
// cannot be opened or is a directory: 40017 with the path; the size cannot be
// taken: 40101; nothing could be read (an empty file): 40100.
DateiInhalt ReadWholeFile(const std::string& pfad);

} // namespace kalvoran
