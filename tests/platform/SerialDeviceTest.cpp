#include "platform/SerialDevice.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "support/PtyPair.h"

namespace kalvoran::platform {
namespace {

TEST(ComDevicePathTest, SectionComMapsThePortOtherwiseTtyS) {
    const std::map<std::string, std::string> com = {{"COM2", "/dev/ttyUSB0"}};
    // An empty string means "not mapped", which sends the port to its ttyS default.
    const ComLookup lookup = [&](const std::string& key) {
        auto it = com.find(key);
        return it == com.end() ? std::string() : it->second;
    };
    EXPECT_EQ(ComDevicePath(2, lookup), "/dev/ttyUSB0");
    EXPECT_EQ(ComDevicePath(1, lookup), "/dev/ttyS0");
    // No lookup at all: port 4 becomes ttyS3, as Linux counts from 0.
    EXPECT_EQ(ComDevicePath(4, {}), "/dev/ttyS3");
}

TEST(SerialDeviceTest, OpensAPseudoTerminalRaw8N1WithFlowControl) {
    const struct {
        int index;
        speed_t speed;
    } cases[] = {{0, B2400}, {1, B4800}, {2, B9600}};
    for (const auto& c : cases) {
        // A new pair for each speed, so that no setting is left over from the case before.
        test::PtyPair pty;
        ASSERT_TRUE(pty.Ok());
        SerialDevice device;
        ASSERT_TRUE(device.Open(pty.slavePath, c.index)) << device.Error();
        termios tio{};
        ASSERT_EQ(::tcgetattr(device.Fd(), &tio), 0);
        // CSIZE masks the whole width field, so it is compared with CS8 rather than tested as a
        // flag.
        EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_FALSE(tio.c_cflag & PARENB);
        EXPECT_FALSE(tio.c_cflag & CSTOPB);
        EXPECT_TRUE(tio.c_cflag & CRTSCTS);
        // Software flow control must be off: it would swallow 0x11 and 0x13, which are ordinary
        // data here.
        EXPECT_FALSE(tio.c_iflag & (IXON | IXOFF));
        // Line mode would hold bytes back until a line end, and echo would send them back to the
        // exchange.
        EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO));
        EXPECT_EQ(::cfgetospeed(&tio), c.speed) << c.index;
    }
}

TEST(SerialDeviceTest, BytesPassUnchangedBothWays) {
    test::PtyPair pty;
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.slavePath, 2));
    // Values a terminal in its usual mode would alter or act on: line ends, XON and XOFF, and the
    // interrupt character 0x03.
    const std::uint8_t out[] = {0x0A, 0x0D, 0x11, 0x13, 0x03, 0xFF, 0xE0};
    ASSERT_TRUE(device.Write(out, sizeof out));
    std::uint8_t got[16] = {};
    ASSERT_EQ(::read(pty.master, got, sizeof got), static_cast<ssize_t>(sizeof out));
    EXPECT_EQ(0, std::memcmp(got, out, sizeof out));
    ASSERT_EQ(::write(pty.master, out, sizeof out), static_cast<ssize_t>(sizeof out));
    ::usleep(20000);
    const auto r = device.Read(got, sizeof got);
    EXPECT_EQ(r.size, sizeof out);
    EXPECT_FALSE(r.hangup);
}

TEST(SerialDeviceTest, WhatWasWrittenLastLeavesBeforeClosing) {
    // The acknowledgement of the last frame is written just before the port
    // closes; lost, the exchange repeats that frame into the next connection.
    for (int run = 0; run < 20; ++run) {
        // Whether a byte is lost on closing is a matter of timing, hence many runs, each on a new
        // pair.
        test::PtyPair pty;
        SerialDevice device;
        ASSERT_TRUE(device.Open(pty.slavePath, 2));
        const std::uint8_t ack[] = {0x06};
        ASSERT_TRUE(device.Write(ack, sizeof ack));
        device.Close();
        // Waiting with a limit makes a lost byte fail the test; the read alone would block.
        pollfd far{pty.master, POLLIN, 0};
        ASSERT_EQ(::poll(&far, 1, 500), 1) << "run " << run << ": the byte never left";
        std::uint8_t got[4] = {};
        ASSERT_EQ(::read(pty.master, got, sizeof got), 1) << "run " << run;
        EXPECT_EQ(got[0], 0x06);
    }
}

