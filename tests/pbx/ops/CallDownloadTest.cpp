/*
 * Plays the exchange to a download of call records and checks which requests go out, what is
 * stored and how the reading ends. Each reply carries a station and a start index, and the
 * download compares both with what it asked for. A full packet of ten leads to the next request, a
 * shorter one ends the station. Requests appear as "Calls(index)@station", with station 0 for
 * exchange A and 1 for B.
 */
#include "pbx/ops/CallDownload.h"

#include <gtest/gtest.h>

#include "ExchangeReplies.h"
#include "data/AnrDaten.h"

namespace kalvoran {
namespace {

using namespace test;
using Calls = std::vector<std::string>;

class CallDownloadTest : public ::testing::Test {
protected:
    // `first` is the index the reply claims to start at, `from` the number of the first test
    // record. They differ for B, whose records are numbered from 10000, so index 10 there goes
    // with record 10010.
    CtiMsg Reply(std::uint8_t station, std::uint16_t first, int from, int count) {
        return RecordsReply(cti::kCallRecords, station, first, CallRecords(from, count));
    }
    OpsHarness h;
    AnrDaten daten;
    CallDownload op{h.engine, daten};
};

TEST_F(CallDownloadTest, ReadsTenAtATimeWithoutStatistics) {
    // A leftover count, to show that opening the download starts again from 0.
    daten.Anzahl = 3;
    EXPECT_EQ(h.OpenAndAccept(op), Calls{"Calls(0)@0"});
    EXPECT_EQ(daten.Anzahl, 0);
    EXPECT_EQ(h.view.line2, "Lese A-Anlage; Datensatz Nr   1");
    EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kReplyTimer), 15000);
    std::vector<Bytes> newestFirst;
    // The packet arrives newest first, yet the records must end up in ascending order, which the
    // check of Dauer against the index proves.
    for (int i = 9; i >= 0; --i)
        newestFirst.push_back(CallRecord(i));
    h.Deliver(RecordsReply(cti::kCallRecords, 0, 0, newestFirst, 0xBC));
    EXPECT_EQ(h.link.Take(), Calls{"Calls(10)@0"});
    EXPECT_EQ(h.view.line2, "Lese A-Anlage; Datensatz Nr  11");
    h.Deliver(Reply(0, 10, 10, 4));
    EXPECT_EQ(op.Detail(), CallDownload::Outcome::Complete);
    ASSERT_EQ(daten.Anzahl, 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(daten.Satz[i].Dauer, i);
    EXPECT_EQ(daten.VonDatum, (Datum{26, 1, 1}));
    EXPECT_TRUE(h.view.ended);
    EXPECT_EQ(h.engine.OpDlg(), nullptr);
}

TEST_F(CallDownloadTest, TrailingBytesOfAReplyAreIgnored) {
    h.OpenAndAccept(op);
    CtiMsg reply = Reply(0, 0, 0, 10);
    // Only the data length grows, by 5. The next request, for index 10, shows that the ten records
    // were still counted correctly.
    reply.bytes[9] = static_cast<std::uint8_t>(reply.bytes[9] + 5);
    h.Deliver(reply);
    EXPECT_EQ(daten.Anzahl, 10);
    EXPECT_EQ(h.link.Take(), Calls{"Calls(10)@0"});
}

TEST_F(CallDownloadTest, NetworkedRequestsStopBeforeIndex75AndSecondPacketOfBIsNumbered11) {
    h.settings.AnlVernetzt = 1;
    h.OpenAndConnect(op);
    const Calls seen = ServeRecords(h, false, 80, 15, 10, 9);
    // Eight requests to A, for indices 0 to 70, then the first to B. The packet at 70 was full,
    // but the next index, 80, lies beyond the limit, so A is not asked again.
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[7], "Calls(70)@0");
    EXPECT_EQ(seen[8], "Calls(0)@1");
    EXPECT_EQ(h.link.Take(), Calls{"Calls(10)@1"});
    EXPECT_EQ(h.view.line2, "Lese B-Anlage; Datensatz Nr  11");
    h.Deliver(Reply(1, 10, 10010, 5));
    EXPECT_EQ(daten.Anzahl, 95); // 80 from A, 15 from B
    EXPECT_EQ(op.Detail(), CallDownload::Outcome::Complete);
}

TEST_F(CallDownloadTest, ImplausibleRecordsAreAskedForAgainThreeTimesThenReadingStops) {
    h.OpenAndAccept(op);
    h.Deliver(Reply(0, 0, 0, 10));
    EXPECT_EQ(h.link.Take(), Calls{"Calls(10)@0"});
    std::vector<Bytes> garbled = CallRecords(10, 10);
    // The hour is in the upper five bits: 0xF8 sets them all, which gives 31.
    garbled[3][1] |= 0xF8; // hour 31
    for (int again = 1; again <= 3; ++again) {
        h.Deliver(RecordsReply(cti::kCallRecords, 0, 10, garbled));
        EXPECT_EQ(h.link.Take(), Calls{"Calls(10)@0"}) << again;
    }
    // The fourth bad packet in a row: the first reply and three repetitions. None of its records
    // is kept, not even the plausible ones, so the count stays at 10.
    h.Deliver(RecordsReply(cti::kCallRecords, 0, 10, garbled));
    EXPECT_EQ(h.link.Take(), Calls{});
    EXPECT_EQ(op.Detail(), CallDownload::Outcome::Garbled);
    EXPECT_EQ(h.view.line2, "Datens\xE4tze gest\xF6rt empfangen");
    EXPECT_EQ(h.view.button, "Beenden");
    EXPECT_EQ(daten.Anzahl, 10);

    // A clean repetition is taken like any reply.
    OpsHarness hh;
    AnrDaten anr;
    CallDownload calls(hh.engine, anr);
    hh.OpenAndAccept(calls);
    hh.Deliver(RecordsReply(cti::kCallRecords, 0, 0, garbled));
    EXPECT_EQ(hh.link.Take(), Calls{"Calls(0)@0"});
    hh.Deliver(Reply(0, 0, 0, 4));
    EXPECT_EQ(calls.Detail(), CallDownload::Outcome::Complete);
    EXPECT_EQ(anr.Anzahl, 4);
}

