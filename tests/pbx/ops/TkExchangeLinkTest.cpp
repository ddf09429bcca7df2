/*
 * Runs a version query and a charge download through the exchange link, first over a recording
 * wire, then over the serial link in virtual time. Activating the dialog sends a connect request;
 * the acceptance echoes one byte of it and brings the conversation number, and from then on
 * messages go to the dialog's target instead of the main one. The order is fixed: request,
 * acceptance, query, reply. The serial part adds the handshake, in which control bytes frame each
 * message, and its clock moves when the test advances it.
 */
#include "pbx/ops/TkExchangeLink.h"

#include <random>

#include <gtest/gtest.h>

#include "ExchangeReplies.h"
#include "OpsHarness.h"
#include "data/DatumsSchluessel.h"
#include "data/GebDaten.h"
#include "pbx/link/LinkCodec.h"
#include "pbx/link/SerialLink.h"
#include "pbx/ops/ChargeDownload.h"
#include "pbx/ops/VersionQuery.h"
#include "support/FloodingDevice.h"
#include "support/MemorySerialPort.h"
#include "support/RecordingLink.h"

namespace kalvoran {
namespace {

using namespace test;

std::unique_ptr<CtiMsg> Copy(const CtiMsg& m) {
    return std::make_unique<CtiMsg>(m);
}

// The engine needs the link and the link in turn needs the engine, so SetUp closes the circle with
// Attach. chosen is read through the lambda at the time of use, which lets a test take the wire
// away before Start. dialog is declared last and so destroyed first, before the engine, view and
// timers it was given.
class TkExchangeLinkTest : public ::testing::Test {
protected:
    void Start() {
        dialog = std::make_unique<OperationDialog>(engine, op, view, timers);
        engine.OperationStartFlag = 1;
        dialog->OnActivate();
    }
    Grundeinst settings;
    RecordingLink wire;
    TkLink* chosen = &wire;
    CtiRequests requests{[] { return 1000u; }};
    TkExchangeLink link{requests, [this] { return chosen; }};
    FakeDisplay display;
    ConnectionEngine engine{settings, link, display};
    VersionQuery op{engine};
    FakeView view;
    VirtualTimers timers;
    std::unique_ptr<OperationDialog> dialog;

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

    mainSide->OnLinkMessage(12, Copy(Msg(cti::kAccepted, {connect[10]}, 0, 0x0304)));
    EXPECT_NE(wire.Target(), mainSide);
    ASSERT_EQ(wire.sent.size(), 2u);
    const auto& query = wire.sent[1];
    EXPECT_EQ(query[7], 0x10);
    EXPECT_EQ(query[8], 0x03);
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
    engine.OperationStartFlag = 1;
    dialog->OnActivate();
    wire.Target()->OnLinkMessage(12, Copy(Msg(cti::kAccepted, {wire.sent[0][10]}, 0, 9)));
    // The statistics announce 40 records and eight arrive, so the close falls in the middle of the
    // download.
    wire.Target()->OnLinkMessage(12, Copy(Msg(cti::kRecordReply, cti::kStatistics, {40, 0, 0, 0, 0}, 0, 9)));
    // The latest record comes first: 3 * 1440 lies three days after record 0. Once sorted it is
    // last, which gives the range from day 1 to day 4 below.
    wire.Target()->OnLinkMessage(12,
                                 Copy(RecordsReply(cti::kChargeRecords, 0, 0,
                                                   {G3Record(3 * 1440), G3Record(7), G3Record(5), G3Record(1),
                                                    G3Record(0), G3Record(2), G3Record(6), G3Record(4)})));
    ASSERT_EQ(daten.Anzahl, 8);
    wire.Target()->OnLinkClosed();
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(download.Result(), OperationResult::ConnectionLost);
    for (int i = 1; i < daten.Anzahl; ++i)
        EXPECT_LE(DatumsSchluessel(daten.Satz[i - 1]), DatumsSchluessel(daten.Satz[i]));
    EXPECT_EQ(daten.VonDatum.Tag, 1);
    EXPECT_EQ(daten.BisDatum.Tag, 4);
}

TEST_F(TkExchangeLinkTest, MissingLinkLeavesTheStartText) {
    chosen = nullptr;
    settings.DdeOn = 1;
    Start();
    EXPECT_EQ(view.line1, "starte DDEML-Treiber");
    EXPECT_FALSE(engine.LinkOpen());
    EXPECT_TRUE(wire.sent.empty());
}

// The serial link between the engine and a device that floods the line once
// it has accepted, in virtual time. No flood decodes to a reply, so the
// operation's reply time-out falls due 15 s after the request, however many
// bytes arrive in between.
class SerialFloodTest : public ::testing::Test {
protected:
    // savedBase is initialized before this body runs, so it holds the global's old value, which
    // the destructor puts back for later tests. Timers below kReplyTimer belong to the serial
    // link, the rest to the dialog, which may not exist when one falls due.
    SerialFloodTest() {
        LinkChecksumBase = kChecksumBaseDefault;
        link.Attach(engine);
        timers.SetExpiry([this](int id) {
            if (id < ConnectionEngine::kReplyTimer)
                serial.OnTimer(id);
            else if (dialog)
                dialog->OnTimer(id);
        });
    }
    ~SerialFloodTest() override { LinkChecksumBase = savedBase; }

