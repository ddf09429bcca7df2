/*
 * Opens, accepts and fills Unix-domain stream sockets named by a file path. Both ends build their
 * address with MakeAddress and hand the caller a non-blocking descriptor to close. WriteAll hides
 * that non-blocking mode from the sender by waiting for room until a deadline.
 */
#include "platform/LocalSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace kalvoran::platform {

namespace {

// False when the path and its terminating zero don't fit: a 108-byte sun_path takes at most 107
// characters.
bool MakeAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

int ConnectLocal(const std::string& path) {
    sockaddr_un addr{};
    if (!MakeAddress(path, addr))
        return -1;
    // Created blocking, so connect finishes or fails in one call; O_NONBLOCK follows once
    // connected.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

int ListenLocal(const std::string& path, std::string* error) {
    sockaddr_un addr{};
    if (!MakeAddress(path, addr)) {
        if (error)
            *error = "Pfad zu lang: " + path;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // The mode is set before listen, because peers can't connect until the socket listens.
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 8) != 0) {
        if (error)
            *error = path + ": " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

bool PeerIsSameUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    // The kernel supplies the peer's credentials, not the peer itself; a failed query counts as a
    // different user.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::geteuid();
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t size, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    // One deadline for the whole buffer: partial progress doesn't extend it.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (size > 0) {
        // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that would
        // end the process.
        const ssize_t n = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (n > 0) {
            bytes += n;
            size -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        // Reached when the socket buffer is full. Time is checked only here, so data that fits at
        // once goes out even with timeoutMs 0.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd, POLLOUT, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0 || (p.revents & (POLLERR | POLLHUP)))
            return false;
    }
    return true;
}

} // namespace kalvoran::platform
