/*
 * Runs two serial links against each other in one poll loop, with a pseudo-terminal pair as the
 * line between them. A message passes from a link through a port that can damage frames, then
 * through the device port and the pair to the other end, where a recording target keeps what
 * arrives. The sends only fill the transmit queues; the traffic moves while the loop runs. Two
 * shorter tests cover a far side that goes away and a device that does not exist.
 */
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pbx/link/LinkCodec.h"
#include "pbx/link/SerialLink.h"
#include "platform/DeviceSerialPort.h"
#include "platform/PollLoop.h"
#include "settings/Grundeinst.h"
#include "support/PtyPair.h"
#include "support/RecordingTarget.h"

namespace kalvoran {
namespace {

// Passes writes through, but flips a bit of the last checksum byte of every
// tenth frame, as a noisy line would.
class CorruptingPort final : public SerialPort {
public:
    CorruptingPort(SerialPort& inner, int every) : inner_(inner), every_(every) {}
    bool Open(int port, int baud, Listener* l) override { return inner_.Open(port, baud, l); }
    void Close() override { inner_.Close(); }
    bool IsOpen() const override { return inner_.IsOpen(); }
    bool Write(const std::uint8_t* bytes, std::size_t size) override {
        // A frame is a write of more than one byte that finishes with END, so single control bytes
        // pass uncounted. The test of every_ comes before the modulo because 0, the value for an
        // undamaged line, would otherwise divide by zero. With 10, frames 10, 20, 30 and so on are
        // damaged, and repetitions count as frames too.
        if (size > 1 && bytes[size - 1] == linkctl::END && every_ > 0 && ++frames_ % every_ == 0) {
            // The caller's buffer is const and holds the frame the link sent, so the damage goes
            // into a copy.
            std::vector<std::uint8_t> copy(bytes, bytes + size);
            copy[size - 2] ^= 0x01; // stays a non-control byte, or a valid escaped nibble
            ++corrupted;
            return inner_.Write(copy.data(), size);
        }
        return inner_.Write(bytes, size);
    }
    int corrupted = 0;

private:
    SerialPort& inner_;
    int every_;
    int frames_ = 0;
};

// One end of the line: a link on a device port, its timers on the shared loop.
struct End {
    // The timer callback captures this before link is constructed; that works because link is used
    // when a timer expires, not while the callback is stored.
    End(platform::PollLoop& loop, platform::ComLookup lookup, int corruptEvery)
        : device(loop, std::move(lookup)), filter(device, corruptEvery),
          timers(loop.CreateTimers([this](int id) { link.OnTimer(id); })), link(filter, *timers) {}
    // The target is declared last and so destroyed first; closing in the destructor body ends the
    // link while its target, timers and port still exist.
    ~End() { link.Close(); }

    std::vector<unsigned> ReceivedIndices() const {
        std::vector<unsigned> out;
        // Link notices arrive with param 1, frames with their byte count, so this leaves the
        // notices out.
        for (const auto& r : target.received)
            if (r.param > 1)
                out.push_back(r.msg.DataLE(0));
        return out;
    }

