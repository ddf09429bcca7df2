/*
 * Runs the connection engine and the operation dialog over the real exchange link, with a
 * recording wire in place of the line. Tests read the bytes that were sent and play the exchange
 * by calling the wire's current target. That target changes once the connection is accepted, so it
 * is fetched again before each later delivery. The fixture wires the objects together, and a test
 * may swap in another operation or take the wire away.
 */
#include "pbx/ops/TkExchangeLink.h"

#include <gtest/gtest.h>

#include "ExchangeReplies.h"
#include "OpsHarness.h"
#include "data/DatumsSchluessel.h"
#include "data/GebDaten.h"
#include "pbx/ops/ChargeDownload.h"
#include "pbx/ops/VersionQuery.h"
#include "support/RecordingLink.h"

namespace kalvoran {
namespace {

using namespace test;

// The target takes each message by unique_ptr, so every delivery needs a heap copy of its own.
std::unique_ptr<CtiMsg> Copy(const CtiMsg& m) {
    return std::make_unique<CtiMsg>(m);
}

class TkExchangeLinkTest : public ::testing::Test {
protected:
    void Start() {
        dialog = std::make_unique<OperationDialog>(engine, op, view, timers);
        // The flag must be raised before the activation, which here is called by hand because no
        // window exists.
        OperationStartFlag = 1;
        dialog->OnActivate();
    }
    Grundeinst settings;
    RecordingLink wire;
    TkLink* chosen = &wire;
    CtiRequests requests{[] { return 1000u; }};
    // The lambda reads the pointer at the time of the call, so a test can still set it to null
    // after the fixture is built.
    TkExchangeLink link{requests, [this] { return chosen; }};
    FakeDisplay display;
    ConnectionEngine engine{settings, link, display};
    VersionQuery op{engine};
    FakeView view;
    VirtualTimers timers;
    // Declared last and so destroyed first, before the engine, view and timers it was given.
    std::unique_ptr<OperationDialog> dialog;

    // The engine needs the link in its constructor, so the link can learn of the engine only once
    // both exist.
    void SetUp() override { link.Attach(engine); }
};

TEST_F(TkExchangeLinkTest, ConnectsThroughTheBuildersAndMovesTheTargetToTheDialog) {
    Start();
    ASSERT_EQ(wire.sent.size(), 1u);
    const auto& connect = wire.sent[0];
    EXPECT_EQ(connect[7], 0x10);
    EXPECT_EQ(connect[8], 0x00);
    TkLinkTarget* mainSide = wire.Target();
    ASSERT_NE(mainSide, nullptr);

    // Byte 10 of the connect request must come back in the acceptance, otherwise the conversation
    // number 0x0304 would not be taken over.
    mainSide->OnLinkMessage(12, Copy(Msg(cti::kAccepted, {connect[10]}, 0, 0x0304)));
    EXPECT_NE(wire.Target(), mainSide);
    ASSERT_EQ(wire.sent.size(), 2u);
    const auto& query = wire.sent[1];
    EXPECT_EQ(query[7], 0x10);
    EXPECT_EQ(query[8], 0x03);
    // The number is stored low byte first: 04 and 03 give 0x0304.
    EXPECT_EQ(query[5] | query[6] << 8, 0x0304); // the echoed byte matched: the number is adopted

    wire.Target()->OnLinkMessage(20, Copy(Msg(cti::kSoftwareVersion, {0, 0, 0, 0, 'V', '3', 0})));
    EXPECT_EQ(view.line2, "Version der Anlage ist V3");
}

TEST_F(TkExchangeLinkTest, ServerEndingTheConversationClosesTheDialog) {
    Start();
    wire.Target()->OnLinkMessage(12, Copy(Msg(cti::kAccepted, {wire.sent[0][10]}, 0, 9)));
    wire.Target()->OnLinkClosed();
    EXPECT_TRUE(view.ended);
    EXPECT_FALSE(engine.LinkOpen());
    EXPECT_EQ(settings.OpDlg, nullptr);
    EXPECT_EQ(op.Result(), OperationResult::ConnectionLost);
}

// The server ending the conversation in the middle of a charge download
// closes the dialog: what was read is ordered and dated all the same.
TEST_F(TkExchangeLinkTest, ServerEndingAChargeDownloadLeavesTheRecordsInOrder) {
    settings.AnlSwVersion = '3';
    GebDaten daten;
    ChargeDownload download(engine, daten);
    dialog = std::make_unique<OperationDialog>(engine, download, view, timers);
    OperationStartFlag = 1;
    dialog->OnActivate();
    wire.Target()->OnLinkMessage(12, Copy(Msg(cti::kAccepted, {wire.sent[0][10]}, 0, 9)));
    // Announces 40 records, of which only eight are delivered, so the close falls in the middle of
    // the download.
    wire.Target()->OnLinkMessage(12, Copy(Msg(cti::kRecordReply, cti::kStatistics, {40, 0, 0, 0, 0}, 0, 9)));
    // The arguments are minutes from a common start and deliberately out of order. 3 * 1440 is
    // three days later, which puts that record on day 4 and the others on day 1.
    wire.Target()->OnLinkMessage(12,
                                 Copy(RecordsReply(cti::kChargeRecords, 0, 0,
                                                   {G3Record(3 * 1440), G3Record(7), G3Record(5), G3Record(1),
                                                    G3Record(0), G3Record(2), G3Record(6), G3Record(4)})));
    ASSERT_EQ(daten.Anzahl, 8);
    wire.Target()->OnLinkClosed();
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(download.Result(), OperationResult::ConnectionLost);
    // Compares neighbours only, which is enough to prove the whole list ascending.
    for (int i = 1; i < daten.Anzahl; ++i)
        EXPECT_LE(DatumsSchluessel(daten.Satz[i - 1]), DatumsSchluessel(daten.Satz[i]));
    EXPECT_EQ(daten.VonDatum.Tag, 1);
    EXPECT_EQ(daten.BisDatum.Tag, 4);
}

TEST_F(TkExchangeLinkTest, MissingLinkLeavesTheStartText) {
    chosen = nullptr;
    // Selects the DDEML wording of the start text. Without a wire the dialog gets no further than
    // that text.
    settings.DdeOn = 1;
    Start();
    EXPECT_EQ(view.line1, "starte DDEML-Treiber");
    EXPECT_FALSE(engine.LinkOpen());
    EXPECT_TRUE(wire.sent.empty());
}

} // namespace
} // namespace kalvoran
