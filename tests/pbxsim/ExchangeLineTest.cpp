#include <gtest/gtest.h>

#include "pbxsim/ExchangeLine.h"
#include "pbxsim/SimMessage.h"
#include "support/VirtualTimers.h"

namespace kalvoran::pbxsim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The program's type query (sequence 126, base 0x8000) exactly as it goes
// out on the line.
const Bytes kTypeQueryFrame = {0xAA, 0xE0, 0x00, 0x7E, 0x00, 0x00, 0x00, 0x10, 0x02, 0x00, 0x62, 0x09, 0xE8};

struct Line {
    test::VirtualTimers timers;
    Bytes wire; // everything the exchange wrote
    std::vector<Bytes> delivered;
    std::vector<std::string> notes;
    std::function<void()> answer; // the exchange's answer, given while the message is delivered
    ExchangeLine line;

    explicit Line(Faults f = {}, std::uint16_t base = 0x8000)
        : line(
              timers, 1, base, f,
              [this](const Bytes& b, bool) { wire.insert(wire.end(), b.begin(), b.end()); },
              [this](const Bytes& m) {
                  delivered.push_back(m);
                  if (answer)
                      answer();
              }) {
        timers.SetExpiry([this](int id) { line.OnTimer(id); });
        line.SetNote([this](const std::string& t) { notes.push_back(t); });
    }
    void Feed(const Bytes& bytes) {
        for (std::uint8_t b : bytes)
            line.OnByte(b);
    }
    Bytes Take() {
        Bytes w;
        w.swap(wire);
        return w;
    }
    // The program sends a frame: REQ, then after RDY the frame bytes.
    void SendFrame(const Bytes& frame) {
        Feed({0xE2});
        EXPECT_EQ(Take(), Bytes{0xE3});
        Feed(frame);
    }
};

SimMessage Reply() {
    SimMessage m;
    m.command = 0x18;
    m.sub = 0x02;
    m.data = {0, '6'};
    return m;
}

TEST(PbxsimLine, ReceivesAFrameAndAcknowledgesIt) {
    Line l;
    l.SendFrame(kTypeQueryFrame);
    EXPECT_EQ(l.Take(), Bytes{0xE4});
    ASSERT_EQ(l.delivered.size(), 1u);
    auto m = SimMessage::Decode(l.delivered[0]);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->sequence, 0x7E);
    EXPECT_EQ(m->command, 0x10);
    EXPECT_EQ(m->sub, 0x02);
}

TEST(PbxsimLine, ProtocolErrorsAndTheLinkTest) {
    struct Case {
        const char* name;
        Bytes bytes; // after REQ/RDY
        Bytes answer;
        bool delivered;
    } cases[] = {
        {"wrong checksum",
         {0xAA, 0xE0, 0x00, 0x7E, 0x00, 0x00, 0x00, 0x10, 0x02, 0x00, 0x62, 0x0A, 0xE8},
         {0xE5},
         false},
        {"END after two bytes", {0x10, 0x02, 0xE8}, {0xE6}, false},
        {"control byte without meaning", {0x10, 0xEA}, {0xE6}, false},
        {"TEST inside a frame", {0x10, 0xE6}, {0xE7}, false},
        {"WAIT inside a frame is harmless",
         {0xAA, 0xE0, 0x00, 0x7E, 0xE1, 0x00, 0x00, 0x00, 0x10, 0x02, 0x00, 0x62, 0x09, 0xE8},
         {0xE4},
         true},
    };
    for (const auto& c : cases) {
        Line l;
        l.SendFrame(c.bytes);
        EXPECT_EQ(l.Take(), c.answer) << c.name;
        EXPECT_EQ(l.delivered.size(), c.delivered ? 1u : 0u) << c.name;
    }
    Line idle;
    idle.Feed({0xE6});
    EXPECT_EQ(idle.Take(), Bytes{0xE7});
}

TEST(PbxsimLine, AfterANakTheRepetitionIsTaken) {
    Line l;
    Bytes bad = kTypeQueryFrame;
    bad[11] = 0x0A;
    l.SendFrame(bad);
    EXPECT_EQ(l.Take(), Bytes{0xE5});
    l.SendFrame(kTypeQueryFrame);
    EXPECT_EQ(l.Take(), Bytes{0xE4});
    EXPECT_EQ(l.delivered.size(), 1u);
}

TEST(PbxsimLine, SendsWithRequestAndWaitsForTheAcknowledgement) {
    Line l;
    SimMessage query;
    query.sequence = 126;
    query.command = 0x10;
    query.sub = 0x02;
    l.line.Send(query.Encode());
    EXPECT_EQ(l.Take(), Bytes{0xE2});
    l.Feed({0xE3});
    EXPECT_EQ(l.Take(), kTypeQueryFrame);
    l.line.Send(Reply().Encode()); // queued behind the first
    EXPECT_TRUE(l.Take().empty());
    l.Feed({0xE4});
    EXPECT_EQ(l.Take(), Bytes{0xE2});
}

TEST(PbxsimLine, BothSidesSendingAtOnce) {
    Line l;
    l.line.Send(Reply().Encode());
    EXPECT_EQ(l.Take(), Bytes{0xE2});
    // The program wants to send too: it gets RDY, and its RDY for the
    // exchange's request arrives in the middle of its own frame.
    l.Feed({0xE2});
    EXPECT_EQ(l.Take(), Bytes{0xE3});
    l.Feed(Bytes(kTypeQueryFrame.begin(), kTypeQueryFrame.begin() + 5));
    l.Feed({0xE3});
    const Bytes frame = l.Take();
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.back(), 0xE8);
    l.Feed(Bytes(kTypeQueryFrame.begin() + 5, kTypeQueryFrame.end()));
    EXPECT_EQ(l.Take(), Bytes{0xE4});
    ASSERT_EQ(l.delivered.size(), 1u);
    l.Feed({0xE4}); // the program acknowledges the exchange's frame
    l.timers.Advance(5000);
    EXPECT_TRUE(l.Take().empty()) << "nothing repeated";
}