    // Plays the exchange's side of sending: RDY to the request, ACK to the
    // frame; returns the message the program sent.
    CtiMsg TakeRequest() {
        // Drops what was written earlier, so that back() is the frame sent in answer to RDY. The
        // program must have a request waiting.
        port.writes.clear();
        port.Feed(linkctl::RDY);
        const std::vector<std::uint8_t> frame = port.writes.back().bytes;
        port.Feed(linkctl::ACK);
        const auto m = DecodeFrame(frame.data(), frame.size(), kChecksumBaseDefault);
        EXPECT_TRUE(m.has_value());
        return m.value_or(CtiMsg{});
    }
    // The exchange sends m (its length byte as a request's: 9 + n).
    void Receive(CtiMsg m) {
        m.bytes[0] = static_cast<std::uint8_t>(9 + m.bytes[9]);
        port.Feed(linkctl::REQ);
        port.Feed(EncodeFrame(m, kChecksumBaseDefault));
    }

    const std::uint16_t savedBase = LinkChecksumBase;
    Grundeinst settings;
    VirtualTimers timers;
    MemorySerialPort port{[this] { return timers.Now(); }};
    SerialLink serial{port, timers};
    CtiRequests requests{[] { return 1000u; }};
    TkExchangeLink link{requests, [this] { return &serial; }};
    FakeDisplay display;
    ConnectionEngine engine{settings, link, display};
    VersionQuery op{engine};
    FakeView view;
    std::unique_ptr<OperationDialog> dialog;
};

// One engine and one operation serve the four floods in turn, each with a new dialog. The normal
// handshake comes first, so the flood begins with the reply timer already running.
TEST_F(SerialFloodTest, AFloodAfterTheAcceptanceDoesNotPostponeTheReplyTimeOut) {
    for (Flood flood : {Flood::RandomBytes, Flood::EndlessDataRun, Flood::HugeFrames, Flood::WaitBytes}) {
        SCOPED_TRACE(FloodName(flood));
        dialog = std::make_unique<OperationDialog>(engine, op, view, timers);
        engine.OperationStartFlag = 1;
        dialog->OnActivate();
        const CtiMsg connect = TakeRequest();
        Receive(Msg(cti::kAccepted, {connect.bytes[10]}, 0, 9));
        ASSERT_TRUE(op.WasAccepted());
        const CtiMsg query = TakeRequest();
        ASSERT_EQ(query.bytes[7], 0x10);
        ASSERT_EQ(query.bytes[8], 0x03);
        const std::int64_t asked = timers.Now();

        // 80 bytes every 10 ms of virtual time, until the dialog times out.
        std::mt19937 random(3);
        // stream holds the generated bytes and at marks the first one not yet fed. With 30 left
        // over, those move to the front and the new piece goes behind them; it has to bring the
        // total to at least 80, since there is one refill per round.
        std::vector<std::uint8_t> stream;
        std::size_t at = 0;
        bool first = true;
        // The limit of 60000 ms ends the loop should the time-out be pushed back; the result is
        // then still Running and the check below fails instead of the test hanging.
        while (op.Result() == OperationResult::Running && timers.Now() - asked < 60000) {
            if (stream.size() - at < 80) {
                stream.erase(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(at));
                at = 0;
                const auto piece = FloodPiece(flood, first, random);
                first = false;
                stream.insert(stream.end(), piece.begin(), piece.end());
            }
            port.Feed(std::vector<std::uint8_t>(stream.begin() + static_cast<std::ptrdiff_t>(at),
                                                stream.begin() + static_cast<std::ptrdiff_t>(at) + 80));
            at += 80;
            timers.Advance(10);
        }
        EXPECT_EQ(op.Result(), OperationResult::TimedOut);
        // Time moves in steps of 10 ms, so the time-out may be seen up to one step late, but not
        // early.
        EXPECT_LE(timers.Now() - asked, ConnectionEngine::kReplyTimeoutMs + 10);
        EXPECT_GE(timers.Now() - asked, ConnectionEngine::kReplyTimeoutMs);
        EXPECT_EQ(view.button, "Beenden");
        // Closed before it is destroyed, and the old writes dropped, so that the next flood starts
        // with a fresh connect request.
        dialog->OnClose();
        dialog.reset();
        port.writes.clear();
    }
}

} // namespace
} // namespace kalvoran
