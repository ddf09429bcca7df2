#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/TextField.h"

namespace kalvoran {

// File access shared by the reference lists (participants, projects, area
// codes). Paths are the program's Windows-1252 text.

// String ids of the reference lists' own messages.
namespace listenmeldung {
inline constexpr int kLesefehler = 40320; // "Fehler beim Lesen des Files %s"
} // namespace listenmeldung

enum class ReadStatus {
    Gelesen,        // Bytes holds the file (possibly empty)
    NichtGeoeffnet, // missing, a directory, a pipe or device, or no right to read
    Lesefehler,     // opened, but its size or its bytes could not be read
    ZuGross,        // larger than the reader may hold in memory
};

struct ListenDateiInhalt {
    ReadStatus Status = ReadStatus::NichtGeoeffnet;
    std::string Bytes;
};

// Reads a whole regular file. Anything else (a directory, a named pipe) is
// not opened at all, so that a wrong setting can never block the window.
ListenDateiInhalt ListenDateiLesen(const std::string& pfad);

// Writes the file atomically (the old file stays whole when anything fails).
// On failure shows 40005 with the path when the file could not be created,
// otherwise the write-error box, and returns false.
bool ListenDateiSchreiben(const std::string& pfad, std::string_view bytes);

// Shows the read-error box naming the file (title "Fehler", error icon).
void LesefehlerZeigen(const std::string& pfad);

// Copies a text field of a record: up to its terminator, at most maxChars
// characters (a field without terminator gives its first maxChars bytes).
std::string FieldText(const unsigned char* field, std::size_t maxChars);

} // namespace kalvoran
