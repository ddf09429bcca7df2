#pragma once

#include <string>

namespace kalvoran::platform {

// The program's per-user runtime directory: "kalvoran" in $XDG_RUNTIME_DIR, or
// /tmp/kalvoran-<uid> where that is unset (CI runs as root without a login
// session). Created with mode 0700 when missing. Empty, with the reason in
// *error, when it cannot be made private (see EnsurePrivateDir).
std::string RuntimeDir(std::string* error = nullptr);

// Makes sure path is a directory of our own (not a symbolic link, owned by the
// effective user) that nobody else can enter: created with mode 0700 when
// missing; an existing one with a more open mode is refused, never changed.
bool EnsurePrivateDir(const std::string& path, std::string* error = nullptr);

} // namespace kalvoran::platform
