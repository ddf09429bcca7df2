#include "base/FileStamp.h"

#include <chrono>
#include <filesystem>

namespace kalvoran {

namespace {

FileStamp UeberFilesystem(const std::string& pfad) {
    namespace fs = std::filesystem;
    FileStamp s;
    std::error_code ec;
    const fs::file_status st = fs::status(pfad, ec);
    if (ec || !fs::exists(st))
        return s;
    s.vorhanden = true;
    s.regular = fs::is_regular_file(st);
    std::error_code ecGroesse, ecZeit;
    if (s.regular)
        s.size = fs::file_size(pfad, ecGroesse);
    const auto time = fs::last_write_time(pfad, ecZeit);
    s.time = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    s.gueltig = !ecGroesse && !ecZeit;
    return s;
}

// One source for the whole process: stamps taken by two sources never
// compare equal (only the platform's tells the file's identity).
FileStampSource g_source = nullptr;

} // namespace

FileStamp ReadFileStamp(const std::string& nativerPfad) {
    return g_source ? g_source(nativerPfad) : UeberFilesystem(nativerPfad);
}

void SetFileStampSource(FileStampSource quelle) {
    g_source = quelle;
}

} // namespace kalvoran
