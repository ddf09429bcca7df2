/*
 * Plays the exchange for a charge download and checks what it requests, stores and shows. Once the
 * connection is accepted, the download asks for statistics and then for packets of records, by
 * index and by station, until a short or empty packet or the last index ends an exchange; a
 * networked pair then continues with the second one. The harness holds the engine, the timers, the
 * recorded requests and the view. Taking the requests empties the record, so each check sees those
 * made since the last one. However reading ends, the records held are put in order and dated.
 */
#include "pbx/ops/ChargeDownload.h"

#include <gtest/gtest.h>

#include "ExchangeReplies.h"
#include "data/DatumsSchluessel.h"
#include "data/GebDaten.h"
#include "pbx/ops/CutShortNote.h"

#include <functional>

namespace kalvoran {
namespace {

using namespace test;
using Calls = std::vector<std::string>;

class ChargeDownloadTest : public ::testing::Test {
protected:
    // The version decides which record layouts are accepted, and the G3 helper records need this
    // one.
    void SetUp() override { h.settings.AnlSwVersion = '3'; }
    Calls Start() { return h.OpenAndAccept(op); }
    void Statistics(std::uint16_t count, std::uint8_t cmd = cti::kRecordReply) {
        // The count goes low byte first: 1000 is 0x03E8 and is sent as E8 03.
        h.Deliver(Msg(cmd, 0x0F,
                      {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8), 0, 0, 0}));
    }
    // Amounts of the records held, in container order.
    std::vector<std::uint32_t> Amounts() const {
        std::vector<std::uint32_t> out;
        for (int i = 0; i < daten.Anzahl; ++i)
            out.push_back(daten.Satz[i].Betrag);
        return out;
    }
    std::int64_t ReplyLeft() const { return h.timers.Remaining(ConnectionEngine::kReplyTimer); }

    // The download refers to the engine inside the harness and to the records, so both must be
    // declared before it.
    OpsHarness h;
    GebDaten daten;
    ChargeDownload op{h.engine, daten};
};

TEST_F(ChargeDownloadTest, ReadsPacketsAfterStatisticsAndEndsOrdered) {
    daten.Anzahl = 5; // left from before: the download starts empty
    EXPECT_EQ(Start(), Calls{"Statistics@0"});
    EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kStatisticsTimer), 3000);
    EXPECT_EQ(ReplyLeft(), 15000);
    EXPECT_EQ(daten.Anzahl, 0);

    // The reply is accepted under this second command byte as well as under the default one.
    Statistics(20, 0xBC);
    // The timer reports -1 when it is not running: the reply has ended the wait for statistics.
    EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kStatisticsTimer), -1);
    // Twenty records lie in the packets at 0, 8 and 16, and the progress runs up to 2.
    EXPECT_EQ(h.view.progressHigh, 2);
    EXPECT_EQ(h.view.progressStep, 1);
    EXPECT_EQ(h.link.Take(), Calls{"Charges(0)@0"});
    EXPECT_EQ(h.view.line1, "Lese   Anlage; Datensatz Nr   1");

    // Newest first, as an exchange may keep them.
    h.Deliver(RecordsReply(cti::kChargeRecords, 0, 0,
                           {G3Record(19), G3Record(18), G3Record(17), G3Record(16), G3Record(15),
                            G3Record(14), G3Record(13), G3Record(12)}));
    // The next index is the one just answered plus the records it brought, 0 + 8; the line on
    // screen shows that index plus one.
    EXPECT_EQ(h.link.Take(), Calls{"Charges(8)@0"});
    EXPECT_EQ(h.view.line1, "Lese   Anlage; Datensatz Nr   9");
    EXPECT_EQ(ReplyLeft(), 15000);
    h.Deliver(RecordsReply(cti::kChargeRecords, 0, 8, G3Records(4, 8), 0xBC));
    EXPECT_EQ(h.link.Take(), Calls{"Charges(16)@0"});
    EXPECT_EQ(h.view.line1, "Lese   Anlage; Datensatz Nr  17");
    EXPECT_EQ(h.view.progressPos, 2);
    // Four records are fewer than the eight of a full packet, so this reply ends the reading
    // without another request.
    h.Deliver(ChargeReply(0, 16, 0, 4));

    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::Complete);
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < 20; ++i)
        expected.push_back(i);
    // The packets brought 12 to 19, then 4 to 11, then 0 to 3, so ascending amounts show that the
    // records were sorted after reading.
    EXPECT_EQ(Amounts(), expected);
    // The helper records lie one minute apart from the start of 1 January, so these twenty share a
    // single day.
    EXPECT_EQ(daten.VonDatum, (Datum{26, 1, 1}));
    EXPECT_EQ(daten.BisDatum, (Datum{26, 1, 1}));
    EXPECT_TRUE(h.view.ended);
    EXPECT_EQ(h.link.Take(), Calls{"Close"});
    EXPECT_EQ(h.engine.OpDlg(), nullptr);
}

