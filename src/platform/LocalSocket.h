#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace kalvoran::platform {

// Small helpers around Unix-domain stream sockets, all non-blocking.

// Connects to the socket at path; -1 when nobody listens there.
int ConnectLocal(const std::string& path);
// Binds and listens at path (which must not exist), mode 0600; -1 on failure.
int ListenLocal(const std::string& path, std::string* error);
// Whether the peer of a connected socket runs as our own effective user.
bool PeerIsSameUser(int fd);
// Writes everything within timeoutMs; false on error, hang-up or time-out.
bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t size, int timeoutMs);

} // namespace kalvoran::platform
