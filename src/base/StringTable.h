#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

namespace kalvoran {

// The program's texts by id (resources/embed/strings.txt, loaded once on first
// use). Texts come back in Windows-1252.

// The text of id; empty when the table has no such id.
std::string LoadStr(int id);

// The text of id cut to at most maxChars characters, as a buffer of
// maxChars + 1 bytes would hold it.
std::string LoadStr(int id, std::size_t maxChars);

// Loads the format of id (at most 119 characters) and formats the values into
// it, printf-style. The values must match the format's conversions.
std::string FormatId(int id, ...);
std::string FormatIdV(int id, std::va_list args);

// printf-style formatting into a std::string (no length limit).
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextV(const char* format, std::va_list args);

// Number of distinct ids, and whether some id is defined more than once (the
// first definition wins).
std::size_t StringTableSize();
bool StringTableHasDuplicates();

} // namespace kalvoran
