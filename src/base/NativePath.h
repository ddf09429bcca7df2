#pragma once

#include <string>
#include <string_view>

namespace kalvoran {

// Paths inside the program are Windows-1252 text and may have been written on
// Windows with "\" separators (settings, data files). Before a path reaches
// the file system it goes through NativePath.

// Windows-1252 path -> file-system path: UTF-8, every "\" becomes "/".
std::string NativePath(std::string_view path);

// File-system path (UTF-8) -> the program's Windows-1252 text.
std::string FromNativePath(std::string_view nativePath);

// A path as a message shows it: the program's Windows-1252 text with "/"
// separators. Messages are Windows-1252 like every text; a NativePath in them
// would be converted a second time on its way to the terminal.
std::string PathText(std::string_view path);

// Everything behind the last "\", "/" or ":" (name and extension).
std::string FileNamePart(std::string_view path);

// Everything up to and including the last "\", "/" or ":"; empty without one.
std::string DirectoryPart(std::string_view path);

// True for "\" and "/".
inline bool IsPathSeparator(char c) {
    return c == '\\' || c == '/';
}

} // namespace kalvoran