TEST(SerialDeviceTest, SecondOpenOfTheSameDeviceFails) {
    test::PtyPair pty;
    SerialDevice first;
    SerialDevice second;
    ASSERT_TRUE(first.Open(pty.slavePath, 2));
    // The refusal holds within one process too, and must not disturb the first device.
    EXPECT_FALSE(second.Open(pty.slavePath, 2));
    EXPECT_FALSE(second.IsOpen());
    first.Close();
    EXPECT_TRUE(second.Open(pty.slavePath, 2)) << "free again after Close";
}

TEST(SerialDeviceTest, FailedOpenLeavesNothingOpen) {
    SerialDevice device;
    EXPECT_FALSE(device.Open("/nonexistent/ttyS9", 2));
    EXPECT_FALSE(device.IsOpen());
    // The reason is shown to the user: German, as every text of the program.
    EXPECT_EQ(device.Error(), "/nonexistent/ttyS9: Datei oder Verzeichnis nicht gefunden");
    test::PtyPair pty;
    // Valid indices are 0 to 2.
    EXPECT_FALSE(device.Open(pty.slavePath, 3)) << "no such baud index";
    EXPECT_FALSE(device.IsOpen());
    // This one can be opened, and only the query of its terminal settings fails; the descriptor
    // must be closed again on that path.
    EXPECT_FALSE(device.Open("/dev/null", 2)) << "not a terminal";
    EXPECT_FALSE(device.IsOpen());
    // The text is Latin-1: \xE4 is a single byte, not UTF-8.
    EXPECT_EQ(device.Error(), "tcgetattr: Das Ger\xE4t ist keine serielle Schnittstelle");
}

TEST(SerialDeviceTest, FarSideClosingIsReportedAsHangup) {
    test::PtyPair pty;
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.slavePath, 2));
    // The pair's own slave end goes first, leaving the device as its only user; closing the master
    // then hangs the terminal up.
    pty.CloseSlave();
    pty.CloseMaster();
    std::uint8_t buffer[8];
    const auto r = device.Read(buffer, sizeof buffer);
    EXPECT_EQ(r.size, 0u);
    EXPECT_TRUE(r.hangup);
}

