#include "platform/DeviceSerialPort.h"

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/PollLoop.h"

namespace kalvoran::platform {
namespace {

// Takes its time over every chunk while `slow` holds, as a link that has work
// to do for each byte: the device then always has more to read.
struct CountingListener final : SerialPort::Listener {
    void OnPortBytes(const std::uint8_t*, std::size_t size) override {
        received += size;
        if (slow)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    void OnPortHangup() override { hungUp = true; }
    std::uint64_t received = 0;
    bool hungUp = false;
    bool slow = true;
};

// A device that sends faster than the port hands the bytes on: the loop's
// timers still fire while it sends, and every byte still arrives in the end.
TEST(DeviceSerialPortTest, AFloodingDeviceLeavesTheTimersFiringAndLosesNoByte) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    std::atomic<bool> stop{false}, floodOver{false};
    std::atomic<std::uint64_t> sent{0};
    // The flood ends by itself after a while, so that a port that never
    // returns to the loop fails the test instead of hanging it.
    std::thread flood([&] {
        const std::vector<std::uint8_t> piece(64 * 1024, 0x41);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!stop && std::chrono::steady_clock::now() < end) {
            const ssize_t n = ::write(pair[1], piece.data(), piece.size());
            if (n > 0)
                sent += static_cast<std::uint64_t>(n);
        }
        floodOver = true;
        ::close(pair[1]);
    });

    PollLoop loop;
    DeviceSerialPort port(loop);
    CountingListener listener;
    port.UseDescriptor(pair[0]);
    ASSERT_TRUE(port.Open(1, 2, &listener));
    bool fired = false, firedDuringFlood = false;
    auto timers = loop.CreateTimers([&](int) {
        fired = true;
        firedDuringFlood = !floodOver;
    });
    timers->StartTimer(1, 200);
    loop.RunUntil([&] { return fired; }, 60000);
    stop = true;
    listener.slow = false;
    EXPECT_TRUE(firedDuringFlood);
    EXPECT_GT(listener.received, 0u);

    // The rest is read while the flood stops and closes its end.
    loop.RunUntil([&] { return listener.hungUp; }, 60000);
    flood.join();
    EXPECT_TRUE(listener.hungUp);
    EXPECT_EQ(listener.received, sent.load());
}

// A far side that takes nothing: the write gives up after its time-out, and
// once the far side reads again the next write goes through.
TEST(DeviceSerialPortTest, WritingToAFarSideThatReadsNothingFailsThenRecovers) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    SerialDevice device;
    ASSERT_TRUE(device.Adopt(pair[0]));
    const std::vector<std::uint8_t> block(4096, 0x42);
    std::uint64_t queued = 0;
    while (device.Write(block.data(), block.size()))
        queued += block.size();
    const std::uint8_t test = 0xE6;
    EXPECT_FALSE(device.Write(&test, 1)) << "still full";

    std::vector<std::uint8_t> sink(1 << 20);
    while (::read(pair[1], sink.data(), sink.size()) > 0 &&
           ::recv(pair[1], sink.data(), 1, MSG_PEEK | MSG_DONTWAIT) > 0) {
    }
    EXPECT_TRUE(device.Write(&test, 1));
    EXPECT_GT(queued, 0u);
    device.Close();
    ::close(pair[1]);
}

} // namespace
} // namespace kalvoran::platform