TEST_F(ChargeDownloadTest, NetworkedPairReadsExchangeBFromIndexZero) {
    h.settings.AnlVernetzt = 1;
    Start();
    Statistics(10);
    h.link.Take();
    h.Deliver(ChargeReply(0, 0, 0, 8));
    // A packet of two ends exchange A, and the index starts again at 0 for station 1.
    h.Deliver(ChargeReply(0, 8, 8, 2));
    EXPECT_EQ(h.link.Take(), (Calls{"Charges(8)@0", "Charges(0)@1"}));
    EXPECT_EQ(h.engine.ReadingB, 1);
    // The announced count belonged to exchange A, so it does not carry over and the progress
    // starts again.
    EXPECT_EQ(op.Announced(), 0);
    EXPECT_EQ(h.view.progressPos, 0);
    EXPECT_EQ(h.view.line1, "Lese B-Anlage; Datensatz Nr   1");
    h.Deliver(ChargeReply(1, 0, 10000, 8));
    EXPECT_EQ(h.link.Take(), Calls{"Charges(8)@1"});
    EXPECT_EQ(h.view.line1, "Lese B-Anlage; Datensatz Nr   9");
    // Exchange B held exactly one full packet, so its end shows only in a reply without records.
    h.Deliver(ChargeReply(1, 8, 10008, 0));
    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::Complete);
    EXPECT_EQ(daten.Anzahl, 18);
    // Ten records of A come first. Those of B start at minute 10000, almost seven days later, so
    // sorting keeps them behind.
    EXPECT_EQ(daten.Satz[10].Betrag, 10000u);
    EXPECT_FALSE(CutShortNoteOf(op, daten.Anzahl, true)) << "read to its end";
}

// A download that stops early says how much it read from which exchange; a
// complete one says nothing.
TEST_F(ChargeDownloadTest, StoppedEarlyNotesWhatEachExchangeGave) {
    h.settings.AnlVernetzt = 1;
    Start();
    Statistics(10);
    h.Deliver(ChargeReply(0, 0, 0, 8));
    h.Deliver(ChargeReply(0, 8, 8, 2)); // A complete with 10: on to B
    h.Deliver(ChargeReply(1, 0, 10000, 8));
    h.dialog->OnButton();
    ASSERT_EQ(daten.Anzahl, 18);
    // The note needs the split between the exchanges: of the 18 records held, 10 came from A
    // before the switch and 8 from B.
    const auto note = CutShortNoteOf(op, daten.Anzahl, true);
    ASSERT_TRUE(note);
    EXPECT_EQ(CutShortCounts(*note), "10 Datens\xE4tze von Anlage A, 8 von Anlage B");
}

TEST_F(ChargeDownloadTest, StoppedInExchangeANotesThatBWasNotRead) {
    h.settings.AnlVernetzt = 1;
    Start();
    Statistics(10);
    h.Deliver(ChargeReply(0, 0, 0, 8));
    // Stopping before the switch must not look like an empty exchange B, so the note says that it
    // was not read.
    h.dialog->OnButton();
    const auto note = CutShortNoteOf(op, daten.Anzahl, true);
    ASSERT_TRUE(note);
    EXPECT_EQ(CutShortCounts(*note), "8 Datens\xE4tze von Anlage A, Anlage B nicht gelesen");
}