TEST(PbxsimLine, UnansweredRequestIsTriedThreeTimesThenDropped) {
    Line l;
    l.line.Send(Reply().Encode());
    l.line.Send(Reply().Encode());
    EXPECT_EQ(l.Take(), Bytes{0xE2});
    l.timers.Advance(499);
    EXPECT_TRUE(l.Take().empty());
    l.timers.Advance(1);
    EXPECT_EQ(l.Take(), Bytes{0xE2});
    l.timers.Advance(500);
    EXPECT_EQ(l.Take(), Bytes{0xE2});
    // The third silence drops the first message; the second starts at once.
    l.timers.Advance(500);
    EXPECT_EQ(l.Take(), Bytes{0xE2});
    l.Feed({0xE3});
    EXPECT_EQ(l.Take().back(), 0xE8);
}

TEST(PbxsimLine, NakAndMissingAckCountAsAttempts) {
    Line l;
    l.line.Send(Reply().Encode());
    l.Take();
    l.Feed({0xE3});
    const Bytes frame = l.Take();
    l.Feed({0xE5}); // NAK: second attempt
    EXPECT_EQ(l.Take(), Bytes{0xE2});
    l.Feed({0xE3});
    EXPECT_EQ(l.Take(), frame);
    l.timers.Advance(1000); // no ACK: third attempt
    EXPECT_EQ(l.Take(), Bytes{0xE2});
    l.Feed({0xE3});
    l.Take();
    l.timers.Advance(1000); // third failure: dropped, nothing more
    EXPECT_TRUE(l.Take().empty());
}

TEST(PbxsimLine, FaultsOnTransmittedFrames) {
    Faults drop;
    drop.dropTx = 1;
    Line d(drop);
    d.line.Send(Reply().Encode());
    d.Take();
    d.Feed({0xE3});
    EXPECT_TRUE(d.Take().empty()); // the frame never reaches the line
    d.timers.Advance(1000);
    EXPECT_EQ(d.Take(), Bytes{0xE2});
    d.Feed({0xE3});
    EXPECT_EQ(d.Take().back(), 0xE8); // the repetition does

    Faults corrupt;
    corrupt.corruptTx = 1;
    Line c(corrupt);
    c.line.Send(Reply().Encode());
    c.Take();
    c.Feed({0xE3});
    const Bytes bad = c.Take();
    c.Feed({0xE5});
    c.Take();
    c.Feed({0xE3});
    const Bytes good = c.Take();
    EXPECT_NE(bad, good);
    EXPECT_EQ(bad.size(), good.size());
}

TEST(PbxsimLine, DroppedReceivedFrameIsNeitherAcknowledgedNorUsed) {
    Faults f;
    f.dropRx = 1;
    Line l(f);
    l.SendFrame(kTypeQueryFrame);
    EXPECT_TRUE(l.Take().empty());
    EXPECT_TRUE(l.delivered.empty());
    l.SendFrame(kTypeQueryFrame); // the program's repetition
    EXPECT_EQ(l.Take(), Bytes{0xE4});
    EXPECT_EQ(l.delivered.size(), 1u);
}

TEST(PbxsimLine, SilenceAndLineLossBeginOnceTheAnswerIsOut) {
    Faults silent;
    silent.silentAfter = 1;
    Line s(silent);
    s.answer = [&s] { s.line.Send(Reply().Encode()); };
    s.SendFrame(kTypeQueryFrame);
    EXPECT_EQ(s.Take(), (Bytes{0xE4, 0xE2})); // the answer to the first message still goes out
    s.Feed({0xE3});
    EXPECT_EQ(s.Take().back(), 0xE8);
    s.Feed({0xE4});
    s.Feed({0xE6});
    EXPECT_TRUE(s.Take().empty());
    s.timers.Advance(3'600'000);
    s.Feed({0xE6});
    EXPECT_TRUE(s.Take().empty());

    Faults loss;
    loss.lineLossAfter = 1;
    loss.lineLossMs = 5000;
    Line l(loss);
    l.SendFrame(kTypeQueryFrame); // nothing to answer: the line dies at once
    EXPECT_EQ(l.Take(), Bytes{0xE4});
    l.line.Send(Reply().Encode()); // lost with the line
    l.Feed({0xE6});
    EXPECT_TRUE(l.Take().empty());
    l.timers.Advance(5000);
    l.Feed({0xE6});
    EXPECT_EQ(l.Take(), Bytes{0xE7});
    l.SendFrame(kTypeQueryFrame);
    EXPECT_EQ(l.Take(), Bytes{0xE4});
}

TEST(PbxsimLine, StalledFrameIsGivenUp) {
    Line l;
    l.SendFrame({0xAA, 0xE0, 0x00});
    l.timers.Advance(2500);
    l.Feed({0x7E, 0xE8}); // not the rest of the old frame: the receiver is idle
    EXPECT_TRUE(l.Take().empty());
    EXPECT_TRUE(l.delivered.empty());
}

} // namespace
} // namespace kalvoran::pbxsim
