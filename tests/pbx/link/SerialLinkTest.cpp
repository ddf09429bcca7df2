/*
 * Drives one serial link step by step, without a real port or clock. Bytes fed to the memory port
 * play the far side, the port records what the link writes and when, and the virtual timers move
 * only when a test advances them. Received frames and link notices end up in the recording target.
 * The fixture opens the link at time 0, so absolute times in the expectations count from there. A
 * transfer runs REQ, RDY, frame, then ACK or NAK, and the tests take it through both roles, the
 * link test and closing.
 */
#include "pbx/link/SerialLink.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pbx/link/LinkCodec.h"
#include "settings/Grundeinst.h"
#include "support/MemorySerialPort.h"
#include "support/RecordingTarget.h"
#include "support/VirtualTimers.h"

namespace kalvoran {
namespace {

using namespace linkctl;
using Bytes = std::vector<std::uint8_t>;
using Timed = std::pair<std::int64_t, std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Builds a message whose count and data length agree, which the receiver checks. The count in byte
// 0 leaves itself out: three data bytes give 12, which covers bytes 1 to 12.
CtiMsg Msg(std::uint8_t sub, std::initializer_list<std::uint8_t> data = {}) {
    CtiMsg m;
    m.bytes[0] = static_cast<std::uint8_t>(9 + data.size());
    m.bytes[1] = 0xAA;
    m.bytes[2] = 0xE0;
    m.bytes[3] = 0x7E;
    m.bytes[7] = 0x10;
    m.bytes[8] = sub;
    m.bytes[9] = static_cast<std::uint8_t>(data.size());
    std::size_t i = 10;
    for (auto b : data)
        m.bytes[i++] = b;
    return m;
}

class SerialLinkTest : public ::testing::Test {
protected:
    // The port's clock reads timers, and the link refers to both port and timers, so the members
    // must stay declared in this order.
    SerialLinkTest() : port([this] { return timers.Now(); }), link(port, timers) {
        // The base is a global that a test may change, so it is set before the link opens and put
        // back by the destructor.
        LinkChecksumBase = kChecksumBaseDefault;
        // The handler must be in place before time advances, or the link would not hear of its
        // expired timers.
        timers.SetExpiry([this](int id) { link.OnTimer(id); });
        EXPECT_TRUE(link.Open(&target, 1, 2));
    }

    ~SerialLinkTest() override { LinkChecksumBase = savedBase; }

    // Every single-byte write with its time, from `since` on.
    std::vector<Timed> Timeline(std::int64_t since = 0) const {
        // Frames are written in one piece and are longer than one byte, so the size alone
        // separates them from control bytes.
        std::vector<Timed> out;
        for (const auto& w : port.writes)
            if (w.at >= since && w.bytes.size() == 1)
                out.emplace_back(w.at, w.bytes[0]);
        return out;
    }
    std::size_t Frames() const {
        std::size_t n = 0;
        for (const auto& w : port.writes)
            n += w.bytes.size() > 1 ? 1 : 0;
        return n;
    }
    void Clear() { port.writes.clear(); }
    // A whole frame from the far side: REQ, (our RDY), the frame bytes.
    void ReceiveFrame(const CtiMsg& m) {
        // Feeding REQ makes the link answer RDY before this call returns, so the frame can follow
        // directly. It is encoded with the base the link uses at that moment, which lets the
        // helper work after a test has changed it.
        port.Feed(REQ);
        port.Feed(EncodeFrame(m, link.ChecksumBase()));
    }

