#pragma once

#include <cstdint>
#include <optional>

#include "data/DownloadNote.h"
#include "pbx/ops/Operation.h"

namespace kalvoran {

// The note on a charge or call download that stopped before its end (the
// user's button, a time-out, the line lost, replies that stayed garbled, a
// full container) with records read; none when it read everything or
// nothing. `networked` is AnlVernetzt: exchange B was to follow A.
template <class Download>
std::optional<DownloadNote> CutShortNoteOf(const Download& download, std::uint16_t read, bool networked) {
    if (read == 0)
        return std::nullopt;
    if (download.Result() == OperationResult::Completed && download.Detail() == Download::Outcome::Complete)
        return std::nullopt;
    DownloadNote note;
    note.fromA = download.ReadFromA();
    note.fromB = download.ReadFromB();
    note.reachedB = download.ReachedB();
    note.networked = networked;
    return note;
}

} // namespace kalvoran
