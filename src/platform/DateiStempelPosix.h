#pragma once

#include "base/DateiStempel.h"

namespace kalvoran::platform {

// The stamp from one stat(2): kind, size, modification time and inode.
DateiStempel PosixDateiStempel(const std::string& nativerPfad);

} // namespace kalvoran::platform
