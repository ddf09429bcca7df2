#include "pbx/link/ui/QtEventHost.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <fcntl.h>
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
    SpinUntil([] { return false; }, 80);
    EXPECT_THAT(fired, ElementsAre(2, 1));
}

TEST(QtEventHostTest, SerialLinkAnswersAFarSideOnAPseudoTerminal) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    QtEventHost host;
    platform::DeviceSerialPort port(host, [&](const std::string&) { return pty.slavePath; });
    std::unique_ptr<TimerHost> timers;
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
    ASSERT_TRUE(SpinUntil([&] { return ::read(pty.master, &answer, 1) == 1; }, 2000));
    EXPECT_EQ(answer, linkctl::RDY);

    pty.CloseSlave();
    pty.CloseMaster();
    EXPECT_TRUE(SpinUntil([&] { return port.HungUp(); }, 2000)) << "the hang-up reaches the port";
    EXPECT_TRUE(link.Close());
}

} // namespace
} // namespace kalvoran
