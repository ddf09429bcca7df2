/*
 * Drives the write and the read of the exchange's 200 speed-dial positions against a recording
 * harness, one reply at a time. A test opens the operation, delivers a hand-built message and then
 * takes the commands issued since the last take, so the order of these calls is part of what is
 * checked. Codes 100-299 stand for positions 0-199, hence the difference of 100 between entries
 * and commands. The write goes through begin, prepare, delete, one write per entry, finish and
 * release; the read asks for ten positions at a time.
 */
#include <gtest/gtest.h>

#include "OpsHarness.h"
#include "pbx/ops/SpeedDial.h"

namespace kalvoran {
namespace {

using namespace test;
using Calls = std::vector<std::string>;

CtiMsg Ack(std::uint8_t sub) {
    return Msg(0x18, sub);
}
CtiMsg Written() {
    return Msg(0x49, 0x05, {3, 0, 0, 0});
}

// The eight entries cover the choices made before sending. 100 becomes position 0 and loses its
// trailing asterisks, 0 is dropped without being named, the first of the two 105 entries wins,
// 0x8000 | 110 counts as 110 and goes to position 10, and 299 goes to 199. 300 and 99 are left out
// and named to the user in the order given. That leaves four writes.
TEST(SpeedDialWrite, RunsTheWholeSequenceInPhoneBookOrder) {
    OpsHarness h;
    SpeedDialWrite op(h.engine, {{100, "089123**"},
                                 {0, "111"},
                                 {105, "0711"},
                                 {105, "0712"},
                                 {300, "9"},
                                 {99, "8"},
                                 {0x8000 | 110, "55"},
                                 {299, "7"}});
    ASSERT_TRUE(op.HasTargets());
    EXPECT_EQ(h.OpenAndAccept(op), Calls{"SpeedDialBegin"});
    h.Deliver(Ack(0x14));
    h.Deliver(Ack(0x16));
    h.Deliver(Msg(0x4B, 0x05));
    h.Deliver(Written());
    h.Deliver(Written());
    EXPECT_EQ(h.link.Take(), (Calls{"SpeedDialPrepare", "SpeedDialDelete(0,199)", "SpeedDialWrite(0,089123)",
                                    "SpeedDialWrite(5,0711)", "SpeedDialWrite(10,55)"}));
    EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kReplyTimer), 15000);
    h.Deliver(Written());
    EXPECT_EQ(h.link.Take(), Calls{"SpeedDialWrite(199,7)"}) << "299 is the last code in range";
    h.Deliver(Written());
    EXPECT_EQ(h.link.Take(), Calls{"SpeedDialFinish"});
    EXPECT_EQ(h.view.line1, "Kurzwahldaten in die TK-Anage geschrieben");
    // Neither wraps to position 65535 nor leaves the memory of 200 positions.
    EXPECT_EQ(h.view.line2, "Nicht geschrieben (Kurzwahl au\xDF"
                            "erhalb 100-299): 300, 99");
    h.Deliver(Ack(0x17));
    EXPECT_EQ(h.link.Take(), Calls{"SpeedDialRelease"});
    h.Deliver(Ack(0x15));
    EXPECT_EQ(h.view.button, "Beenden");
    EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kReplyTimer), -1);
    EXPECT_EQ(op.Result(), SpeedDialWrite::Outcome::Written);
    EXPECT_EQ(op.Written(), 4);
}

// A 0x1C reply refuses the step named in its sub code. No delete or write has been sent at either
// point, so the sequence skips the finish and goes straight to the release. The refusal text and
// the Beenden button appear before the release is confirmed.
TEST(SpeedDialWrite, RefusedBeginOrPrepareReleasesAtOnce) {
    for (std::uint8_t step : {0x14, 0x16}) {
        OpsHarness h;
        SpeedDialWrite op(h.engine, {{101, "1"}});
        h.OpenAndAccept(op);
        if (step == 0x16) {
            h.Deliver(Ack(0x14));
            h.link.Take();
        }
        h.Deliver(Msg(0x1C, step));
        EXPECT_EQ(h.link.Take(), Calls{"SpeedDialRelease"});
        EXPECT_EQ(h.view.line1, "Schreiben der KW wurde abgewiesen");
        EXPECT_EQ(h.view.button, "Beenden");
        EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kReplyTimer), -1);
        h.Deliver(Ack(0x15));
        EXPECT_EQ(op.Result(), SpeedDialWrite::Outcome::Refused);
    }
}

