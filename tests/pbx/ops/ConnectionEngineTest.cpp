/*
 * Checks how the connection engine opens the link, asks for a connection, hands over to an
 * operation and takes control back when something fails. Opening the dialog starts the link and
 * the connection request; the acceptance then adopts the connection and calls the operation's
 * Begin. A small probe operation sends one query there and notes the messages passed to it. A
 * reply timer of 15000 ms guards the open request, and most tests turn on which events restart it,
 * stop it or leave it running.
 */
#include "pbx/ops/ConnectionEngine.h"

#include <gtest/gtest.h>

#include "OpsHarness.h"

namespace kalvoran {
namespace {

using test::Msg;
using test::OpsHarness;
using Calls = std::vector<std::string>;

// An operation that asks one question and records what it is passed.
class ProbeOperation final : public Operation {
public:
    explicit ProbeOperation(ConnectionEngine& engine) : engine_(engine) {}
    TkOperation Kind() const override { return TkOperation::ReadVersion; }
    void Prepare() override { ++prepared; }
    // Called once the exchange has accepted the connection. The operation arms the timer for its
    // own query; without that, a missing answer would leave the dialog waiting.
    void Begin(OperationDialog& dialog) override {
        ++begun;
        engine_.Link().CtiVersionQuery();
        engine_.ArmReplyTimer(&dialog);
    }
    void OnMessage(OperationDialog&, const CtiMsg& m) override {
        // Joins both bytes into one number: command 0x19 with sub code 0x23 is noted as 0x1923.
        passed.push_back(m.Command() * 256 + m.SubCode());
    }
    int prepared = 0, begun = 0;
    std::vector<int> passed;

private:
    ConnectionEngine& engine_;
};

class ConnectionEngineTest : public ::testing::Test {
protected:
    OpsHarness h;
    ProbeOperation op{h.engine};
    std::int64_t ReplyLeft() const { return h.timers.Remaining(ConnectionEngine::kReplyTimer); }
};

TEST_F(ConnectionEngineTest, StartOpensLinkOnConfiguredPortAndAsksForConnection) {
    h.settings.ComPort = 1;
    h.settings.Baudrate = 0;
    h.Open(op);
    EXPECT_EQ(h.view.line1, "starte V24-Treiber");
    // The port is the setting plus one, so ComPort 1 opens port 2; the baud rate setting is passed
    // on unchanged.
    EXPECT_EQ(h.link.Take(), (Calls{"Open(2,0)", "Connect"}));
    EXPECT_TRUE(h.engine.LinkOpen());
    EXPECT_EQ(h.engine.Running(), TkOperation::ReadVersion);
    EXPECT_EQ(h.engine.OpDlg(), h.dialog.get());
    EXPECT_EQ(ReplyLeft(), 15000);
    EXPECT_EQ(h.link.target, LinkTarget::MainWindow);
}

TEST_F(ConnectionEngineTest, FailedLinkStartSaysWhatCouldNotBeOpened) {
    h.settings.DdeOn = 1;
    h.link.openSucceeds = false;
    h.Open(op);
    EXPECT_EQ(h.link.Take(), (Calls{"Open(1,2)"}));
    EXPECT_FALSE(h.engine.LinkOpen());
    EXPECT_EQ(ReplyLeft(), -1);
    // The text is split because a hex escape takes in every hex digit behind it: in one piece,
    // both letters f would be read as part of the escape.
    EXPECT_EQ(h.view.line1, "kann /dev/ttyS9 nicht \xF6"
                            "ffnen")
        << "not \"starte ...\" for ever";
    EXPECT_EQ(h.view.button, "Beenden");
    EXPECT_EQ(op.Result(), OperationResult::LinkFailed);
    h.dialog->OnButton();
    EXPECT_TRUE(h.view.ended);
    EXPECT_EQ(h.link.Take(), Calls{}); // nothing to close
}

TEST_F(ConnectionEngineTest, AcceptanceMovesTargetAndBeginsOperation) {
    h.Open(op);
    h.link.Take();
    h.Accept(0x5A);
    EXPECT_EQ(h.link.Take(), (Calls{"Adopt(515,90)", "Version"}));
    EXPECT_EQ(h.engine.LinkId(), OpsHarness::kConn);
    EXPECT_EQ(h.link.target, LinkTarget::OperationDialog);
    EXPECT_EQ(h.view.line1, "Verbindung zur TK-Anlage besteht");
    EXPECT_EQ(h.display.state, "offline:blink");
    EXPECT_EQ(op.begun, 1);
    // The engine uses up the acceptance itself: it leads to Begin and is not passed on as a
    // message.
    EXPECT_TRUE(op.passed.empty());
}

TEST_F(ConnectionEngineTest, KeepAliveAnsweredOnlyForOwnConnectionAndKeepsTimeout) {
    h.OpenAndAccept(op);
    h.timers.Advance(5000);
    // A poll for another connection gets no answer. The one for the own connection does, but the
    // timer runs on: 15000 - 5000 = 10000.
    h.Deliver(Msg(cti::kKeepAlivePoll, {}, 0, OpsHarness::kConn + 1));
    EXPECT_EQ(h.link.Take(), Calls{});
    h.Deliver(Msg(cti::kKeepAlivePoll, {}, 0, OpsHarness::kConn));
    EXPECT_EQ(h.link.Take(), Calls{"KeepAliveAnswer"});
    // The poll answers no request: the version query's time-out runs on.
    EXPECT_EQ(ReplyLeft(), 10000);
    h.Deliver(Msg(cti::kAcknowledged));
    EXPECT_EQ(ReplyLeft(), 10000);
    EXPECT_TRUE(op.passed.empty());
}

TEST_F(ConnectionEngineTest, EachRefusalRepeatsTheConnectionRequestUnderNewTimeout) {
    h.Open(op);
    h.link.Take();
    for (int i = 0; i < 2; ++i) {
        // Two waits of 14000 ms exceed the limit together, so the request survives only because
        // each refusal starts the timer anew. The third wait, without a refusal, runs out.
        h.timers.Advance(14000);
        h.Deliver(Msg(cti::kRefused));
        EXPECT_EQ(h.view.line1, "Verbindungwunsch wurde abgewiesen");
        EXPECT_EQ(h.link.Take(), Calls{"Connect"});
        EXPECT_EQ(ReplyLeft(), 15000);
    }
    h.timers.Advance(15000);
    EXPECT_EQ(h.view.line1, "Fehler Gegenstelle antwortet nicht !");
}

TEST_F(ConnectionEngineTest, TimeoutEndsOperationAndNextOperationStartsAfresh) {
    h.OpenAndAccept(op);
    h.timers.Advance(14999);
    EXPECT_EQ(h.view.button, "Abbrechen");
    h.timers.Advance(1);
    EXPECT_EQ(h.view.line1, "Fehler Gegenstelle antwortet nicht !");
    EXPECT_EQ(h.view.button, "Beenden");
    // The time-out removes the operation but leaves the link open. The late reply below therefore
    // finds no operation, and closing the dialog still has a link to close.
    EXPECT_EQ(h.engine.Running(), TkOperation::None);
    EXPECT_TRUE(h.engine.LinkOpen()); // until the dialog closes

    // A late reply reaches the engine but has no effect.
    h.Deliver(Msg(cti::kSoftwareVersion, {0, 0, 0, 0, 'X', 0}));
    EXPECT_TRUE(op.passed.empty());
    EXPECT_EQ(h.display.state, "offline");

    h.dialog->OnButton();
    EXPECT_TRUE(h.view.ended);
    EXPECT_EQ(h.link.Take(), Calls{"Close"});
    EXPECT_FALSE(h.engine.LinkOpen());
    EXPECT_EQ(h.engine.OpDlg(), nullptr);

    ProbeOperation next(h.engine);
    h.view = {};
    h.Open(next);
    EXPECT_EQ(h.link.Take(), (Calls{"Open(1,2)", "Connect"}));
}

TEST_F(ConnectionEngineTest, ExchangeEndingTheConnectionStopsOperation) {
    h.OpenAndAccept(op);
    h.Deliver(Msg(cti::kConnectionEnded));
    EXPECT_EQ(h.view.line1, "Die Verbindung zur TK-Anlage wurde unterbrochen");
    EXPECT_EQ(h.engine.Running(), TkOperation::None);
    // Here the connection itself is gone, so the id returns to 0 and the timer stops, which a
    // later time-out message would otherwise overwrite.
    EXPECT_EQ(h.engine.LinkId(), 0);
    EXPECT_EQ(h.display.state, "offline");
    EXPECT_EQ(ReplyLeft(), -1);
    EXPECT_FALSE(h.view.ended); // the dialog stays open
    // The operation is none by the time the message would be passed on.
    EXPECT_TRUE(op.passed.empty());
}

TEST_F(ConnectionEngineTest, LostExchangeReleasesUnderTimeoutAndLineChangeReconnects) {
    h.OpenAndAccept(op);
    // A changed line keeps the operation and only asks for a connection again. A lost exchange
    // gives the operation up and sends a release, guarded by a new 15000 ms.
    h.Notice(ConnectionEngine::kLineChanged);
    EXPECT_EQ(h.link.Take(), Calls{"Connect"});
    EXPECT_EQ(ReplyLeft(), 15000);
    EXPECT_EQ(h.engine.Running(), TkOperation::ReadVersion);

    h.Notice(ConnectionEngine::kExchangeLost);
    EXPECT_EQ(h.view.line1, "Die Verbindung zur TK-Anlage wurde unterbrochen");
    EXPECT_EQ(h.link.Take(), Calls{"Release"});
    EXPECT_EQ(ReplyLeft(), 15000);
    EXPECT_EQ(h.engine.Running(), TkOperation::None);
    EXPECT_TRUE(op.passed.empty());
}

TEST_F(ConnectionEngineTest, AcceptanceWithoutRunningOperationSendsNothing) {
    h.Open(op);
    h.timers.Advance(15000); // no answer to the connection request
    h.link.Take();
    // This acceptance comes after the time-out. The connection is still adopted, but with no
    // operation running Begin must not be called and no query goes out.
    h.Accept();
    EXPECT_EQ(h.engine.LinkId(), OpsHarness::kConn);
    EXPECT_EQ(h.link.target, LinkTarget::OperationDialog);
    EXPECT_EQ(h.link.Take(), Calls{"Adopt(515,90)"});
    EXPECT_EQ(op.begun, 0);
}

TEST_F(ConnectionEngineTest, StatusBarShowsRemoteQueryOnlineWithoutCodeInClear) {
    h.settings.FwzKz = "4711";
    h.OpenAndAccept(op);
    h.Deliver(Msg(cti::kRemoteQueryActive));
    EXPECT_EQ(h.display.state, "online:****:blink");
    h.Deliver(Msg(cti::kRemoteQueryInactive));
    EXPECT_EQ(h.display.state, "offline");
    // Looks at every state shown, as the code could also appear for a moment between the two
    // states checked above.
    for (const auto& s : h.display.history)
        EXPECT_EQ(s.find("4711"), std::string::npos) << s;
    EXPECT_EQ(op.passed, (std::vector<int>{0x1923, 0x1B23}));
}

TEST_F(ConnectionEngineTest, OperationStartsOnlyOnFirstActivation) {
    h.Open(op);
    // Open already brought the first activation. Starting again on a later one would open the link
    // a second time under a running operation.
    h.dialog->OnActivate();
    h.dialog->OnActivate();
    EXPECT_EQ(op.prepared, 1);
    EXPECT_EQ(h.link.Take(), (Calls{"Open(1,2)", "Connect"}));
}

TEST_F(ConnectionEngineTest, ClosingTheDialogStopsLinkWithoutRelease) {
    h.OpenAndAccept(op);
    h.dialog->OnClose();
    // Closing sends no Release, and the link id stays, unlike after the exchange has ended the
    // connection, where it becomes 0.
    EXPECT_EQ(h.link.Take(), Calls{"Close"});
    EXPECT_EQ(h.display.state, "offline");
    EXPECT_EQ(ReplyLeft(), -1);
    EXPECT_EQ(h.engine.ReadingB, 0);
    EXPECT_EQ(h.engine.LinkId(), OpsHarness::kConn); // kept until the next acceptance
}

} // namespace
} // namespace kalvoran
