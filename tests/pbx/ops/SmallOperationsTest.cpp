/*
 * Plays short operations to their end: deleting records, asking statistics and version, setting
 * and clearing the release code. A test opens an operation through OpsHarness, delivers its
 * answers or lets virtual time run out, then checks the dialog's lines, the button and the outcome
 * the operation reports. Where AnlVernetzt is 1, deletion and the statistics for both exchanges
 * ask station 0 first and station 1 after its answer, so replies have to be delivered in that
 * order.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ExchangeReplies.h"
#include "data/GebDaten.h"
#include "pbx/ops/RecordDeletion.h"
#include "pbx/ops/RecordStatistics.h"
#include "pbx/ops/ReleaseCodeClear.h"
#include "pbx/ops/ReleaseCodeSet.h"
#include "pbx/ops/VersionQuery.h"

namespace kalvoran {
namespace {

using namespace test;
using Calls = std::vector<std::string>;

TEST(RecordDeletion, NetworkedExchangesAreDeletedOneAfterTheOther) {
    for (const auto records : {RecordDeletion::Records::Charges, RecordDeletion::Records::Calls}) {
        const bool charges = records == RecordDeletion::Records::Charges;
        OpsHarness h;
        h.settings.AnlVernetzt = 1;
        RecordDeletion op(h.engine, records);
        EXPECT_EQ(h.OpenAndAccept(op), Calls{charges ? "DeleteCharges@0" : "DeleteCalls@0"});
        h.Deliver(Msg(cti::kRemoteQueryActive)); // whatever arrives counts as the answer
        // A's answer triggers the request to B, and the button still cancels because the operation
        // is half done.
        EXPECT_EQ(h.link.Take(), Calls{charges ? "DeleteCharges@1" : "DeleteCalls@1"});
        EXPECT_EQ(h.engine.ReadingB, 1);
        EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kReplyTimer), 15000);
        EXPECT_EQ(h.view.button, "Abbrechen");
        h.Deliver(Msg(0xBB, 0x0B, {}, 1));
        EXPECT_EQ(h.view.line2,
                  charges ? "Geb\xFChrendatens\xE4tze gel\xF6scht" : "Anrufdatens\xE4tze gel\xF6scht");
        EXPECT_EQ(h.view.button, "Beenden");
        EXPECT_TRUE(op.Done());
    }
}

TEST(RecordDeletion, SingleExchangeIsDoneWithItsOwnAnswer) {
    for (const auto records : {RecordDeletion::Records::Charges, RecordDeletion::Records::Calls}) {
        const bool charges = records == RecordDeletion::Records::Charges;
        // AnlVernetzt is left as the settings start out, so the first answer already ends the
        // operation.
        OpsHarness h;
        RecordDeletion op(h.engine, records);
        h.OpenAndAccept(op);
        h.Deliver(Msg(0x19, 0x23));
        EXPECT_EQ(h.link.Take(), Calls{}) << "no request to a station 1 that does not exist";
        EXPECT_EQ(h.view.line2,
                  charges ? "Geb\xFChrendatens\xE4tze gel\xF6scht" : "Anrufdatens\xE4tze gel\xF6scht");
        EXPECT_EQ(h.view.button, "Beenden");
        EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kReplyTimer), -1);
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(op.Result(), OperationResult::Completed);
    }
}

TEST(RecordDeletion, UnansweredSecondRequestEndsWithTimeout) {
    OpsHarness h;
    h.settings.AnlVernetzt = 1;
    RecordDeletion op(h.engine, RecordDeletion::Records::Charges);
    h.OpenAndAccept(op);
    h.Deliver(Msg(0xB8, 0x0B, {0, 0}));
    // A has answered, so this time-out belongs to B's request; one exchange deleted is not enough
    // for Done().
    h.timers.Advance(15000);
    EXPECT_EQ(h.view.line1, "Fehler Gegenstelle antwortet nicht !");
    EXPECT_EQ(h.view.line2, "");
    EXPECT_FALSE(op.Done());
    EXPECT_EQ(op.Result(), OperationResult::TimedOut);
}

// What each exchange answered is kept, and the dialog's line follows it.
TEST(RecordDeletion, EachExchangesAnswerIsKeptAndShown) {
    struct Case {
        CtiMsg a, b;
        bool done;
        // Holds the count A reported, or nothing when A refused: 0x28 0x00 is read low byte first
        // as 40.
        std::optional<std::uint16_t> countA;
        std::string line;
    };
    // The four rows cover each pairing of deleted (0xBB) and refused (0x1C). Done() needs both
    // deletions, and a refusal by A does not keep B from being asked.
    const Case cases[] = {
        {Msg(0xBB, 0x0B, {0x28, 0}), Msg(0xBB, 0x0B, {3, 0}, 1), true, 40,
         "Geb\xFChrendatens\xE4tze gel\xF6scht"},
        {Msg(0xBB, 0x0B, {0x28, 0}), Msg(0x1C, 0x0B, {}, 1), false, 40,
         "Gel\xF6scht in TK-Anlage A, nicht in B"},
        {Msg(0x1C, 0x0B), Msg(0xBB, 0x0B, {3, 0}, 1), false, std::nullopt,
         "Gel\xF6scht in TK-Anlage B, nicht in A"},
        {Msg(0x1C, 0x0B), Msg(0x1C, 0x0B, {}, 1), false, std::nullopt, "In der TK-Anlage nicht gel\xF6scht"},
    };
    for (const Case& c : cases) {
        OpsHarness h;
        h.settings.AnlVernetzt = 1;
        RecordDeletion op(h.engine, RecordDeletion::Records::Charges);
        h.OpenAndAccept(op);
        h.Deliver(c.a);
        h.Deliver(c.b);
        EXPECT_EQ(op.Done(), c.done) << c.line;
        EXPECT_EQ(op.AnswerOfA().count, c.countA) << c.line;
        EXPECT_EQ(h.view.line2, c.line);
        EXPECT_EQ(h.view.button, "Beenden") << c.line;
    }
}

// For the collection the statistics come from both exchanges, and the dialog
// closes by itself.
TEST(RecordStatistics, BothExchangesAreAskedForTheCollection) {
    OpsHarness h;
    h.settings.AnlVernetzt = 1;
    GebDaten daten;
    RecordStatistics op(h.engine, daten, RecordStatistics::Exchanges::Both);
    EXPECT_EQ(h.OpenAndAccept(op), Calls{"Statistics@0"});
    // Two counts, each low byte first: 40 charge records and 7 call records.
    h.Deliver(Msg(0xB8, 0x0F, {40, 0, 7, 0, 0}));
    EXPECT_EQ(h.link.Take(), Calls{"Statistics@1"});
    h.Deliver(Msg(0xB8, 0x0F, {40, 0, 7, 0, 0})); // A's repetition is not B's answer
    EXPECT_EQ(op.Detail(), RecordStatistics::Outcome::Pending);
    // This frame carries station 1, which makes it B's answer; the command 0xBC is accepted like
    // the 0xB8 of A.
    h.Deliver(Msg(0xBC, 0x0F, {3, 0, 1, 0, 0}, 1));
    EXPECT_EQ(op.Detail(), RecordStatistics::Outcome::Answered);
    EXPECT_EQ(op.ChargeRecords(), 40);
    EXPECT_EQ(op.ChargeRecordsB(), 3);
    EXPECT_EQ(op.CallRecordsB(), 1);
    EXPECT_TRUE(h.dialog->Ended());

    // B without statistics: after its three seconds, as A's would be.
    OpsHarness h2;
    h2.settings.AnlVernetzt = 1;
    RecordStatistics op2(h2.engine, daten, RecordStatistics::Exchanges::Both);
    h2.OpenAndAccept(op2);
    h2.Deliver(Msg(0xB8, 0x0F, {40, 0, 7, 0, 0}));
    h2.timers.Advance(3000);
    EXPECT_EQ(op2.Detail(), RecordStatistics::Outcome::NotSupported);
}

class RecordStatisticsTest : public ::testing::Test {
protected:
    OpsHarness h;
    GebDaten daten;
    // Made without the Exchanges argument: here a finished query leaves its text and the button
    // Beenden.
    RecordStatistics op{h.engine, daten};
};

TEST_F(RecordStatisticsTest, ShowsBothCounts) {
    daten.Anzahl = 7;
    EXPECT_EQ(h.OpenAndAccept(op), Calls{"Statistics@0"});
    EXPECT_EQ(daten.Anzahl, 7) << "the statistics leave the charges in memory alone";
    // Statistics wait on a timer of their own, 3 seconds in place of the usual 15, because silence
    // here ends as NotSupported and not as an exchange that fails to answer.
    EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kStatisticsTimer), 3000);
    EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kReplyTimer), -1);
    // 0x2C 0x01 is 0x012C = 300 and 0x05 0x00 is 5.
    h.Deliver(Msg(0xB8, 0x0F, {0x2C, 0x01, 0x05, 0x00, 0x00}));
    EXPECT_EQ(h.view.line2, "Geb\xFChren-S\xE4tze 300, Arufe 5");
    EXPECT_EQ(h.view.button, "Beenden");
    EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kStatisticsTimer), -1);
    EXPECT_EQ(op.Detail(), RecordStatistics::Outcome::Answered);
}

TEST_F(RecordStatisticsTest, UnansweredStatisticsAreNotSupported) {
    h.OpenAndAccept(op);
    h.timers.Advance(3000);
    EXPECT_EQ(h.view.line1, "Abfrage wird von dieser EPROM-Version");
    EXPECT_EQ(h.view.line2, "nicht unterst\xFCtzt !");
    EXPECT_EQ(h.view.button, "Beenden");
    // The time-out changes the texts and the outcome but does not end the operation in the engine.
    EXPECT_EQ(h.engine.Running(), TkOperation::RecordStatistics);
    EXPECT_EQ(op.Detail(), RecordStatistics::Outcome::NotSupported);
}

TEST_F(RecordStatisticsTest, UnansweredConnectionRequestTimesOut) {
    // Open without Accept: the connection itself stays unanswered, so the 15 second reply timer
    // decides and the outcome is NoAnswer instead of NotSupported.
    h.Open(op);
    h.timers.Advance(15000);
    EXPECT_EQ(h.view.line1, "Fehler Gegenstelle antwortet nicht !");
    EXPECT_EQ(h.view.button, "Beenden");
    EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kStatisticsTimer), -1);
    EXPECT_EQ(h.engine.Running(), TkOperation::RecordStatistics);
    EXPECT_EQ(op.Detail(), RecordStatistics::Outcome::NoAnswer);
}

TEST(VersionQuery, AnswerMakesGenerationThreeWhateverTheText) {
    OpsHarness h;
    VersionQuery op(h.engine);
    h.settings.AnlSwVersion = '2';
    EXPECT_EQ(h.OpenAndAccept(op), Calls{"Version"});
    EXPECT_EQ(h.view.line1, "lese EPROM-Version");
    // The text begins after four data bytes and stops at the zero, so the x is ignored. The
    // generation becomes '3' by the reply alone, although the text says V2.00.
    h.Deliver(Msg(cti::kSoftwareVersion, {1, 2, 3, 4, 'V', '2', '.', '0', '0', 0, 'x'}));
    EXPECT_EQ(h.settings.AnlSwVersion, '3');
    EXPECT_EQ(h.view.line2, "Version der Anlage ist V2.00");
    EXPECT_EQ(h.view.button, "Beenden");
    EXPECT_EQ(op.VersionText(), "V2.00");
}

TEST(VersionQuery, UnterminatedTextStopsAtTheData) {
    OpsHarness h;
    VersionQuery op(h.engine);
    h.OpenAndAccept(op);
    // Four leading bytes and two characters fill bytes 10 to 15 of the frame, and byte 9 states 6.
    // The Z at byte 16 is outside that count, so it must not appear in the text.
    std::vector<std::uint8_t> data(4, 0);
    data.insert(data.end(), {'V', '3'});
    auto msg = Msg(cti::kSoftwareVersion, data);
    msg.bytes[16] = 'Z'; // beyond n
    h.Deliver(msg);
    EXPECT_EQ(op.VersionText(), "V3");
}

TEST(ReleaseCode, AcceptedRefusedAndCleared) {
    struct Case {
        std::uint8_t cmd;
        const char* line;
        ReleaseCodeSet::Outcome outcome;
        const char* codeAfter;
    };
    // A refusal also empties the stored code, so the 1234 survives only in the accepted case.
    for (const Case c : {Case{0x19, "Kennwort gesetzt", ReleaseCodeSet::Outcome::Accepted, "1234"},
                         Case{0x1D, "Kennwort abgelehnt", ReleaseCodeSet::Outcome::Refused, ""}}) {
        OpsHarness h;
        h.settings.FwzKz = "1234";
        ReleaseCodeSet op(h.engine);
        EXPECT_EQ(h.OpenAndAccept(op), Calls{"SetCode(1234)"});
        h.Deliver(Msg(c.cmd, 0x1D));
        EXPECT_EQ(h.view.line2, c.line);
        EXPECT_EQ(h.view.button, "Beenden");
        EXPECT_EQ(op.Detail(), c.outcome);
        EXPECT_EQ(h.settings.FwzKz, c.codeAfter);
    }

    OpsHarness h;
    h.settings.FwzKz = "1234";
    ReleaseCodeClear op(h.engine);
    EXPECT_EQ(h.OpenAndAccept(op), Calls{"ClearCode"});
    // Clearing takes two messages: the first just switches the display to blinking asterisks, and
    // the code is removed with the second.
    h.Deliver(Msg(cti::kRemoteQueryActive));
    EXPECT_EQ(h.display.state, "online:****:blink");
    EXPECT_EQ(h.settings.FwzKz, "1234");
    h.Deliver(Msg(cti::kRemoteQueryEnded));
    EXPECT_EQ(h.view.line2, "Kennwort gel\xF6scht");
    EXPECT_EQ(h.display.state, "offline");
    EXPECT_EQ(h.settings.FwzKz, "");
}

} // namespace
} // namespace kalvoran
