#include "platform/SerialDevice.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/AtomicFileWriter.h"
#include "platform/RuntimeDir.h"

namespace kalvoran::platform {

namespace {

constexpr int kWriteTimeoutMs = 1000;
constexpr int kDrainMs = 200;
constexpr int kFifoMs = 20;
// A device server on the LAN answers at once or not at all; the operation
// dialog must not hang longer than this on one that is switched off.
constexpr int kConnectTimeoutMs = 3000;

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

// The lock file that makes one address a device of one user at a time.
std::string LockFileOf(const std::string& host, const std::string& port) {
    const std::string dir = RuntimeDir();
    if (dir.empty())
        return {};
    std::string name = "tcp-";
    for (char c : host)
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') ? c : '_';
    return dir + "/" + name + "-" + port + ".lock";
}

// Waits for a non-blocking connect; 0 or the errno of its failure.
int AwaitConnect(int fd) {
    pollfd p{fd, POLLOUT, 0};
    int r;
    do {
        r = ::poll(&p, 1, kConnectTimeoutMs);
    } while (r < 0 && errno == EINTR);
    if (r == 0)
        return ETIMEDOUT;
    if (r < 0)
        return errno;
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
        return errno;
    return err;
}

// The refused text as a message may show it: control characters (an escape
// sequence, a line break) would act on the terminal or the log.
std::string Shown(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

} // namespace

bool IsTcpAddress(const std::string& path) {
    static const char kScheme[] = "tcp://";
    if (path.size() < sizeof kScheme - 1)
        return false;
    for (std::size_t i = 0; i + 1 < sizeof kScheme; ++i)
        if (std::tolower(static_cast<unsigned char>(path[i])) != kScheme[i])
            return false;
    return true;
}

bool ParseTcpAddress(const std::string& text, std::string& host, std::string& port) {
    if (!IsTcpAddress(text))
        return false;
    std::string rest = text.substr(6);
    if (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    std::string h;
    std::string::size_type colon;
    if (!rest.empty() && rest[0] == '[') {
        const auto close = rest.find(']');
        if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != ':')
            return false;
        h = rest.substr(1, close - 1);
        colon = close + 1;
    } else {
        colon = rest.rfind(':');
        if (colon == std::string::npos)
            return false;
        h = rest.substr(0, colon);
        if (h.find(':') != std::string::npos)
            return false; // an IPv6 address needs its brackets
    }
    const std::string p = rest.substr(colon + 1);
    if (h.empty() || p.empty() || p.size() > 5)
        return false;
    // Only what a host name or an address is made of: a control character or
    // a byte above 0x7F would otherwise travel into every message naming it.
    const bool bracketed = rest[0] == '[';
    for (const char c : h) {
        const bool nameChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                              c == '-' || c == '.' || c == '_';
        if (!nameChar && !(bracketed && (c == ':' || c == '%')))
            return false;
    }
    for (char c : p)
        if (c < '0' || c > '9')
            return false;
    const long number = std::strtol(p.c_str(), nullptr, 10);
    if (number < 1 || number > 65535)
        return false;
    host = h;
    port = std::to_string(number);
    return true;
}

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
    error_ = std::string(what) + ": " + SystemReason(errno);
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    return false;
}

bool SerialDevice::FailWith(std::string text) {
    error_ = std::move(text);
    Close();
    return false;
}

bool SerialDevice::Open(const std::string& path, int baudIndex) {
    Close();
    error_.clear();
    if (!BaudIndexValid(baudIndex)) {
        errno = EINVAL;
        return Fail("baud");
    }
    if (IsTcpAddress(path))
        return OpenTcp(path);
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

// The line settings (baud rate, 8N1, flow control) are the device server's;
// the link's timing is the same as on a local port.
bool SerialDevice::OpenTcp(const std::string& path) {
    std::string host, port;
    if (!ParseTcpAddress(path, host, port))
        return FailWith("Die Adresse \"" + Shown(path) +
                        "\" ist ung\xFCltig (erwartet: tcp://RECHNER:PORT).");
    const std::string where = host + ":" + port;
    const std::string lockPath = LockFileOf(host, port);
    if (!lockPath.empty()) {
        lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(lockFd_);
            lockFd_ = -1;
            if (busy)
                return FailWith("Die Schnittstelle " + path +
                                " wird bereits von einem anderen Programm benutzt.");
        }
    }

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // No AI_ADDRCONFIG: it refuses "::1" on a host without a global IPv6
    // address, which would read as an unknown host.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int gai = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
    if (gai != 0) {
        if (gai == EAI_NONAME || gai == EAI_FAIL || gai == EAI_NODATA
#ifdef EAI_ADDRFAMILY
            || gai == EAI_ADDRFAMILY
#endif
        )
            return FailWith("Der Rechner \"" + host +
                            "\" ist nicht bekannt (der Name l\xE4sst sich nicht aufl\xF6sen).");
        if (gai == EAI_AGAIN)
            return FailWith("Der Name \"" + host +
                            "\" l\xE4sst sich zurzeit nicht aufl\xF6sen (Namensdienst nicht erreichbar).");
        return FailWith("Der Rechner \"" + host +
                        "\" l\xE4sst sich nicht aufl\xF6sen: " + ::gai_strerror(gai));
    }
    int lastError = ECONNREFUSED;
    for (addrinfo* a = found; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        int err = 0;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0)
            err = errno == EINPROGRESS ? AwaitConnect(fd) : errno;
        if (err == 0) {
            fd_ = fd;
            break;
        }
        ::close(fd);
        lastError = err;
    }
    ::freeaddrinfo(found);
    if (fd_ < 0) {
        if (lastError == ECONNREFUSED)
            return FailWith("Die Verbindung zu " + where + " wurde abgewiesen (kein Dienst an diesem Port).");
        if (lastError == ETIMEDOUT)
            return FailWith("Der Rechner " + where + " antwortet nicht.");
        if (lastError == ENETUNREACH || lastError == EHOSTUNREACH)
            return FailWith("Der Rechner " + where + " ist nicht erreichbar.");
        return FailWith("Keine Verbindung zu " + where + ": " + SystemReason(lastError));
    }
    const int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(fd_, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    socket_ = true;
    adopted_ = false;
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
        error_ = std::string("DTR: ") + SystemReason(errno);
}

void SerialDevice::Close() {
    if (fd_ >= 0) {
        if (!adopted_ && !socket_) {
            // What was written last (often the acknowledgement of the last
            // frame received) leaves before the queues are cleared; otherwise
            // the exchange repeats that frame into the next connection. The
            // driver's queue first (bounded: a line held by CTS never drains),
            // then the time a 16-byte transmit FIFO takes at 9600 baud, which
            // the queue count does not include (a pseudo-terminal, too, hands
            // its bytes on a moment later).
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
    }
    socket_ = false;
    written_ = false;
    stalled_ = false;
    if (lockFd_ >= 0) {
        ::close(lockFd_); // releases the address's flock
        lockFd_ = -1;
    }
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
    // A far side that took nothing for a whole time-out gets no further
    // waits until it takes a byte again: a device that floods the line and
    // reads nothing would otherwise hold the loop a second for each byte the
    // link answers, and no timer could fire in time.
    const auto deadline = Clock::now() + std::chrono::milliseconds(stalled_ ? 0 : kWriteTimeoutMs);
    while (size > 0) {
        // A socket whose far end has gone must not raise SIGPIPE: the link
        // notices the silence and reports the loss.
        const ssize_t n = socket_ ? ::send(fd_, bytes, size, MSG_NOSIGNAL) : ::write(fd_, bytes, size);
        if (n > 0) {
            written_ = true;
            stalled_ = false;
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
        if (left <= 0) {
            stalled_ = true;
            return false;
        }
        pollfd p{fd_, POLLOUT, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready == 0)
            stalled_ = true;
        if (ready <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return false;
    }
    return true;
}

} // namespace kalvoran::platform
