#include "base/DateiStempel.h"

#include <chrono>
#include <filesystem>

namespace kalvoran {

namespace {

DateiStempel UeberFilesystem(const std::string& pfad) {
    namespace fs = std::filesystem;
    DateiStempel s;
    std::error_code ec;
    const fs::file_status st = fs::status(pfad, ec);
    if (ec || !fs::exists(st))
        return s;
    s.vorhanden = true;
    s.regulaer = fs::is_regular_file(st);
    std::error_code ecGroesse, ecZeit;
    if (s.regulaer)
        s.groesse = fs::file_size(pfad, ecGroesse);
    const auto zeit = fs::last_write_time(pfad, ecZeit);
    s.zeit = std::chrono::duration_cast<std::chrono::nanoseconds>(zeit.time_since_epoch()).count();
    s.gueltig = !ecGroesse && !ecZeit;
    return s;
}

// One source for the whole process: stamps taken by two sources never
// compare equal (only the platform's tells the file's identity).
DateiStempelQuelle g_quelle = nullptr;

} // namespace

DateiStempel DateiStempelLesen(const std::string& nativerPfad) {
    return g_quelle ? g_quelle(nativerPfad) : UeberFilesystem(nativerPfad);
}

void SetDateiStempelQuelle(DateiStempelQuelle quelle) {
    g_quelle = quelle;
}

} // namespace kalvoran