    // As a member initialiser this reads the global before the constructor body overwrites it.
    const std::uint16_t savedBase = LinkChecksumBase;
    test::VirtualTimers timers;
    test::MemorySerialPort port;
    test::RecordingTarget target;
    SerialLink link;
};

// ---- Transmitter ----

TEST_F(SerialLinkTest, MessageGoesOutAfterReadyAndIsAcknowledged) {
    ASSERT_TRUE(link.Send(Msg(0x02)));
    EXPECT_THAT(port.AllWritten(), ElementsAre(REQ));
    EXPECT_EQ(link.Tx(), SerialLink::TxState::TxWaitReady);
    port.Feed(RDY);
    // The count byte is not sent. 0xE0 is a control value and goes out as the pair E0 00, so the
    // nine message bytes take ten on the wire, followed by two checksum bytes and END.
    EXPECT_THAT(port.writes.back().bytes,
                ElementsAre(0xAA, 0xE0, 0x00, 0x7E, 0x00, 0x00, 0x00, 0x10, 0x02, 0x00, 0x62, 0x09, 0xE8));
    EXPECT_EQ(link.Tx(), SerialLink::TxState::TxWaitAck);
    port.Feed(ACK);
    EXPECT_EQ(link.Tx(), SerialLink::TxState::TxIdle);
    timers.Advance(5000);
    EXPECT_EQ(Frames(), 1u) << "an acknowledged message is not repeated";
}

TEST_F(SerialLinkTest, UnansweredRequestIsSentThreeTimesThenTheNextMessageGetsItsOwnThree) {
    link.Send(Msg(0x02));
    link.Send(Msg(0x03));
    // The first message is requested at 0, 500 and 1000 and dropped at 1500, when the second one
    // starts at once. That one is dropped at 3000, so by 4000 nothing is left to send.
    timers.Advance(4000);
    EXPECT_THAT(Timeline(), ElementsAre(Timed{0, REQ}, Timed{500, REQ}, Timed{1000, REQ}, Timed{1500, REQ},
                                        Timed{2000, REQ}, Timed{2500, REQ}));
    EXPECT_EQ(link.Tx(), SerialLink::TxState::TxIdle);
    EXPECT_THAT(target.received, IsEmpty()) << "a dropped message is reported to no one";
}

TEST_F(SerialLinkTest, NakAndMissingAcknowledgementShareTheThreeAttempts) {
    // Attempts are counted per message, whatever made them fail: two rejections and one silence
    // use up the three.
    link.Send(Msg(0x02));
    link.Send(Msg(0x03));
    port.Feed(RDY);
    port.Feed(NAK); // attempt 1 rejected
    port.Feed(RDY);
    timers.Advance(1000); // attempt 2 unanswered
    port.Feed(RDY);
    port.Feed(NAK); // attempt 3 rejected: dropped
    EXPECT_EQ(Frames(), 3u);
    EXPECT_EQ(link.Tx(), SerialLink::TxState::TxWaitReady) << "the next message has started";
    port.Feed(RDY);
    ASSERT_EQ(Frames(), 4u);
    // Wire index 8 happens to equal the message index of the sub code: the count byte is missing
    // in front, but 0xE0 takes two bytes.
    EXPECT_EQ(port.writes.back().bytes[8], 0x03);
}

TEST_F(SerialLinkTest, LateAckDoesNotStopTheNextMessagesRequestTimer) {
    link.Send(Msg(0x02));
    link.Send(Msg(0x03));
    // Three unanswered frames of 1000 each drop the first message at 3000, and the request for the
    // second goes out at that same moment.
    for (int i = 0; i < 3; ++i) {
        port.Feed(RDY);
        timers.Advance(1000);
    }
    ASSERT_EQ(link.Tx(), SerialLink::TxState::TxWaitReady);
    const std::int64_t started = timers.Now();
    timers.Advance(200);
    port.Feed(ACK); // the late acknowledgement of the dropped message
    // The request timer runs for 500, of which 200 have passed. An ACK that stopped or restarted
    // it would leave something other than 300.
    EXPECT_EQ(timers.Remaining(SerialLink::ReqTimer), 300);
    timers.Advance(300);
    // Starting one later leaves out the request written at the drop itself, so what remains is the
    // repetition at 3500.
    EXPECT_THAT(Timeline(started + 1), ElementsAre(Timed{started + 500, REQ}));
}

TEST_F(SerialLinkTest, FullQueueRefusesFurtherMessages) {
    ASSERT_TRUE(link.Send(Msg(0x02))); // being sent
    // The message being sent no longer occupies a queue place, so the link takes one more than the
    // capacity in total.
    for (std::size_t i = 0; i < SerialLink::kQueueCapacity; ++i)
        ASSERT_TRUE(link.Send(Msg(0x03)));
    EXPECT_FALSE(link.Send(Msg(0x04)));
    EXPECT_EQ(link.QueuedCount(), SerialLink::kQueueCapacity);
    port.Feed(RDY);
    // The acknowledgement moves the next message from the queue into transmission, which frees one
    // place.
    port.Feed(ACK);
    EXPECT_TRUE(link.Send(Msg(0x04))) << "room again once one has gone";
}

// ---- Receiver ----

TEST_F(SerialLinkTest, CorrectFrameIsAcknowledgedAndPostedWithItsCount) {
    // 0xE8 inside the data must not end the frame; 0xFF is plain data.
    const CtiMsg sent = Msg(0x02, {0xE8, 0xFF, 0x01});
    ReceiveFrame(sent);
    EXPECT_THAT(port.AllWritten(), ElementsAre(RDY, ACK));
    ASSERT_EQ(target.received.size(), 1u);
    const auto& got = target.received[0];
    EXPECT_EQ(got.param, 14u) << "12 message bytes and two checksum bytes";
    EXPECT_EQ(got.msg.Length(), 14);
    EXPECT_TRUE(got.msg.Is(0x10, 0x02));
    EXPECT_THAT(Bytes(got.msg.Data(), got.msg.Data() + got.msg.DataLength()), ElementsAre(0xE8, 0xFF, 0x01));
    EXPECT_EQ(link.Rx(), SerialLink::RxState::RxAfterFrame);
    // For 500 after a frame the receiver stays ready for another one without a new REQ; then it
    // falls back to idle.
    timers.Advance(500);
    EXPECT_EQ(link.Rx(), SerialLink::RxState::RxIdle);
}

TEST_F(SerialLinkTest, WrongChecksumIsRejectedAndTheRepetitionAccepted) {
    Bytes wire = EncodeFrame(Msg(0x02), link.ChecksumBase());
    // The last byte is END, so the one before it belongs to the checksum: 0x09 becomes 0x08 here.
    wire[wire.size() - 2] ^= 0x01;
    port.Feed(REQ);
    port.Feed(wire);
    EXPECT_THAT(port.AllWritten(), ElementsAre(RDY, NAK));
    // After a NAK the receiver goes on expecting a frame, so the repetition below needs no REQ.
    EXPECT_EQ(link.Rx(), SerialLink::RxState::RxFrame);
    port.Feed(EncodeFrame(Msg(0x02), link.ChecksumBase()));
    EXPECT_EQ(port.AllWritten().back(), ACK);
    EXPECT_EQ(target.received.size(), 1u);
}

// A byte the line added or dropped inside a frame whose checksum still fits:
// the frame's count disagrees with its own data length and is rejected like
// a wrong checksum, and the repetition is taken.
TEST_F(SerialLinkTest, ByteCountOtherThanTheDataLengthIsRejectedBehindARightChecksum) {
    struct Case {
        const char* name;
        int extra; // frame bytes beyond (or short of) header, n data bytes and checksum
    } cases[] = {
        {"one byte added", 1}, {"one byte dropped", -1}, {"two bytes added", 2}, {"no data at all", -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CtiMsg damaged = Msg(0x0B, {0x10, 0x20, 0x30});
        // The undamaged count is 12. With 13 the byte at index 13 travels as a fourth data byte,
        // with 11 the last data byte is left out, and with 9 no data goes at all, while byte 9
        // still announces three.
        damaged.bytes[0] = static_cast<std::uint8_t>(damaged.bytes[0] + c.extra);
        damaged.bytes[13] = 0x55; // the added byte, where there is one
        // Encoding after the change gives a checksum that fits the damaged bytes, so the length
        // check alone can reject the frame.
        const Bytes wire = EncodeFrame(damaged, link.ChecksumBase());
        Clear();
        target.received.clear();
        port.Feed(REQ);
        port.Feed(wire);
        EXPECT_THAT(port.AllWritten(), ElementsAre(RDY, NAK));
        EXPECT_THAT(target.received, IsEmpty());
        port.Feed(EncodeFrame(Msg(0x0B, {0x10, 0x20, 0x30}), link.ChecksumBase()));
        EXPECT_EQ(port.AllWritten().back(), ACK);
        ASSERT_EQ(target.received.size(), 1u);
        EXPECT_EQ(target.received[0].msg.DataByte(2), 0x30);
        // Longer than the 500 the receiver waits after a frame, so the next case starts from idle.
        timers.Advance(600);
    }
}

TEST_F(SerialLinkTest, ChecksumBaseOfTheExchangeGeneration) {
    // The link is already open here: the new base takes effect in both directions without
    // reopening.
    LinkChecksumBase = kChecksumBaseGen2;
    ReceiveFrame(Msg(0x02));
    EXPECT_EQ(target.received.size(), 1u);
    port.Feed(REQ);
    port.Feed(EncodeFrame(Msg(0x02), kChecksumBaseDefault));
    EXPECT_EQ(port.AllWritten().back(), NAK);
    link.Send(Msg(0x02));
    port.Feed(RDY);
    EXPECT_EQ(port.writes.back().bytes, EncodeFrame(Msg(0x02), kChecksumBaseGen2));
}

TEST_F(SerialLinkTest, BackToBackFramesAfterAFrame) {
    ReceiveFrame(Msg(0x02));
    ReceiveFrame(Msg(0x03));
    port.Feed(EncodeFrame(Msg(0x04), link.ChecksumBase())); // no REQ: straight after a frame
    ASSERT_EQ(target.received.size(), 3u);
    EXPECT_EQ(target.received[2].msg.SubCode(), 0x04);
}

TEST_F(SerialLinkTest, StalledFrameGetsFourWaitsThenTestAtTheFifthSilentPeriod) {
    port.Feed(REQ);
    port.Feed(Bytes{0xAA, 0x01});
    Clear();
    const std::int64_t last = timers.Now();
    // Each silent 500 brings one WAIT, up to four; the fifth period at 2500 gives up on the frame
    // and tests the link.
    timers.Advance(3000);
    EXPECT_THAT(Timeline(),
                ElementsAre(Timed{last + 500, WAIT}, Timed{last + 1000, WAIT}, Timed{last + 1500, WAIT},
                            Timed{last + 2000, WAIT}, Timed{last + 2500, TEST}));
    EXPECT_EQ(link.Rx(), SerialLink::RxState::RxTest);
}

TEST_F(SerialLinkTest, WaitFromTheSenderSuspendsTheCharacterTimer) {
    port.Feed(REQ);
    port.Feed(Bytes{0xAA, WAIT});
    // This would be sixteen character periods, yet no WAIT or TEST goes out. It stays below the
    // 9000 after which a quiet line is tested.
    timers.Advance(8000);
    EXPECT_THAT(Timeline(1), IsEmpty());
    EXPECT_EQ(link.Rx(), SerialLink::RxState::RxFrame);
    // The frame continues after the 0xAA received before the WAIT; the WAIT itself does not become
    // part of the message.
    port.Feed(Bytes{0xE0, 0x00, 0x7E, 0x00, 0x00, 0x00, 0x10, 0x02, 0x00, 0x62, 0x09, 0xE8});
    EXPECT_EQ(target.received.size(), 1u);
}

struct ProtocolErrorCase {
    const char* name;
    Bytes bytes;
};

TEST_F(SerialLinkTest, ProtocolErrorsLeadToTheLinkTest) {
    const ProtocolErrorCase cases[] = {
        {"END after two bytes", {REQ, 0x01, 0x02, END}}, {"END at once", {REQ, END}},
        {"meaningless control byte", {REQ, 0x01, 0xE9}}, {"unexpected byte while idle", {0x41}},
        {"ACK-less garbage while idle", {END}},
    };
    // The TESTACK at the end of a round brings the receiver back to idle, which the next case
    // relies on.
    for (const auto& c : cases) {
        Clear();
        port.Feed(c.bytes);
        EXPECT_EQ(port.AllWritten().back(), TEST) << c.name;
        EXPECT_EQ(link.Rx(), SerialLink::RxState::RxTest) << c.name;
        port.Feed(TESTACK);
        EXPECT_EQ(link.Rx(), SerialLink::RxState::RxIdle) << c.name;
    }
    EXPECT_THAT(target.received, IsEmpty());
}

TEST_F(SerialLinkTest, SilenceAfterEscapeLeadsToTheLinkTest) {
    port.Feed(Bytes{REQ, 0x01, ESC});
    Clear();
    // Unlike a stall between ordinary bytes, silence after ESC gets no WAITs: the first period of
    // 500 leads straight to TEST.
    timers.Advance(500);
    EXPECT_THAT(Timeline(), ElementsAre(Timed{timers.Now(), TEST}));
}

TEST_F(SerialLinkTest, TestIsAnsweredInEveryReceiverState) {
    port.Feed(TEST);
    // A TEST inside a frame abandons that frame: the link answers and the receiver is idle again.
    port.Feed(Bytes{REQ, 0x01, TEST});
    EXPECT_THAT(port.AllWritten(), ElementsAre(TESTACK, RDY, TESTACK));
    EXPECT_EQ(link.Rx(), SerialLink::RxState::RxIdle);
}

TEST_F(SerialLinkTest, FrameLongerThanTheBufferIsAProtocolErrorNotAnOverrun) {
    port.Feed(REQ);
    // The longest frame is 255 bytes, so the limit is passed within this block and the remaining
    // bytes must be ignored while the link test is pending.
    port.Feed(Bytes(300, 0x41));
    EXPECT_EQ(link.Rx(), SerialLink::RxState::RxTest);
    port.Feed(END);
    EXPECT_THAT(target.received, IsEmpty());
    port.Feed(TESTACK);
    ReceiveFrame(Msg(0x02));
    EXPECT_EQ(target.received.size(), 1u) << "the link works on afterwards";
}

TEST_F(SerialLinkTest, LongestFrameFitsExactly) {
    CtiMsg big = Msg(0x02);
    big.bytes[0] = 253; // 253 message bytes + 2 checksum bytes = 255 frame bytes
    // The data length must match the count or the frame would be rejected: 253 less the 9 header
    // bytes is 244.
    big.bytes[9] = 244;
    ReceiveFrame(big);
    ASSERT_EQ(target.received.size(), 1u);
    EXPECT_EQ(target.received[0].param, 255u);
}

// ---- Link test when idle ----

TEST_F(SerialLinkTest, QuietLineIsTestedLostOnceThenTestedEverySecondUntilItAnswers) {
    timers.Advance(9000);
    EXPECT_THAT(Timeline(), ElementsAre(Timed{9000, TEST}));
    // A TEST has 1000 to be answered; after that the loss is posted as a notice with param 1.
    timers.Advance(1000);
    ASSERT_EQ(target.received.size(), 1u);
    EXPECT_EQ(target.received[0].param, 1u);
    EXPECT_EQ(target.received[0].msg.bytes[0], TkLinkTarget::kLinkLost);
    EXPECT_TRUE(link.LinkDown());

    // After the loss one more full idle period passes, from 10000 to 19000, before the tests
    // follow each other every 1000.
    timers.Advance(12000);
    EXPECT_THAT(Timeline(10000),
                ElementsAre(Timed{19000, TEST}, Timed{20000, TEST}, Timed{21000, TEST}, Timed{22000, TEST}));
    EXPECT_EQ(target.received.size(), 1u) << "lost is posted only once";

    port.Feed(TESTACK);
    ASSERT_EQ(target.received.size(), 2u);
    EXPECT_EQ(target.received[1].param, 1u);
    EXPECT_EQ(target.received[1].msg.bytes[0], TkLinkTarget::kLinkBack);
    EXPECT_FALSE(link.LinkDown());
    timers.Advance(9000);
    // The answer came at 22000, so the next test is due at 31000; starting at 22001 leaves out the
    // TEST written at 22000.
    EXPECT_THAT(Timeline(22001), ElementsAre(Timed{31000, TEST})) << "back to one test per 9 s";
}

TEST_F(SerialLinkTest, AnsweredTestKeepsTheLinkUpEveryNineSeconds) {
    for (int i = 1; i <= 3; ++i) {
        timers.Advance(9000);
        // The answer arrives within the time allowed and starts the next 9000, so no notice is
        // posted.
        port.Feed(TESTACK);
    }
    EXPECT_THAT(Timeline(), ElementsAre(Timed{9000, TEST}, Timed{18000, TEST}, Timed{27000, TEST}));
    EXPECT_THAT(target.received, IsEmpty());
}

TEST_F(SerialLinkTest, AnyEventRestartsTheIdlePeriod) {
    timers.Advance(8000);
    link.Send(Msg(0x02));
    port.Feed(RDY); // a byte for the transmitter is an event too
    port.Feed(ACK);
    // The exchange at 8000 moved the test from 9000 to 17000; this stops one short of it.
    timers.Advance(8999);
    EXPECT_THAT(Timeline(1), ElementsAre(Timed{8000, REQ}));
    timers.Advance(1);
    EXPECT_EQ(port.AllWritten().back(), TEST);
}

// ---- Both directions, notices, close ----

TEST_F(SerialLinkTest, MessageArrivesWhileAnotherIsBeingSent) {
    link.Send(Msg(0x02));
    port.Feed(RDY);
    // The transmitter is waiting for its ACK meanwhile. REQ and frame bytes go to the receiver and
    // must leave that wait untouched.
    ReceiveFrame(Msg(0x03));
    port.Feed(ACK);
    EXPECT_EQ(target.received.size(), 1u);
    EXPECT_EQ(link.Tx(), SerialLink::TxState::TxIdle);
}

TEST_F(SerialLinkTest, TargetMaySendAndRetargetFromANotification) {
    test::RecordingTarget second;
    // The callback runs inside the link's own byte handling, so sending and changing the target
    // must both be possible there.
    target.onMessage = [&](unsigned, const CtiMsg&) {
        link.Send(Msg(0x05));
        link.SetTarget(&second);
    };
    ReceiveFrame(Msg(0x02));
    // REQ as the last byte shows that the ACK was written before the message was posted.
    EXPECT_EQ(port.AllWritten().back(), REQ);
    ReceiveFrame(Msg(0x03));
    EXPECT_EQ(target.received.size(), 1u);
    EXPECT_EQ(second.received.size(), 1u);
}

TEST_F(SerialLinkTest, CloseInTheMiddleOfAFramePostsNothing) {
    link.Send(Msg(0x02));
    port.Feed(REQ);
    port.Feed(Bytes{0xAA, 0xE0, 0x00, 0x7E});
    EXPECT_TRUE(link.Close());
    EXPECT_FALSE(port.IsOpen());
    // Both directions were busy, and a timer left running would fire into a closed link.
    for (int id = 1; id <= 5; ++id)
        EXPECT_FALSE(timers.IsRunning(id)) << id;
    // Long enough for the idle test at 9000 and the loss notice at 10000, neither of which may
    // come from a closed link.
    timers.Advance(20000);
    EXPECT_THAT(target.received, IsEmpty());
    EXPECT_FALSE(link.Close()) << "nothing open any more";
    EXPECT_FALSE(link.Send(Msg(0x02)));

    ASSERT_TRUE(link.Open(&target, 1, 0));
    // The message that was waiting for RDY at the time of closing is not carried over into the new
    // connection.
    EXPECT_EQ(link.Tx(), SerialLink::TxState::TxIdle);
    EXPECT_EQ(link.QueuedCount(), 0u);
    ReceiveFrame(Msg(0x03));
    EXPECT_EQ(target.received.size(), 1u);
}

TEST_F(SerialLinkTest, FailedOpenReportsFalse) {
    // The fixture has already opened the link, so it is closed first to make the failing Open
    // start from nothing.
    link.Close();
    port.failOpen = true;
    EXPECT_FALSE(link.Open(&target, 2, 1));
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(link.Close());
}

} // namespace
} // namespace kalvoran
