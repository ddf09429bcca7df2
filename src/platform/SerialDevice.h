#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace kalvoran::platform {

// The value of key `COMn` in the settings section "Com", or an empty text.
using ComLookup = std::function<std::string(const std::string& key)>;

// The device of COM port n (1-4): key "COMn" of section "Com" when present
// (COM1=/dev/ttyUSB0, or COM1=tcp://HOST:PORT for a serial device server on
// the network), otherwise /dev/ttyS{n-1}.
std::string ComDevicePath(int portNumber, const ComLookup& lookup);

// "tcp://HOST:PORT" (HOST a name, an IPv4 address or an IPv6 address in
// brackets; PORT 1-65535) split into host and port. False for anything else.
bool ParseTcpAddress(const std::string& text, std::string& host, std::string& port);
bool IsTcpAddress(const std::string& path); // begins with "tcp://" (any case)

// A serial device through termios: raw 8N1, 2400/4800/9600 baud, CTS output
// flow control, DTR raised while open, opened exclusively (TIOCEXCL and an
// flock, since root ignores the first). Modem-line ioctls that a pseudo-terminal
// refuses are tolerated. Non-blocking.
//
// A path "tcp://HOST:PORT" is the V.24 port of a serial device server: the
// device is then a raw TCP connection (no telnet options), with Nagle off so
// every byte leaves as soon as the link writes it, and the same exclusive use
// through an flock on a lock file of that address in the runtime directory.
// The server's end closing the connection reads as a hang-up.
class SerialDevice {
public:
    struct ReadResult {
        std::size_t size = 0;
        bool hangup = false; // the far side closed (EOF, EIO or a hang-up)
    };

    SerialDevice() = default;
    ~SerialDevice();
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // Opens and configures path; on failure nothing stays open and Error()
    // tells why (Windows-1252 text).
    bool Open(const std::string& path, int baudIndex);
    // Takes over an open descriptor (the master side of a pseudo-terminal in
    // tests) without changing its line settings; made non-blocking.
    bool Adopt(int fd);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    const std::string& Error() const { return error_; }

    // Reads what is there, at most max bytes; never blocks.
    ReadResult Read(std::uint8_t* buffer, std::size_t max);
    // Writes everything within about a second (the flow control may hold the
    // line); false on error or time-out. After a time-out, writes wait no
    // more until the line takes a byte again.
    bool Write(const std::uint8_t* bytes, std::size_t size);

    static bool BaudIndexValid(int baudIndex) { return baudIndex >= 0 && baudIndex <= 2; }

private:
    bool Fail(const char* what);
    bool FailWith(std::string text);
    bool OpenTcp(const std::string& path);
    void SetDtr(bool on);

    int fd_ = -1;
    int lockFd_ = -1; // the address's lock file while a TCP connection is open
    bool adopted_ = false;
    bool socket_ = false;
    bool written_ = false; // since the port opened: Close lets it leave
    bool stalled_ = false; // the last write ran out of time with nothing taken
    std::string error_;
};

} // namespace kalvoran::platform