TEST_F(ChargeDownloadTest, EachExchangeStopsAfterIndex992) {
    h.settings.AnlVernetzt = 1;
    Start();
    Statistics(1000);
    // Indices 0 to 992 in steps of 8 make 125 requests with 1000 records per exchange, so two
    // exchanges give 250 requests and 2000 records.
    const Calls seen = ServeRecords(h, true, 1200, 1000, 8);
    EXPECT_EQ(seen.size(), 250u);
    EXPECT_EQ(seen[124], "Charges(992)@0");
    EXPECT_EQ(seen[125], "Charges(0)@1");
    EXPECT_EQ(seen.back(), "Charges(992)@1");
    EXPECT_EQ(daten.Anzahl, 2000);
    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::Complete);
    EXPECT_EQ(daten.Satz[999].Betrag, 999u);
    // The first record of B follows directly behind the thousand of A, again kept there by its
    // later time.
    EXPECT_EQ(daten.Satz[1000].Betrag, 10000u);
}

TEST_F(ChargeDownloadTest, ExchangeWithoutStatisticsIsReadAfterThreeSeconds) {
    Start();
    // One short of the 3000 allowed for statistics, so no request for records may have gone out
    // yet.
    h.timers.Advance(2999);
    EXPECT_EQ(h.link.Take(), Calls{});
    h.timers.Advance(1);
    EXPECT_EQ(h.link.Take(), Calls{"Charges(0)@0"});
    EXPECT_EQ(ReplyLeft(), 15000);
    // Without a count there is no end to measure progress against, so no range is set.
    EXPECT_FALSE(h.view.rangeSet);
    EXPECT_EQ(h.view.button, "Abbrechen");
    // A statistics reply that comes late starts no second chain.
    Statistics(30);
    EXPECT_EQ(h.link.Take(), Calls{});
    EXPECT_EQ(ReplyLeft(), 15000);
}

TEST_F(ChargeDownloadTest, LayoutFollowsGenerationAndRecordBytes) {
    struct Case {
        std::uint8_t version;
        std::size_t recordSize;
        bool readable;
    };
    // Generation 2 comes with records of 22 or 24 bytes; 22 bytes under generation 3 do not fit
    // and must be refused.
    for (const Case c : {Case{'2', 22, true}, Case{'2', 24, true}, Case{'3', 22, false}}) {
        OpsHarness hh;
        GebDaten d;
        ChargeDownload download(hh.engine, d);
        hh.settings.AnlSwVersion = c.version;
        hh.OpenAndAccept(download);
        hh.timers.Advance(3000);
        hh.link.Take();
        hh.Deliver(RecordsReply(cti::kChargeRecords, 0, 0, std::vector<Bytes>(8, Bytes(c.recordSize, 0x11))));
        if (c.readable) {
            EXPECT_EQ(d.Anzahl, 8) << c.version << c.recordSize;
            // With all bytes 0x11 the stored amount reads 0x1111, or 4369. The 22-byte layout
            // counts in units of ten, which makes 43690.
            EXPECT_EQ(d.Satz[0].Betrag, c.recordSize == 22 ? 0x1111u * 10 : 0x1111u);
            EXPECT_EQ(hh.link.Take(), Calls{"Charges(8)@0"});
        } else {
            EXPECT_EQ(d.Anzahl, 0);
            EXPECT_EQ(hh.view.line2, "Datens\xE4tze nicht kompartiebel");
            EXPECT_EQ(hh.view.button, "Beenden");
            EXPECT_EQ(hh.link.Take(), Calls{});
            // The dialog stays open for the user to read the error, but the reply timer is stopped
            // and nothing more is requested.
            EXPECT_FALSE(hh.view.ended);
            EXPECT_EQ(hh.timers.Remaining(ConnectionEngine::kReplyTimer), -1);
        }
    }
}

TEST_F(ChargeDownloadTest, IncompatibleReplyKeepsRecordsReadSoFar) {
    Start();
    Statistics(16);
    h.link.Take();
    h.Deliver(ChargeReply(0, 0, 0, 8));
    // A record of 23 bytes fits no layout. Unlike implausible contents, a wrong size is not asked
    // for again, so the request for index 8 stays the last one.
    h.Deliver(RecordsReply(cti::kChargeRecords, 0, 8, {Bytes(23, 0)}));
    EXPECT_EQ(daten.Anzahl, 8);
    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::Incompatible);
    EXPECT_EQ(h.link.Take(), Calls{"Charges(8)@0"});
}

