#pragma once

#include <cstdint>
#include <string>

namespace kalvoran {

// What tells a file's content has changed without reading it: whether it
// exists, its kind, size, modification time and identity (the inode, which
// an atomic replacement changes even within one clock tick).
struct FileStamp {
    bool vorhanden = false;
    bool regular = false;
    std::uint64_t size = 0;
    std::int64_t time = 0;     // modification time, nanoseconds
    std::uint64_t kennung = 0; // 0 when the source cannot tell
    bool gueltig = false;      // false when size or time could not be read
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a file-system path (native form). The core's own source asks
// std::filesystem; the platform installs one that takes a single system call.
FileStamp ReadFileStamp(const std::string& nativerPfad);

using FileStampSource = FileStamp (*)(const std::string& nativerPfad);
// nullptr restores the core's own source.
void SetFileStampSource(FileStampSource quelle);

} // namespace kalvoran