TEST_F(CallDownloadTest, TwoFullExchangesKeepWhatFitsAndSaySo) {
    h.settings.AnlVernetzt = 1;
    h.OpenAndConnect(op);
    ServeRecords(h, false, 80, 80, 10);
    // 80 from A leave room for 70 of B's 80, so the last one stored is 10069.
    EXPECT_EQ(daten.Anzahl, 150);
    EXPECT_EQ(op.Detail(), CallDownload::Outcome::ContainerFull);
    EXPECT_EQ(h.view.line2, "Anrufdatenspeicher voll, weitere Datens\xE4tze nicht gelesen");
    EXPECT_EQ(h.view.button, "Beenden");
    EXPECT_FALSE(h.view.ended);
    EXPECT_EQ(daten.Satz[149].Dauer, 10069); // B's records 10000..10069
}

TEST_F(CallDownloadTest, EmptyMemoryAndRepeatedReplies) {
    h.OpenAndAccept(op);
    const CtiMsg first = Reply(0, 0, 0, 10);
    h.Deliver(first);
    // The same reply again adds no records and triggers no second request.
    h.Deliver(first);
    EXPECT_EQ(daten.Anzahl, 10);
    EXPECT_EQ(h.link.Take(), Calls{"Calls(10)@0"});
    h.Deliver(Msg(cti::kSoftwareVersion, {})); // not a records reply: ignored
    h.Deliver(Reply(0, 10, 0, 0));
    EXPECT_EQ(op.Detail(), CallDownload::Outcome::Complete);

    OpsHarness empty;
    AnrDaten d;
    CallDownload download(empty.engine, d);
    empty.OpenAndAccept(download);
    // Nothing at index 0 means an empty memory, and the message stays up until the button is
    // pressed. An empty packet at index 10, as above, is just the normal end.
    empty.Deliver(Reply(0, 0, 0, 0));
    EXPECT_EQ(empty.view.line2, "Anrufspeicher der TK-Anlage leer");
    EXPECT_EQ(empty.view.button, "Beenden");
    EXPECT_FALSE(empty.view.ended);
}

TEST_F(CallDownloadTest, OtherStationEndsTheExchangeButItsRepeatDoesNot) {
    h.settings.AnlVernetzt = 1;
    h.OpenAndAccept(op);
    h.Deliver(Reply(0, 0, 0, 10));
    const CtiMsg lastOfA = Reply(0, 10, 10, 4);
    h.Deliver(lastOfA);
    EXPECT_EQ(h.link.Take(), (Calls{"Calls(10)@0", "Calls(0)@1"}));
    h.Deliver(lastOfA); // repeated after a lost acknowledgement
    EXPECT_EQ(op.Detail(), CallDownload::Outcome::Running);
    // Both this reply and the repeat carry station 0 while B is being asked. The repeat starts at
    // 10, but this one at 0, the index B was asked for.
    h.Deliver(Reply(0, 0, 0, 0)); // A answers for an absent B
    EXPECT_EQ(op.Detail(), CallDownload::Outcome::Complete);
    EXPECT_EQ(daten.Anzahl, 14);
}

// See the charge download: our answer with a damaged station byte is asked
// for again instead of ending exchange A.
TEST_F(CallDownloadTest, AnswerWithADamagedStationByteIsAskedForAgain) {
    h.OpenAndAccept(op);
    h.Deliver(Reply(0, 0, 0, 10));
    // The index is right and only the station is wrong. These ten records are dropped and index 10
    // is requested again, so 10 + 3 = 13 remain.
    h.Deliver(Reply(1, 10, 10, 10));
    EXPECT_EQ(op.Detail(), CallDownload::Outcome::Running);
    EXPECT_EQ(h.link.Take(), (Calls{"Calls(10)@0", "Calls(10)@0"}));
    h.Deliver(Reply(0, 10, 10, 3));
    EXPECT_EQ(op.Detail(), CallDownload::Outcome::Complete);
    EXPECT_EQ(daten.Anzahl, 13);
}

// The records are ordered and dated however the reading ends, so that what
// is saved is in date order.
TEST_F(CallDownloadTest, EndingEarlyOrdersAndDatesTheRecords) {
    h.OpenAndAccept(op);
    // Ten records out of order: a full packet, so the download is still running when the button
    // ends it.
    h.Deliver(RecordsReply(cti::kCallRecords, 0, 0,
                           {CallRecord(5), CallRecord(1), CallRecord(3), CallRecord(2), CallRecord(4),
                            CallRecord(0), CallRecord(9), CallRecord(8), CallRecord(7), CallRecord(6)}));
    h.dialog->OnButton();
    EXPECT_TRUE(h.view.ended);
    EXPECT_EQ(daten.Anzahl, 10);
    EXPECT_EQ(daten.Satz[0].Dauer, 0);
    EXPECT_EQ(daten.Satz[9].Dauer, 9);
    EXPECT_FALSE(h.engine.LinkOpen());
    EXPECT_EQ(op.Result(), OperationResult::Cancelled);
}

} // namespace
} // namespace kalvoran