// A reply whose records cannot be real (damaged on the line behind a checksum
// that fitted) is not taken: the same packet is asked for again at once, three
// times at most, then the reading stops with a visible error.
TEST_F(ChargeDownloadTest, ImplausibleRecordsAreAskedForAgainThreeTimesThenReadingStops) {
    struct Case {
        const char* name;
        int byte; // of the sixth record
        // The first mask keeps bits and the second sets them. Month 1 in the upper half of byte 7
        // becomes 13 by setting bits alone, because 13 contains the bit of 1; for day 0 the mask
        // 0xE0 clears the lower five bits of byte 8.
        std::uint8_t andMask, orMask;
    } damages[] = {
        {"month 13", 7, 0xFF, 13 << 4}, // month 1 there
        {"month 0", 7, 0x0F, 0},
        {"day 0", 8, 0xE0, 0},
        {"hour 24 and above", 9, 0xFF, 0x03},
        {"minute 60 and above", 9, 0xFF, 0xF0},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        OpsHarness hh;
        hh.settings.AnlSwVersion = '3';
        GebDaten geb;
        ChargeDownload download(hh.engine, geb);
        hh.OpenAndAccept(download);
        hh.timers.Advance(3000); // no statistics
        hh.link.Take();
        hh.Deliver(ChargeReply(0, 0, 0, 8));
        EXPECT_EQ(hh.link.Take(), Calls{"Charges(8)@0"});
        std::vector<Bytes> garbled = G3Records(8, 8);
        // One bad record out of eight is enough: the whole packet is refused, including the seven
        // good ones.
        garbled[5][d.byte] = static_cast<std::uint8_t>((garbled[5][d.byte] & d.andMask) | d.orMask);
        for (int again = 1; again <= 3; ++again) {
            hh.Deliver(RecordsReply(cti::kChargeRecords, 0, 8, garbled));
            EXPECT_EQ(hh.link.Take(), Calls{"Charges(8)@0"}) << again;
            EXPECT_EQ(geb.Anzahl, 8);
            // The repeated request gets the full reply time again.
            EXPECT_EQ(hh.timers.Remaining(ConnectionEngine::kReplyTimer), 15000);
        }
        // The first three garbled replies each led to a repetition; this fourth one finds none
        // left and ends the reading.
        hh.Deliver(RecordsReply(cti::kChargeRecords, 0, 8, garbled));
        EXPECT_EQ(hh.link.Take(), Calls{});
        EXPECT_EQ(download.Detail(), ChargeDownload::Outcome::Garbled);
        EXPECT_EQ(hh.view.line2, "Datens\xE4tze gest\xF6rt empfangen");
        EXPECT_EQ(hh.view.button, "Beenden");
        EXPECT_FALSE(hh.view.ended);
        EXPECT_EQ(geb.Anzahl, 8) << "what was read before stays, nothing of the damaged packet";
        // Stopping with an error still dates the records that were read.
        EXPECT_EQ(geb.VonDatum, (Datum{26, 1, 1}));
    }
}

TEST_F(ChargeDownloadTest, CleanRepetitionOfAGarbledPacketIsTakenAndReadingGoesOn) {
    Start();
    Statistics(24);
    h.link.Take();
    h.Deliver(ChargeReply(0, 0, 0, 8));
    h.link.Take();
    std::vector<Bytes> garbled = G3Records(8, 8);
    garbled[7][8] = 0xE0; // day 0
    // Twice garbled, then clean; each later packet has its own three repetitions.
    for (int round = 0; round < 2; ++round) {
        h.Deliver(RecordsReply(cti::kChargeRecords, 0, static_cast<std::uint16_t>(8 + 8 * round), garbled));
        // Two garbled replies per packet make four in all. If they were counted over the whole
        // reading, the fourth would stop it in the second round.
        h.Deliver(RecordsReply(cti::kChargeRecords, 0, static_cast<std::uint16_t>(8 + 8 * round), garbled));
        h.Deliver(RecordsReply(cti::kChargeRecords, 0, static_cast<std::uint16_t>(8 + 8 * round),
                               G3Records(8 + 8 * round, 8)));
        // The second round's garbled packet carries amount 16 in all eight places, so anything
        // taken from it would show up as doubled amounts.
        for (auto& r : garbled)
            r = G3Record(16);
        garbled[0][8] = 0xE0;
    }
    h.link.Take();
    // Three full packets give no sign of the end, so index 24 is requested and the empty reply
    // finishes the reading.
    h.Deliver(ChargeReply(0, 24, 0, 0));
    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::Complete);
    std::vector<std::uint32_t> expected;
    for (std::uint32_t i = 0; i < 24; ++i)
        expected.push_back(i);
    EXPECT_EQ(Amounts(), expected);
}

