/*
 * Offers the simulated line on a loopback TCP port and holds at most one client. Listen must
 * succeed first; the owner then polls both descriptors, calls Accept when the listening one is
 * readable and Drop when the client is gone.
 */
#include "pbxsim/TcpLine.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kalvoran::pbxsim {

TcpLine::~TcpLine() {
    Drop();
    if (listen_ >= 0)
        ::close(listen_);
}

bool TcpLine::Listen(int port, std::string& error) {
    // Kept in listen_ even if a later step fails; the destructor closes it.
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_ < 0) {
        error = std::string("TCP-Socket nicht verfuegbar: ") + std::strerror(errno);
        return false;
    }
    // Lets a restarted simulator bind the same port while old connections still linger in
    // TIME_WAIT.
    const int on = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // never reachable from the network
    socklen_t len = sizeof a;
    // getsockname overwrites a with the bound address, which is how port 0 turns into the real
    // number that Address prints.
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 4) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        error = "TCP-Port " + std::to_string(port) + " nicht verfuegbar: " + std::strerror(errno);
        return false;
    }
    port_ = ntohs(a.sin_port);
    return true;
}

std::string TcpLine::Address() const {
    return "tcp://127.0.0.1:" + std::to_string(port_);
}

void TcpLine::Accept() {
    // Accepting before refusing takes the extra caller out of the queue; left there, it would keep
    // the listening socket readable and the poll loop busy. The socket is blocking, so call this
    // only when poll reports a caller.
    const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    if (client_ >= 0) {
        ::close(fd);
        return;
    }
    // Sends short frames at once instead of holding them back until earlier bytes are
    // acknowledged.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    client_ = fd;
}

void TcpLine::Drop() {
    if (client_ >= 0)
        ::close(client_);
    // Makes a second call harmless and lets Accept take the next caller.
    client_ = -1;
}

} // namespace kalvoran::pbxsim
