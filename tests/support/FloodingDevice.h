#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "pbx/link/LinkCodec.h"

namespace kalvoran::test {

// What a device that never stops sending sends: noise, a frame that never
// ends, frames far longer than any message, or a stalled frame held open
// with WAIT bytes for ever.
enum class Flood { RandomBytes, EndlessDataRun, HugeFrames, WaitBytes };

inline const char* FloodName(Flood f) {
    switch (f) {
    case Flood::RandomBytes:
        return "random bytes";
    case Flood::EndlessDataRun:
        return "endless data run";
    case Flood::HugeFrames:
        return "100 kB frames";
    case Flood::WaitBytes:
        return "WAIT bytes";
    }
    return "";
}

// The next piece of the endless stream; `first` for the start of it.
inline std::vector<std::uint8_t> FloodPiece(Flood f, bool first, std::mt19937& random) {
    using namespace linkctl;
    std::vector<std::uint8_t> piece;
    switch (f) {
    case Flood::RandomBytes:
        piece.resize(16 * 1024);
        for (auto& b : piece)
            b = static_cast<std::uint8_t>(random());
        break;
    case Flood::EndlessDataRun:
        if (first)
            piece.push_back(REQ);
        piece.resize(piece.size() + 16 * 1024, 0x41);
        break;
    case Flood::HugeFrames:
        piece.push_back(REQ);
        piece.resize(1 + 100 * 1024, 0x42);
        piece.push_back(END);
        break;
    case Flood::WaitBytes:
        if (first)
            piece.push_back(REQ);
        piece.resize(piece.size() + 16 * 1024, WAIT);
        break;
    }
    return piece;
}

// A serial device server on the loopback network whose V.24 port floods:
// every connection gets the stream as fast as the program takes it, and
// nothing the program sends is ever read. It stops sending when the program
// closes the connection.
class FloodingDevice {
public:
    explicit FloodingDevice(Flood flood) : flood_(flood) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 4);
        socklen_t size = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &size);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~FloodingDevice() {
        stop_ = true;
        thread_.join();
        ::close(listen_);
    }
    FloodingDevice(const FloodingDevice&) = delete;
    FloodingDevice& operator=(const FloodingDevice&) = delete;

    std::string Address() const { return "tcp://127.0.0.1:" + std::to_string(port_); }
    // Bytes sent so far over every connection.
    std::uint64_t Sent() const { return sent_; }

private:
    void Serve() {
        std::mt19937 random(7);
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0)
                continue;
            bool first = true;
            std::vector<std::uint8_t> piece;
            std::size_t at = 0;
            while (!stop_) {
                if (at == piece.size()) {
                    piece = FloodPiece(flood_, first, random);
                    first = false;
                    at = 0;
                }
                const ssize_t n = ::send(fd, piece.data() + at, piece.size() - at, MSG_NOSIGNAL);
                if (n > 0) {
                    at += static_cast<std::size_t>(n);
                    sent_ += static_cast<std::uint64_t>(n);
                    continue;
                }
                if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    break; // the program closed the connection
                // The program's receive queue is full; see whether it hung up.
                pollfd w{fd, POLLOUT, 0};
                ::poll(&w, 1, 20);
                if (w.revents & (POLLERR | POLLHUP))
                    break;
            }
            ::close(fd);
        }
    }

    Flood flood_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> sent_{0};
    std::thread thread_;
};

} // namespace kalvoran::test