TEST(TcpAddressTest, AcceptsHostAndPortOnly) {
    // An IPv6 address needs brackets, since in fe80::1:4001 the port could not be told from the
    // address. Ports run from 1 to 65535 and lose leading zeros, 04001 becoming 4001. A % is
    // accepted only inside brackets, where it names the interface.
    const struct {
        const char* text;
        const char* host; // nullptr: refused
        const char* port;
    } cases[] = {
        {"tcp://192.168.1.20:4001", "192.168.1.20", "4001"},
        {"tcp://moxa-buero:950", "moxa-buero", "950"},
        {"tcp://[fe80::1]:4001", "fe80::1", "4001"},
        {"tcp://moxa:04001/", "moxa", "4001"},
        {"TCP://Moxa:4001", "Moxa", "4001"},
        {"tcp://fe80::1:4001", nullptr, nullptr},
        {"tcp://moxa", nullptr, nullptr},
        {"tcp://:4001", nullptr, nullptr},
        {"tcp://moxa:0", nullptr, nullptr},
        {"tcp://moxa:65536", nullptr, nullptr},
        {"tcp://moxa:40x1", nullptr, nullptr},
        {"tcp://mo xa:4001", nullptr, nullptr},
        {"tcp://[fe80::1%eth0]:4001", "fe80::1%eth0", "4001"},
        {"tcp://moxa_2.buero:4001", "moxa_2.buero", "4001"},
        {"tcp://mo\x1b[2Jxa:4001", nullptr, nullptr},
        {"tcp://mo\nxa:4001", nullptr, nullptr},
        {"tcp://m\xFCnchen:4001", nullptr, nullptr},
        {"tcp://[fe80::1\x7f]:4001", nullptr, nullptr},
        {"tcp://mo/xa:4001", nullptr, nullptr},
        {"tcp://mo%xa:4001", nullptr, nullptr},
        {"/dev/ttyS0", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        std::string host, port;
        // Parsing must succeed exactly where a host is given; host and port are compared only
        // then.
        EXPECT_EQ(ParseTcpAddress(c.text, host, port), c.host != nullptr) << c.text;
        if (c.host) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
    // The refusal names the address without its control characters.
    SerialDevice device;
    EXPECT_FALSE(device.Open("tcp://mo\x1b[2J\nxa:4001", 2));
    // Escape and line feed each turn into one question mark, while the printable [2J stays.
    EXPECT_NE(device.Error().find("tcp://mo?[2J?xa:4001"), std::string::npos) << device.Error();
}

// A device server's port on the loopback interface.
class Listener {
public:
    // The port is left 0, so the system picks a free one, and getsockname tells which. Since
    // listen queues connections, a device can open before Accept is called on the same thread.
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Listener() { ::close(fd_); }
    std::string Address() const { return "tcp://127.0.0.1:" + std::to_string(port_); }
    int Port() const { return port_; }
    int Accept() { return ::accept(fd_, nullptr, nullptr); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A closed connection counts as readable as well, which the hang-up test relies on.
bool WaitReadable(const SerialDevice& device) {
    pollfd p{device.Fd(), POLLIN, 0};
    return ::poll(&p, 1, 2000) == 1;
}

TEST(SerialDeviceTcpTest, RawBytesBothWaysAndExclusiveUse) {
    Listener server;
    SerialDevice device;
    ASSERT_TRUE(device.Open(server.Address(), 0)) << device.Error();
    const int peer = server.Accept();
    ASSERT_GE(peer, 0);
    // Telnet's IAC (0xFF) and the link's control bytes pass untouched.
    const std::uint8_t out[] = {0xE2, 0xFF, 0x0D, 0x0A, 0x00, 0xE8};
    ASSERT_TRUE(device.Write(out, sizeof out));
    std::uint8_t got[16] = {};
    ASSERT_EQ(::read(peer, got, sizeof got), static_cast<ssize_t>(sizeof out));
    EXPECT_EQ(0, std::memcmp(got, out, sizeof out));
    ASSERT_EQ(::write(peer, out, sizeof out), static_cast<ssize_t>(sizeof out));
    ASSERT_TRUE(WaitReadable(device));
    const auto r = device.Read(got, sizeof got);
    EXPECT_EQ(r.size, sizeof out);
    EXPECT_FALSE(r.hangup);

    SerialDevice second;
    // The listener's queue would still take a connection, so the refusal comes from the device's
    // own side.
    EXPECT_FALSE(second.Open(server.Address(), 2));
    EXPECT_FALSE(second.IsOpen());
    EXPECT_NE(second.Error().find("bereits von einem anderen Programm benutzt"), std::string::npos)
        << second.Error();
    device.Close();
    ::close(peer);
    // Nobody accepts this connection; waiting in the listener's queue is enough for Open.
    EXPECT_TRUE(second.Open(server.Address(), 2)) << "free again after Close: " << second.Error();
}

TEST(SerialDeviceTcpTest, ServerClosingIsAHangupAndWritingDoesNotKill) {
    Listener server;
    SerialDevice device;
    ASSERT_TRUE(device.Open(server.Address(), 2)) << device.Error();
    ::close(server.Accept());
    ASSERT_TRUE(WaitReadable(device));
    std::uint8_t buffer[8];
    const auto r = device.Read(buffer, sizeof buffer);
    EXPECT_EQ(r.size, 0u);
    EXPECT_TRUE(r.hangup);
    // The first write after the reset may still be taken; a later one fails,
    // without the SIGPIPE that would end the program.
    const std::uint8_t test = 0xE6;
    bool failed = false;
    // Up to 20 writes, 10 ms apart, give the reset time to arrive.
    for (int i = 0; i < 20 && !failed; ++i) {
        failed = !device.Write(&test, 1);
        ::usleep(10000);
    }
    EXPECT_TRUE(failed);
}

TEST(SerialDeviceTcpTest, FailuresSayWhyInGerman) {
    int freePort;
    {
        // Takes a free port and gives it up at the end of the block, so that nobody listens there.
        Listener gone;
        freePort = gone.Port();
    }
    const struct {
        std::string address;
        const char* says;
    } cases[] = {
        {"tcp://127.0.0.1:" + std::to_string(freePort), "wurde abgewiesen"},
        {"tcp://kein-rechner.invalid:4001", "ist nicht bekannt"},
        {"tcp://127.0.0.1", "ung\xFCltig"},
    };
    // The cases fail at different stages: connecting, looking up the name (.invalid is reserved
    // and does not resolve), and parsing, as the last has no port.
    for (const auto& c : cases) {
        SerialDevice device;
        EXPECT_FALSE(device.Open(c.address, 2)) << c.address;
        EXPECT_FALSE(device.IsOpen());
        EXPECT_NE(device.Error().find(c.says), std::string::npos) << c.address << ": " << device.Error();
    }
}

} // namespace
} // namespace kalvoran::platform
