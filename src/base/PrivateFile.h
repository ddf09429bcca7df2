#pragma once

#include <string>

namespace kalvoran::platform {

// Declared here for the core (the archive's password file), defined by the
// platform layer (platform/PrivateFile.cpp).
//
// The content of a file that holds a secret, when the file is private to the
// user who runs the program: a regular file owned by that user that neither
// group nor others may read or write (mode 0600 or narrower). Otherwise
// false with a German message (Windows-1252) naming the file and what is
// wrong; the content is then not read.
bool ReadPrivateFile(const std::string& nativePath, std::string* content, std::string* message);

} // namespace kalvoran::platform