// Unlike a refusal, an error after the prepare step is wound up in order: finish, its
// confirmation, then release. The entry for 102 is not sent once the one for 101 has failed.
TEST(SpeedDialWrite, FailedWriteStillFinishesAndReleases) {
    OpsHarness h;
    SpeedDialWrite op(h.engine, {{101, "1"}, {102, "2"}});
    h.OpenAndAccept(op);
    h.Deliver(Ack(0x14));
    h.Deliver(Ack(0x16));
    h.Deliver(Msg(0x4B, 0x05));
    h.link.Take();
    h.Deliver(Msg(0x4D, 0x05));
    EXPECT_EQ(h.link.Take(), Calls{"SpeedDialFinish"});
    EXPECT_EQ(h.view.line1, "Fehler beim schreiben der Kurzwahldaten");
    h.Deliver(Ack(0x17));
    h.Deliver(Ack(0x15));
    EXPECT_EQ(h.link.Take(), Calls{"SpeedDialRelease"});
    EXPECT_EQ(op.Result(), SpeedDialWrite::Outcome::Failed);
}

// "089-1234567" would arrive as "089", "+49..." as nothing: the commands
// refuse such a write, and the write itself never sends them cut.
TEST(SpeedDialWrite, NumbersTheExchangeCannotStoreAreNamedNotCut) {
    OpsHarness h;
    // 100 and 101 hold characters that cannot be dialled and 103 is one digit over the limit of
    // 24, which 104 just meets. 102 is judged without its trailing asterisks. The x under 99 is
    // reported for its code, not a second time for its text.
    SpeedDialWrite op(h.engine, {{100, "089-1234567"},
                                 {101, "+49891"},
                                 {102, "0891**"},
                                 {103, std::string(25, '1')},
                                 {104, std::string(24, '2')},
                                 {105, "#31"},
                                 {99, "x"}});
    EXPECT_EQ(op.UnsendableText(), "100: 089-1234567, 101: +49891, 103: " + std::string(25, '1'));
    h.OpenAndAccept(op);
    h.Deliver(Ack(0x14));
    h.Deliver(Ack(0x16));
    // Four replies for three writes: the first one answers the deletion, and the last one brings
    // the finish.
    for (int i = 0; i < 4; ++i)
        h.Deliver(Written());
    EXPECT_EQ(h.link.Take(), (Calls{"SpeedDialPrepare", "SpeedDialDelete(0,199)", "SpeedDialWrite(2,0891)",
                                    "SpeedDialWrite(4," + std::string(24, '2') + ")", "SpeedDialWrite(5,#31)",
                                    "SpeedDialFinish"}));
    // The literals are split after \xDF and \xF6 because a hex escape takes in the hex digits that
    // follow it: with the e of "erhalb" or the c of "chstens" attached, the value would no longer
    // fit a char.
    EXPECT_EQ(h.view.line2, "Nicht geschrieben (Kurzwahl au\xDF"
                            "erhalb 100-299): 99; Nicht w\xE4hlbar (nur Ziffern, # und *, h\xF6"
                            "chstens 24): 100: 089-1234567, 101: +49891, 103: " +
                                std::string(25, '1'));
    EXPECT_EQ(SpeedDialWrite(h.engine, {{100, "0891"}, {0, "a"}}).UnsendableText(), "");
}

TEST(SpeedDialWrite, OnlyOutOfRangeNumbersCountAsNone) {
    OpsHarness h;
    EXPECT_FALSE(SpeedDialWrite(h.engine, {{0, "1"}, {99, "2"}}).HasTargets());
    EXPECT_FALSE(SpeedDialWrite(h.engine, {}).HasTargets());
}

// Builds a read reply: two fixed bytes, the first position with its high byte in front, then ten
// entries, each a length byte and that many bytes of digits. Positions(10, {{0x33}}) gives 3, 0,
// 0, 10, 1, 0x33 and nine zeros. entries is taken by value because the padding grows it.
CtiMsg Positions(std::uint16_t first, std::vector<std::vector<std::uint8_t>> entries) {
    std::vector<std::uint8_t> d = {3, 0, static_cast<std::uint8_t>(first >> 8),
                                   static_cast<std::uint8_t>(first)};
    for (const auto& e : entries) {
        d.push_back(static_cast<std::uint8_t>(e.size()));
        d.insert(d.end(), e.begin(), e.end());
    }
    while (entries.size() < 10) {
        d.push_back(0);
        entries.push_back({});
    }
    return Msg(0x48, 0x05, d);
}