TEST_F(ChargeDownloadTest, EmptyMemoryLeavesDialogOpen) {
    h.settings.AnlVernetzt = 1;
    Start();
    Statistics(0);
    // An empty reply at index 0 ends exchange A, and B is still asked before the memory counts as
    // empty.
    h.Deliver(ChargeReply(0, 0, 0, 0));
    h.Deliver(ChargeReply(1, 0, 0, 0));
    EXPECT_EQ(h.view.line2, "Geb\xFChrenspeicher der TK-Anlage leer");
    EXPECT_EQ(h.view.button, "Beenden");
    EXPECT_FALSE(h.view.ended);
    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::Empty);
    // The operation is already over at this point; the button only closes the dialog that kept the
    // message on screen.
    h.dialog->OnButton();
    EXPECT_TRUE(h.view.ended);
}

TEST_F(ChargeDownloadTest, UserEndingEarlyKeepsOrderedRecords) {
    Start();
    Statistics(40);
    h.Deliver(RecordsReply(cti::kChargeRecords, 0, 0,
                           {G3Record(7), G3Record(3), G3Record(5), G3Record(1), G3Record(0), G3Record(2),
                            G3Record(6), G3Record(4)}));
    // Eight of the forty announced records have arrived, out of order, when the user stops.
    h.dialog->OnButton();
    EXPECT_EQ(Amounts(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(h.engine.OpDlg(), nullptr);
    EXPECT_TRUE(h.view.ended);
    // Ending early closes the connection as well as the dialog.
    EXPECT_FALSE(h.engine.LinkOpen());
}

// However the reading ends, the records are ordered and dated before the
// dialog is gone (and anything saves them).
TEST(ChargeDownloadEnds, EveryPathOrdersAndDatesWhatWasRead) {
    struct Case {
        const char* what;
        std::function<void(OpsHarness&)> end;
        OperationResult result;
    } cases[] = {
        {"time-out, then the user's button",
         [](OpsHarness& h) {
             // This is the full reply time, counted from the last request.
             h.timers.Advance(15000);
             EXPECT_EQ(h.view.line1, "Fehler Gegenstelle antwortet nicht !");
             h.dialog->OnButton();
         },
         OperationResult::TimedOut},
        {"the exchange ends the connection",
         [](OpsHarness& h) {
             h.Deliver(Msg(cti::kConnectionEnded));
             h.dialog->OnButton();
         },
         OperationResult::ConnectionLost},
        {"the CTI server ends the conversation (the link closes the dialog)",
         [](OpsHarness& h) {
             // The result is set before the dialog is closed, and closing must not replace it with
             // a cancellation.
             h.dialog->Op().Conclude(OperationResult::ConnectionLost);
             h.dialog->OnClose();
         },
         OperationResult::ConnectionLost},
        {"the user's button", [](OpsHarness& h) { h.dialog->OnButton(); }, OperationResult::Cancelled},
    };
    for (const Case& c : cases) {
        OpsHarness h;
        h.settings.AnlSwVersion = '3';
        GebDaten daten;
        ChargeDownload op{h.engine, daten};
        h.OpenAndAccept(op);
        h.Deliver(Msg(cti::kRecordReply, cti::kStatistics, {40, 0, 0, 0, 0}));
        h.Deliver(RecordsReply(cti::kChargeRecords, 0, 0, G3Records(2, 8)));
        // The record at 9 * 1440 minutes is the latest of all but arrives before earlier ones, so
        // the end date is right only after sorting.
        h.Deliver(RecordsReply(cti::kChargeRecords, 0, 8,
                               {G3Record(9 * 1440), G3Record(1), G3Record(7), G3Record(6), G3Record(5),
                                G3Record(4), G3Record(3), G3Record(0)}));
        c.end(h);
        EXPECT_TRUE(h.view.ended) << c.what;
        ASSERT_EQ(daten.Anzahl, 16) << c.what;
        // Minutes 3 to 7 occur in both packets, so neighbours may be equal and the order is
        // checked as not descending.
        for (int i = 1; i < daten.Anzahl; ++i)
            EXPECT_LE(DatumsSchluessel(daten.Satz[i - 1]), DatumsSchluessel(daten.Satz[i])) << c.what;
        EXPECT_EQ(daten.VonDatum.Tag, daten.Satz[0].Tag) << c.what;
        EXPECT_EQ(daten.BisDatum.Tag, 10) << c.what << ": the last record's day";
        EXPECT_EQ(op.Result(), c.result) << c.what;
        // Records from an incomplete reading also count as unsaved, on whichever path it ended.
        EXPECT_TRUE(daten.marks.unsaved) << c.what;
    }
}

TEST_F(ChargeDownloadTest, RepeatedRepliesAreNotTakenTwice) {
    h.settings.AnlVernetzt = 1;
    Start();
    Statistics(12);
    Statistics(12); // delivered again after a lost acknowledgement
    EXPECT_EQ(h.link.Take(), Calls{"Charges(0)@0"});

    const CtiMsg first = ChargeReply(0, 0, 0, 8);
    h.Deliver(first);
    h.timers.Advance(4000);
    // Index 8 is expected by now, so a second reply for index 0 adds no records and causes no
    // request.
    h.Deliver(first);
    EXPECT_EQ(daten.Anzahl, 8);
    EXPECT_EQ(h.link.Take(), Calls{"Charges(8)@0"});
    // The repeat restarts the reply time: without that, 11000 would be left after the 4000 that
    // passed.
    EXPECT_EQ(ReplyLeft(), 15000); // still guarding the request for index 8

    const CtiMsg lastOfA = ChargeReply(0, 8, 8, 4);
    h.Deliver(lastOfA);
    EXPECT_EQ(h.link.Take(), Calls{"Charges(0)@1"});
    // It names station 0 and index 8 while index 0 of station 1 is awaited. Since the index does
    // not match either, it is dropped and does not count as an answer from the wrong exchange.
    h.Deliver(lastOfA); // must not end the reading of B
    EXPECT_EQ(h.engine.ReadingB, 1);
    EXPECT_EQ(h.link.Take(), Calls{});
    h.Deliver(ChargeReply(1, 0, 10000, 3));
    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::Complete);
    // Twelve records from A and three from B; the packet of three is short and ends B.
    EXPECT_EQ(daten.Anzahl, 15);
}

TEST_F(ChargeDownloadTest, ReplyFromTheOtherExchangeEndsTheOneBeingRead) {
    // Exchange A answers the request meant for an absent exchange B.
    h.settings.AnlVernetzt = 1;
    Start();
    Statistics(11);
    h.Deliver(ChargeReply(0, 0, 0, 8));
    h.Deliver(ChargeReply(0, 8, 8, 3));
    EXPECT_EQ(h.link.Take(), (Calls{"Charges(0)@0", "Charges(8)@0", "Charges(0)@1"}));
    // It answers with records for the index asked: asked once more, as line
    // noise could have changed the station byte; the same answer again ends it.
    h.Deliver(ChargeReply(0, 0, 100, 2));
    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::Running);
    EXPECT_EQ(h.link.Take(), Calls{"Charges(0)@1"});
    h.Deliver(ChargeReply(0, 0, 100, 2));
    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::Complete);
    // The records in the two mismatched answers are not stored, so the eleven of exchange A
    // remain.
    EXPECT_EQ(daten.Anzahl, 11);

    // A single exchange whose reply names the other station has no more records.
    OpsHarness single;
    single.settings.AnlSwVersion = '3';
    GebDaten d;
    ChargeDownload download(single.engine, d);
    single.OpenAndAccept(download);
    single.timers.Advance(3000); // no statistics
    single.Deliver(ChargeReply(0, 0, 0, 8));
    // The first answer from station 1 leads to a repeated request, the second one is believed and
    // ends the reading.
    single.Deliver(ChargeReply(1, 8, 50, 8));
    single.Deliver(ChargeReply(1, 8, 50, 8));
    EXPECT_EQ(download.Detail(), ChargeDownload::Outcome::Complete);
    EXPECT_EQ(d.Anzahl, 8);
}

