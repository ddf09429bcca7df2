#pragma once

#include "base/FileStamp.h"

namespace kalvoran::platform {

// The stamp from one stat(2): kind, size, modification time and inode.
FileStamp PosixFileStamp(const std::string& nativerPfad);

} // namespace kalvoran::platform
