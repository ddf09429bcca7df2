#pragma once

#include <string>

namespace kalvoran::pbxsim {

// The exchange's V.24 port behind a serial device server: a TCP port on the
// loopback interface that takes one connection at a time. A second caller
// while one is connected is hung up at once, as device servers do; when the
// program closes its connection the port waits for the next one, and the
// exchange keeps its state in between, as on a pseudo-terminal.
class TcpLine {
public:
    TcpLine() = default;
    ~TcpLine();
    TcpLine(const TcpLine&) = delete;
    TcpLine& operator=(const TcpLine&) = delete;

    // port 0 takes a free one.
    bool Listen(int port, std::string& error);
    // "tcp://127.0.0.1:PORT", what the program is given as its device.
    std::string Address() const;
    int ListenFd() const { return listen_; }
    // The connected program, or -1.
    int ClientFd() const { return client_; }
    // Takes a waiting connection (or hangs it up when one is connected).
    void Accept();
    // The program hung up.
    void Drop();

private:
    int listen_ = -1;
    int client_ = -1;
    int port_ = 0;
};

} // namespace kalvoran::pbxsim