    platform::DeviceSerialPort device;
    CorruptingPort filter;
    std::unique_ptr<TimerHost> timers;
    SerialLink link;
    test::RecordingTarget target;
};

// Indices 0 to 999 run the low byte through all 256 values, so each control value also occurs as
// message content. The index travels low byte first: 999 is 0x03E7 and goes as E7 03.
CtiMsg Numbered(unsigned index) {
    CtiMsg m;
    const std::uint8_t data[] = {static_cast<std::uint8_t>(index & 0xFF),
                                 static_cast<std::uint8_t>(index >> 8),
                                 0xE5,
                                 0xFF,
                                 0xE8,
                                 0x00};
    // The count leaves out its own byte: 9 header bytes and 6 data bytes give 15, the index of the
    // last byte filled.
    m.bytes[0] = 9 + sizeof data;
    m.bytes[1] = 0xAA;
    m.bytes[2] = 0xE0;
    m.bytes[3] = static_cast<std::uint8_t>(index);
    m.bytes[7] = 0xB8;
    m.bytes[8] = 0x0B;
    m.bytes[9] = sizeof data;
    for (std::size_t i = 0; i < sizeof data; ++i)
        m.bytes[10 + i] = data[i];
    return m;
}

class SerialLinkPtyTest : public ::testing::TestWithParam<int> {};

TEST_P(SerialLinkPtyTest, ThousandMessagesEachWayNoneLostNoneDuplicated) {
    constexpr unsigned kCount = 1000;
    test::PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    platform::PollLoop loop;
    const std::string slave = pty.slavePath;
    End a(
        loop, [&](const std::string& key) { return key == "COM3" ? slave : std::string(); }, GetParam());
    End b(loop, {}, GetParam());
    b.device.UseDescriptor(pty.ReleaseMaster());
    ASSERT_TRUE(a.link.Open(&a.target, 3, 2)) << a.device.Error();
    EXPECT_EQ(a.device.Path(), slave);
    // This has to follow a's Open: on Linux the master reports a hang-up once no descriptor for
    // the slave is left.
    pty.CloseSlave();
    ASSERT_TRUE(b.link.Open(&b.target, 1, 2));

    for (unsigned i = 0; i < kCount; ++i) {
        // The loop is not running yet, so nothing is acknowledged here and the queue must take 999
        // messages behind the one being sent.
        ASSERT_TRUE(a.link.Send(Numbered(i)));
        ASSERT_TRUE(b.link.Send(Numbered(i)));
    }
    // Counting arrivals is not enough: the last acknowledgement may still be on its way, so both
    // transmitters must be idle too.
    const bool done = loop.RunUntil(
        [&] {
            return a.target.received.size() >= kCount && b.target.received.size() >= kCount &&
                   a.link.Tx() == SerialLink::TxState::TxIdle && b.link.Tx() == SerialLink::TxState::TxIdle;
        },
        120000);
    ASSERT_TRUE(done) << "a got " << a.target.received.size() << ", b got " << b.target.received.size();
    loop.RunFor(50); // anything late would show up as a duplicate

    std::vector<unsigned> expected(kCount);
    for (unsigned i = 0; i < kCount; ++i)
        expected[i] = i;
    // Comparing the whole sequence catches a loss, a duplicate and a wrong order alike.
    EXPECT_EQ(a.ReceivedIndices(), expected);
    EXPECT_EQ(b.ReceivedIndices(), expected);
    if (GetParam() > 0) {
        // This is a lower bound, since repetitions are counted as well: 1000 intact frames take at
        // least 1111 writes, of which 111 are damaged.
        EXPECT_GE(a.filter.corrupted, static_cast<int>(kCount) / GetParam());
        EXPECT_GE(b.filter.corrupted, static_cast<int>(kCount) / GetParam());
    }
    for (const auto& r : b.target.received) {
        ASSERT_EQ(r.msg.DataLength(), 6u);
        EXPECT_EQ(r.msg.DataByte(2), 0xE5);
        EXPECT_EQ(r.msg.DataByte(4), 0xE8);
    }
}

INSTANTIATE_TEST_SUITE_P(CleanAndNoisyLine, SerialLinkPtyTest, ::testing::Values(0, 10),
                         [](const auto& info) {
                             return info.param ? "EveryTenthFrameCorrupted" : "CleanLine";
                         });

TEST(SerialLinkPtyHangupTest, FarSideGoneStopsTheWatchAndLeavesTheLinkToItsTest) {
    test::PtyPair pty;
    platform::PollLoop loop;
    End a(
        loop, [&](const std::string&) { return pty.slavePath; }, 0);
    ASSERT_TRUE(a.link.Open(&a.target, 1, 2));
    pty.CloseSlave();
    pty.CloseMaster();
    loop.RunFor(200);
    EXPECT_TRUE(a.device.HungUp());
    EXPECT_TRUE(a.target.received.empty());
    EXPECT_EQ(a.link.Rx(), SerialLink::RxState::RxIdle) << "a hang-up alone is no protocol event";
    // Close returns true because the link still counts as open after the hang-up; after a failed
    // Open it returns false.
    EXPECT_TRUE(a.link.Close());
}

TEST(SerialLinkPtyOpenTest, MissingDeviceFailsAndLeavesNothingOpen) {
    platform::PollLoop loop;
    End a(
        loop, [](const std::string&) { return std::string("/nonexistent/ttyX"); }, 0);
    EXPECT_FALSE(a.link.Open(&a.target, 1, 2));
    EXPECT_FALSE(a.device.IsOpen());
    EXPECT_FALSE(a.link.Close());
}

} // namespace
} // namespace kalvoran
