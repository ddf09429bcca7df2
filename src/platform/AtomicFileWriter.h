#pragma once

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
    bool MakeDirectories(const std::string& path, std::string* reason) override;

    // Temporaries older than this are taken as left behind by a killed save.
    static constexpr int kStaleSeconds = 60;

private:
    FileCalls calls_;
};

// The system's reason for errno `error` in German (Windows-1252).
std::string SystemReason(int error);

} // namespace kalvoran::platform
