#pragma once

#include <string>
#include <string_view>

#include "base/AtomicFile.h"
#include "base/Clock.h"

namespace kalvoran {

// Stands where the release code of a remote charge query stood in the name of
// the file saved after the download. The code is a password and never reaches
// a file name; the marker keeps such files apart from local downloads.
inline constexpr char kRemoteQueryMark[] = "FERN";

// Name of the charge file saved after a download on `heute`: the data
// directory (a "\" added unless it ends in a separator), then day, month and
// two-digit year ("050398"), for a remote query " FERN", then ".Gds".
// `nummer` 2, 3, ... names the next free file of the day after the date
// ("050398-2.Gds", "050398-2 FERN.Gds"): the automatic save never replaces a
// file.
std::string AutosaveName(const std::string& workPath, const LocalDateTime& heute, bool fernabfrage,
                         int nummer = 1, const char* extension = ".Gds");

// The file an automatic save created, or why it created none.
struct AutosaveAnlage {
    // Taken: every name of the day up to kAutosaveHoechsteNummer exists.
    FileWriter::Creation result = FileWriter::Creation::Failed;
    std::string name; // the file created; else today's first name (Taken) or the one that failed
    int nummer = 0;   // 1 for today's first name
    WriteFailure fehler;
};
inline constexpr int kAutosaveHighestNumber = 999;

// Creates `bytes` under the first free name of the day (nummer 1, 2, ...)
// through `writer`. Each name is claimed in the step that creates the file,
// so two programs saving at the same moment end with two files and neither
// replaces the other's.
AutosaveAnlage AutosaveCreate(FileWriter& writer, const std::string& workPath, const LocalDateTime& heute,
                              bool fernabfrage, const char* extension, std::string_view bytes);

} // namespace kalvoran
