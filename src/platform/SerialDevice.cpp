#include "platform/SerialDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace kalvoran::platform {

namespace {

constexpr int kWriteTimeoutMs = 1000;
constexpr int kDrainMs = 200;
constexpr int kFifoMs = 20;

speed_t SpeedOf(int baudIndex) {
    switch (baudIndex) {
    case 0:
        return B2400;
    case 1:
        return B4800;
    default:
        return B9600;
    }
}

// Modem-line ioctls are refused by pseudo-terminals and some adapters.
bool Tolerated(int err) {
    return err == ENOTTY || err == EINVAL || err == ENOTSUP;
}

} // namespace

std::string ComDevicePath(int portNumber, const ComLookup& lookup) {
    const std::string key = "COM" + std::to_string(portNumber);
    if (lookup) {
        const std::string mapped = lookup(key);
        if (!mapped.empty())
            return mapped;
    }
    return "/dev/ttyS" + std::to_string(portNumber - 1);
}

SerialDevice::~SerialDevice() {
    Close();
}

bool SerialDevice::Fail(const char* what) {
    error_ = std::string(what) + ": " + std::strerror(errno);
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    return false;
}

bool SerialDevice::Open(const std::string& path, int baudIndex) {
    Close();
    error_.clear();
    if (!BaudIndexValid(baudIndex)) {
        errno = EINVAL;
        return Fail("baud");
    }
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return Fail(path.c_str());
    if (::ioctl(fd_, TIOCEXCL) != 0 && !Tolerated(errno))
        return Fail("TIOCEXCL");
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0)
        return Fail("flock");

    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0)
        return Fail("tcgetattr");
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
    // CTS holds our output (RTS in handshake mode); DCD and DSR are ignored.
    tio.c_cflag |= CS8 | CREAD | CLOCAL | HUPCL | CRTSCTS;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    tio.c_iflag |= INPCK;
    // VMIN 1 with O_NONBLOCK: an empty line reads as EAGAIN, so a read of 0
    // bytes means the far side is gone (with VMIN 0 both would read as 0).
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, SpeedOf(baudIndex));
    ::cfsetospeed(&tio, SpeedOf(baudIndex));
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0)
        return Fail("tcsetattr");
    ::tcflush(fd_, TCIOFLUSH);
    SetDtr(true);
    adopted_ = false;
    written_ = false;
    return true;
}

bool SerialDevice::Adopt(int fd) {
    Close();
    error_.clear();
    fd_ = fd;
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) != 0)
        return Fail("fcntl");
    adopted_ = true;
    return true;
}

void SerialDevice::SetDtr(bool on) {
    int bits = TIOCM_DTR;
    if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) != 0 && !Tolerated(errno))
        error_ = std::string("DTR: ") + std::strerror(errno);
}

void SerialDevice::Close() {
    if (fd_ < 0)
        return;
    if (!adopted_) {
        // What was written last (often the acknowledgement of the last frame
        // received) leaves before the queues are cleared; otherwise the
        // exchange repeats that frame into the next connection. The driver's
        // queue first (bounded: a line held by CTS never drains), then the
        // time a 16-byte transmit FIFO takes at 9600 baud, which the queue
        // count does not include (a pseudo-terminal, too, hands its bytes on
        // a moment later).
        if (written_) {
            for (int waited = 0; waited < kDrainMs; waited += 5) {
                int queued = 0;
                if (::ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued <= 0)
                    break;
                ::usleep(5000);
            }
            ::usleep(kFifoMs * 1000);
        }
        SetDtr(false);
        ::tcflush(fd_, TCIOFLUSH);
        ::flock(fd_, LOCK_UN);
    }
    ::close(fd_);
    fd_ = -1;
    written_ = false;
}

SerialDevice::ReadResult SerialDevice::Read(std::uint8_t* buffer, std::size_t max) {
    ReadResult result;
    if (fd_ < 0)
        return result;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, max);
        if (n > 0) {
            result.size = static_cast<std::size_t>(n);
            return result;
        }
        if (n == 0) {
            result.hangup = true;
            return result;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            result.hangup = true; // EIO once the far side of a pty has closed
        return result;
    }
}

bool SerialDevice::Write(const std::uint8_t* bytes, std::size_t size) {
    if (fd_ < 0)
        return false;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWriteTimeoutMs);
    while (size > 0) {
        const ssize_t n = ::write(fd_, bytes, size);
        if (n > 0) {
            written_ = true;
            bytes += n;
            size -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd_, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return false;
    }
    return true;
}

} // namespace kalvoran::platform
