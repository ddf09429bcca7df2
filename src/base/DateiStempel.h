#pragma once

#include <cstdint>
#include <string>

namespace kalvoran {

// What tells a file's content has changed without reading it: whether it
// exists, its kind, size, modification time and identity (the inode, which
// an atomic replacement changes even within one clock tick).
struct DateiStempel {
    bool vorhanden = false;
    bool regulaer = false;
    std::uint64_t groesse = 0;
    std::int64_t zeit = 0;     // modification time, nanoseconds
    std::uint64_t kennung = 0; // 0 when the source cannot tell
    bool gueltig = false;      // false when size or time could not be read
    bool operator==(const DateiStempel&) const = default;
};

// The stamp of a file-system path (native form). The core's own source asks
// std::filesystem; the platform installs one that takes a single system call.
DateiStempel DateiStempelLesen(const std::string& nativerPfad);

using DateiStempelQuelle = DateiStempel (*)(const std::string& nativerPfad);
// nullptr restores the core's own source.
void SetDateiStempelQuelle(DateiStempelQuelle quelle);

} // namespace kalvoran