// Line noise that turns the station byte of our own answer (behind a checksum
// that still fits) must not end the reading early: the exchange would keep
// records that a following delete removes for good.
TEST_F(ChargeDownloadTest, AnswerWithADamagedStationByteIsAskedForAgain) {
    Start();
    Statistics(20);
    h.Deliver(ChargeReply(0, 0, 0, 8));
    // Taking this as the end would leave twelve of the twenty records unread, so index 8 is
    // requested a second time.
    h.Deliver(ChargeReply(1, 8, 8, 8)); // station byte damaged
    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::Running);
    EXPECT_EQ(daten.Anzahl, 8);
    EXPECT_EQ(h.link.Take(), (Calls{"Charges(0)@0", "Charges(8)@0", "Charges(8)@0"}));
    EXPECT_EQ(ReplyLeft(), 15000);
    h.Deliver(ChargeReply(0, 8, 8, 8));
    h.Deliver(ChargeReply(0, 16, 16, 4));
    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::Complete);
    EXPECT_EQ(daten.Anzahl, 20);
    // Each request has its own repetition.
    EXPECT_EQ(h.link.Take(), (Calls{"Charges(16)@0", "Close"}));
}

TEST_F(ChargeDownloadTest, IndexOnlyReplyEndsTheExchangeWhateverItsIndex) {
    Start();
    Statistics(8);
    h.Deliver(ChargeReply(0, 0, 0, 8));
    // Index 8 is awaited, so records for index 0 are passed over.
    h.Deliver(ChargeReply(0, 0, 0, 8)); // a repeat with records is still not taken
    EXPECT_EQ(daten.Anzahl, 8);
    // An empty reply is the end whatever index it carries, so the check that drops repeats must
    // not apply to it.
    h.Deliver(ChargeReply(0, 0xFFFF, 0, 0)); // the end, carrying another index than 8
    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::Complete);
    EXPECT_EQ(daten.Anzahl, 8);
}

