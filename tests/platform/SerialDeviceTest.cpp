#include "platform/SerialDevice.h"

#include <poll.h>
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
    const ComLookup lookup = [&](const std::string& key) {
        auto it = com.find(key);
        return it == com.end() ? std::string() : it->second;
    };
    EXPECT_EQ(ComDevicePath(2, lookup), "/dev/ttyUSB0");
    EXPECT_EQ(ComDevicePath(1, lookup), "/dev/ttyS0");
    EXPECT_EQ(ComDevicePath(4, {}), "/dev/ttyS3");
}

TEST(SerialDeviceTest, OpensAPseudoTerminalRaw8N1WithFlowControl) {
    const struct {
        int index;
        speed_t speed;
    } cases[] = {{0, B2400}, {1, B4800}, {2, B9600}};
    for (const auto& c : cases) {
        test::PtyPair pty;
        ASSERT_TRUE(pty.Ok());
        SerialDevice device;
        ASSERT_TRUE(device.Open(pty.slavePath, c.index)) << device.Error();
        termios tio{};
        ASSERT_EQ(::tcgetattr(device.Fd(), &tio), 0);
        EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_FALSE(tio.c_cflag & PARENB);
        EXPECT_FALSE(tio.c_cflag & CSTOPB);
        EXPECT_TRUE(tio.c_cflag & CRTSCTS);
        EXPECT_FALSE(tio.c_iflag & (IXON | IXOFF));
        EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO));
        EXPECT_EQ(::cfgetospeed(&tio), c.speed) << c.index;
    }
}

TEST(SerialDeviceTest, BytesPassUnchangedBothWays) {
    test::PtyPair pty;
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.slavePath, 2));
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
        test::PtyPair pty;
        SerialDevice device;
        ASSERT_TRUE(device.Open(pty.slavePath, 2));
        const std::uint8_t ack[] = {0x06};
        ASSERT_TRUE(device.Write(ack, sizeof ack));
        device.Close();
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
    EXPECT_FALSE(second.Open(pty.slavePath, 2));
    EXPECT_FALSE(second.IsOpen());
    first.Close();
    EXPECT_TRUE(second.Open(pty.slavePath, 2)) << "free again after Close";
}

TEST(SerialDeviceTest, FailedOpenLeavesNothingOpen) {
    SerialDevice device;
    EXPECT_FALSE(device.Open("/nonexistent/ttyS9", 2));
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.Error().empty());
    test::PtyPair pty;
    EXPECT_FALSE(device.Open(pty.slavePath, 3)) << "no such baud index";
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.Open("/dev/null", 2)) << "not a terminal";
    EXPECT_FALSE(device.IsOpen());
}

TEST(SerialDeviceTest, FarSideClosingIsReportedAsHangup) {
    test::PtyPair pty;
    SerialDevice device;
    ASSERT_TRUE(device.Open(pty.slavePath, 2));
    pty.CloseSlave();
    pty.CloseMaster();
    std::uint8_t buffer[8];
    const auto r = device.Read(buffer, sizeof buffer);
    EXPECT_EQ(r.size, 0u);
    EXPECT_TRUE(r.hangup);
}

} // namespace
} // namespace kalvoran::platform
