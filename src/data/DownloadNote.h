#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/DateiVersion.h"

namespace kalvoran {

// What a download that stopped before its end had read: the records of
// exchange A and of exchange B, whether B was to be read at all, and the
// file the records went to.
struct DownloadNote {
    std::uint16_t fromA = 0;
    std::uint16_t fromB = 0;
    bool networked = false; // exchange B was to be read after A
    bool reachedB = false;  // the reading had got to exchange B
    std::string file;       // where the records were saved; empty: not saved
};

// What was read, by exchange: "37 Datens\xE4tze von Anlage A, Anlage B nicht
// gelesen" and the like.
std::string CutShortCounts(const DownloadNote& note);
// The message after such a download: the file the records were saved to
// (or that they were not saved), that the reading stopped early, and what
// was read.
std::string CutShortMessage(const DownloadNote& note, DatenArt art);
// After the download's automatic save (or none): the note of the records of
// `art` takes the file when `saved`, and the message to show comes back;
// none when the download read everything.
std::optional<std::string> CutShortAfterSave(std::optional<DownloadNote>& note, DatenArt art, bool saved,
                                             const std::string& file);
// The evaluation window's status-bar text for it.
std::string CutShortStatus(const DownloadNote& note);

} // namespace kalvoran
