#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "base/AtomicFile.h"

namespace kalvoran::platform {

// The system calls the writer makes where a device can fail; tests replace
// them to see a full disk or a failing flush.
struct FileCalls {
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
};
FileCalls SystemFileCalls();

// Writes a file so that neither a failure nor a power cut loses the old one:
// the bytes go to an unnamed temporary file in the target's directory (a named
// ".NAME.XXXXXXXX.tmp" where the file system has none), are flushed to the
// device, the temporary replaces the target by rename and the directory is
// flushed. An existing target keeps its mode and, where allowed, its group; a
// symbolic link is written through to the file it names. Temporaries that an
// interrupted save of the same file left behind are removed.
class AtomicFileWriter final : public FileWriter {
public:
    explicit AtomicFileWriter(FileCalls calls = SystemFileCalls()) : calls_(calls) {}
    bool Write(const std::string& path, std::string_view bytes, WriteFailure* failure) override;
    // The finished, flushed temporary is linked to the name, which fails on
    // any existing entry (a dangling link included), then the directory is
    // flushed; a failed flush of the directory removes the new name again.
    Creation CreateNew(const std::string& path, std::string_view bytes, WriteFailure* failure) override;
    bool MakeDirectories(const std::string& path, std::string* reason) override;

    // Temporaries older than this are taken as left behind by a killed save.
    static constexpr int kStaleSeconds = 60;

private:
    // Writes bytes to a new temporary in dir (mode and group of *keep where
    // given), flushed and left open as fd: unnamed where the file system
    // allows, else under the hidden name `named`.
    bool WriteTemporary(const std::string& dir, const std::string& base, std::string_view bytes,
                        const struct stat* keep, int& fd, std::string& named, WriteFailure* failure);

    FileCalls calls_;
};

// The system's reason for errno `error` in German (Windows-1252).
std::string SystemReason(int error);

} // namespace kalvoran::platform
