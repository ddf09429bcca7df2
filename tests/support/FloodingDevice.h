#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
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
// nothing the program sends is read from then on. It stops sending when the
// program closes the connection. With `acceptFirst` it first plays an
// exchange that accepts the connection (answering the link's handshake), so
// the flood meets an operation already under way.
class FloodingDevice {
public:
    explicit FloodingDevice(Flood flood, bool acceptFirst = false)
        : flood_(flood), acceptFirst_(acceptFirst) {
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
    // With acceptFirst: a connection was accepted before the flood began.
    bool Accepted() const { return accepted_; }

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
            if (acceptFirst_)
                accepted_ = accepted_ || Accept(fd);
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

    static void SendAll(int fd, const std::vector<std::uint8_t>& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n > 0) {
                at += static_cast<std::size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                pollfd w{fd, POLLOUT, 0};
                ::poll(&w, 1, 20);
            } else {
                return;
            }
        }
    }

    // The exchange's side up to the acceptance of the program's CtiConnect:
    // RDY to its requests, ACK to its frames, TESTACK to its tests; then the
    // acceptance, echoing the connect's random byte.
    bool Accept(int fd) {
        using namespace linkctl;
        std::vector<std::uint8_t> frame;
        bool inFrame = false, waitingReady = false;
        std::uint8_t echo = 0;
        std::uint16_t base = kChecksumBaseDefault;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!stop_ && std::chrono::steady_clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            std::uint8_t buffer[256];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                return false;
            for (ssize_t i = 0; i < n; ++i) {
                const std::uint8_t b = buffer[i];
                if (inFrame) {
                    frame.push_back(b);
                    if (b != END)
                        continue;
                    inFrame = false;
                    SendAll(fd, {ACK});
                    // Either generation's checksum: the answer takes the same.
                    auto m = DecodeFrame(frame.data(), frame.size(), kChecksumBaseDefault);
                    base = kChecksumBaseDefault;
                    if (!m) {
                        m = DecodeFrame(frame.data(), frame.size(), kChecksumBaseGen2);
                        base = kChecksumBaseGen2;
                    }
                    if (m && m->bytes[7] == 0x10 && m->bytes[8] == 0x00) {
                        echo = m->bytes[10];
                        waitingReady = true;
                        SendAll(fd, {REQ});
                    }
                } else if (b == REQ) {
                    frame.clear();
                    inFrame = true;
                    SendAll(fd, {RDY});
                } else if (b == TEST) {
                    SendAll(fd, {TESTACK});
                } else if (b == RDY && waitingReady) {
                    CtiMsg accepted;
                    const std::uint8_t reply[] = {11, 0xAA, 0xE0, 0, 0, 9, 0, 0x18, 0x00, 2, echo, 0};
                    std::copy(std::begin(reply), std::end(reply), accepted.bytes.begin());
                    SendAll(fd, EncodeFrame(accepted, base));
                    return true;
                }
            }
        }
        return false;
    }

    Flood flood_;
    bool acceptFirst_ = false;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> sent_{0};
    std::atomic<bool> accepted_{false};
    std::thread thread_;
};

} // namespace kalvoran::test
