/*
 * Runs the event host on a real Qt event loop, first its timers alone, then a serial link over a
 * pseudo-terminal and over a local TCP connection. The test plays the far side on the same thread,
 * so nothing is answered unless events are processed between its reads. Both link tests send REQ,
 * expect RDY and then close the far end to see the hang-up arrive.
 */
#include "pbx/link/ui/QtEventHost.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pbx/link/SerialLink.h"
#include "platform/DeviceSerialPort.h"
#include "support/PtyPair.h"
#include "support/RecordingTarget.h"

namespace kalvoran {
namespace {

using ::testing::ElementsAre;

// Checks the condition before the time, so it is tested at least once and once more after the last
// round of events. processEvents returns when nothing is pending, so this polls rather than
// sleeps.
bool SpinUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (done())
            return true;
        if (clock.elapsed() >= ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

TEST(QtEventHostTest, TimersFireOnceInDueOrderAndStoppedOnesNever) {
    QtEventHost host;
    std::vector<int> fired;
    auto timers = host.CreateTimers([&](int id) { fired.push_back(id); });
    timers->StartTimer(1, 60);
    timers->StartTimer(2, 20);
    timers->StartTimer(3, 10);
    timers->StopTimer(3);
    timers->StartTimer(2, 30); // restarted
    SpinUntil([&] { return fired.size() >= 2; }, 2000);
    // Never true, so it runs the full 80 ms: a timer that repeats, or the stopped one, would add
    // an id.
    SpinUntil([] { return false; }, 80);
    EXPECT_THAT(fired, ElementsAre(2, 1));
}

TEST(QtEventHostTest, SerialLinkAnswersAFarSideOnAPseudoTerminal) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    QtEventHost host;
    platform::DeviceSerialPort port(host, [&](const std::string&) { return pty.slavePath; });
    std::unique_ptr<TimerHost> timers;
    // The link needs the timers and their callback needs the link, so the callback goes through a
    // pointer set once the link exists. No timer may fire before that.
    SerialLink* linkPtr = nullptr;
    timers = host.CreateTimers([&](int id) { linkPtr->OnTimer(id); });
    SerialLink link(port, *timers);
    linkPtr = &link;
    test::RecordingTarget target;
    ASSERT_TRUE(link.Open(&target, 1, 2));

    ::fcntl(pty.master, F_SETFL, O_NONBLOCK);
    const std::uint8_t req = linkctl::REQ;
    ASSERT_EQ(::write(pty.master, &req, 1), 1);
    std::uint8_t answer = 0;
    // The descriptor was made non-blocking because a blocking read would stop this thread, and
    // with it the event loop that has to produce the answer.
    ASSERT_TRUE(SpinUntil([&] { return ::read(pty.master, &answer, 1) == 1; }, 2000));
    EXPECT_EQ(answer, linkctl::RDY);

    pty.CloseSlave();
    pty.CloseMaster();
    EXPECT_TRUE(SpinUntil([&] { return port.HungUp(); }, 2000)) << "the hang-up reaches the port";
    EXPECT_TRUE(link.Close());
}

// The window's event loop with the exchange behind a serial device server.
TEST(QtEventHostTest, SerialLinkOverTheNetwork) {
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The port in the address is 0, so the system picks a free one; getsockname then reads it back
    // for the address string.
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(server, 1), 0);
    ::getsockname(server, reinterpret_cast<sockaddr*>(&a), &len);
    const std::string address = "tcp://127.0.0.1:" + std::to_string(ntohs(a.sin_port));

    QtEventHost host;
    platform::DeviceSerialPort port(host, [&](const std::string&) { return address; });
    std::unique_ptr<TimerHost> timers;
    SerialLink* linkPtr = nullptr;
    timers = host.CreateTimers([&](int id) { linkPtr->OnTimer(id); });
    SerialLink link(port, *timers);
    linkPtr = &link;
    test::RecordingTarget target;
    ASSERT_TRUE(link.Open(&target, 1, 2)) << port.Error();
    // Open can connect before this call because the listening socket queues the connection, so one
    // thread is enough for both ends.
    const int peer = ::accept(server, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    ::fcntl(peer, F_SETFL, O_NONBLOCK);
    const std::uint8_t req = linkctl::REQ;
    ASSERT_EQ(::write(peer, &req, 1), 1);
    std::uint8_t answer = 0;
    ASSERT_TRUE(SpinUntil([&] { return ::read(peer, &answer, 1) == 1; }, 2000));
    EXPECT_EQ(answer, linkctl::RDY);

    ::close(peer);
    EXPECT_TRUE(SpinUntil([&] { return port.HungUp(); }, 2000)) << "the server's closing reaches the port";
    EXPECT_TRUE(link.Close());
    ::close(server);
}

} // namespace
} // namespace kalvoran