TEST(SpeedDialRead, TwentyRequestsThenCloses) {
    OpsHarness h;
    SpeedDialRead op(h.engine);
    EXPECT_EQ(h.OpenAndAccept(op), Calls{"SpeedDialRead(0)"});
    for (std::uint16_t pos = 0; pos < 200; pos += 10) {
        // Two digits to a byte, high half first; the F in 0x5F fills up an odd count, which gives
        // 12345. The empty second entry does not appear in the result.
        if (pos == 0)
            h.Deliver(Positions(0, {{0x12, 0x34, 0x5F}, {}, {0xA1}}));
        else
            h.Deliver(Positions(pos, {}));
        if (pos < 190) {
            EXPECT_EQ(h.link.Take(), Calls{"SpeedDialRead(" + std::to_string(pos + 10) + ")"});
        }
        EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kReplyTimer), -1);
    }
    EXPECT_EQ(h.view.progressHigh, 20);
    EXPECT_EQ(h.view.progressPos, 20);
    EXPECT_TRUE(h.view.ended);
    ASSERT_EQ(op.Positions().size(), 1u); // 0xA1 gives no digits
    EXPECT_EQ(op.Positions()[0].Kwz, 100);
    EXPECT_EQ(op.Positions()[0].Nummer, "12345");
    EXPECT_TRUE(op.Complete());
}

// A reply for other positions than asked for is not taken: asked again once,
// then the read stops with a visible error.
TEST(SpeedDialRead, AReplyForAnotherPositionIsAskedAgainOnceThenStops) {
    OpsHarness h;
    SpeedDialRead op(h.engine);
    h.OpenAndAccept(op);
    h.Deliver(Positions(0, {{0x11}}));
    EXPECT_EQ(h.link.Take(), Calls{"SpeedDialRead(10)"});
    h.Deliver(Positions(250, {{0x22}}));
    EXPECT_EQ(h.link.Take(), Calls{"SpeedDialRead(10)"}) << "asked again";
    h.Deliver(Positions(10, {{0x33}}));
    EXPECT_EQ(h.link.Take(), Calls{"SpeedDialRead(20)"}) << "the right answer goes on";
    h.Deliver(Positions(0xFFFF, {{0x44}}));
    EXPECT_EQ(h.link.Take(), Calls{"SpeedDialRead(20)"}) << "one more time for each request";
    h.Deliver(Positions(0xFFFF, {{0x55}}));
    EXPECT_EQ(h.link.Take(), Calls{});
    EXPECT_TRUE(op.WrongPosition());
    EXPECT_FALSE(op.Complete());
    EXPECT_EQ(h.view.line2, "Die TK-Anlage meldete Position 65535 statt 20; Lesen abgebrochen");
    EXPECT_EQ(h.view.button, "Beenden");
    EXPECT_FALSE(h.view.ended);
    // What was read before the stop is kept. The digits 22, 44 and 55 from the misplaced replies
    // appear under no code.
    ASSERT_EQ(op.Positions().size(), 2u);
    EXPECT_EQ(op.Positions()[0].Kwz, 100);
    EXPECT_EQ(op.Positions()[1].Kwz, 110);
    EXPECT_EQ(op.Positions()[1].Nummer, "33");
    h.Deliver(Positions(20, {{0x66}}));
    EXPECT_EQ(op.Positions().size(), 2u) << "nothing more once stopped";
}

TEST(SpeedDialRead, OverlongAndTruncatedEntries) {
    // 28 digits, four more than an entry keeps; Cut reports the loss.
    std::vector<std::uint8_t> longEntry(14, 0x11);
    auto got = DecodeSpeedDialReply(Positions(20, {{0x12}, longEntry, {0x09}}));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].Kwz, 121);
    EXPECT_EQ(got[1].Nummer, std::string(24, '1'));
    EXPECT_TRUE(got[1].Cut);
    EXPECT_EQ(got[2].Kwz, 122); // the 14 bytes were skipped, not read as entries
    EXPECT_EQ(got[2].Nummer, "09");
    // An entry that claims more bytes than the reply holds ends it.
    auto cut = DecodeSpeedDialReply(Msg(0x48, 0x05, {3, 0, 0, 0, 1, 0x12, 9, 0x11}));
    // The first entry is complete and stays; the second announces nine bytes where one is left.
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].Nummer, "12");
}

} // namespace
} // namespace kalvoran