TEST_F(ChargeDownloadTest, NewConnectionAfterLineChangeReadsFromTheStartWithoutDoubling) {
    Start();
    Statistics(16);
    h.Deliver(ChargeReply(0, 0, 0, 8));
    h.link.Take();
    // The download connects again by itself and, once accepted, starts over with the statistics
    // request.
    h.Notice(ConnectionEngine::kLineChanged);
    EXPECT_EQ(h.link.Take(), Calls{"Connect"});
    h.Accept();
    EXPECT_EQ(h.link.Take(), (Calls{"Adopt(515,90)", "Statistics@0"}));
    // While statistics are awaited no records have been requested, so this late reply must neither
    // be stored nor start a chain of requests.
    h.Deliver(ChargeReply(0, 8, 8, 8)); // answer to the request before the change
    EXPECT_EQ(h.link.Take(), Calls{});
    Statistics(16);
    h.Deliver(ChargeReply(0, 0, 0, 8));
    h.Deliver(ChargeReply(0, 8, 8, 8));
    // Sixteen records fill two packets exactly, so it takes an empty third reply to end the
    // reading.
    h.Deliver(ChargeReply(0, 16, 16, 0));
    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::Complete);
    // The eight records read before the change were discarded at the restart; had they been kept
    // there would be 24.
    EXPECT_EQ(daten.Anzahl, 16);
}

TEST_F(ChargeDownloadTest, RepliesBeyondContainerKeepWhatFitsAndStop) {
    h.settings.AnlVernetzt = 1;
    Start();
    Statistics(1000);
    // The 125 replies of exchange A and 124 of B leave the request for B's last index open, with
    // 1000 + 992 records held.
    ServeRecords(h, true, 1000, 1000, 8, 125 + 124);
    ASSERT_EQ(h.link.Take(), Calls{"Charges(992)@1"});
    ASSERT_EQ(daten.Anzahl, 1992);
    // Ten records where eight fit.
    h.Deliver(ChargeReply(1, 992, 20000, 10));
    EXPECT_EQ(daten.Anzahl, 2000);
    EXPECT_EQ(op.Detail(), ChargeDownload::Outcome::ContainerFull);
    EXPECT_EQ(h.view.line2, "Geb\xFChrendatenspeicher voll, weitere Datens\xE4tze nicht gelesen");
    EXPECT_EQ(h.view.button, "Beenden");
    EXPECT_EQ(h.link.Take(), Calls{});
    // The eighth record has amount 20000 + 7. It fits into 16 bits, so the mask leaves it
    // unchanged.
    EXPECT_EQ(daten.Satz[1999].Betrag, static_cast<std::uint32_t>(20007 & 0xFFFF));
    // A full container is dated like any other ending.
    EXPECT_EQ(daten.VonDatum, (Datum{26, 1, 1}));
    // Nothing further is taken, whatever arrives.
    h.Deliver(ChargeReply(1, 1002, 30000, 8));
    EXPECT_EQ(daten.Anzahl, 2000);
}

} // namespace
} // namespace kalvoran
