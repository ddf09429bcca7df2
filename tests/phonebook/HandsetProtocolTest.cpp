/*
 * Plays a cordless telephone against the phone book transfer, without a real port or real time.
 * The tests start a transfer in write, read or delete mode, feed it the telephone's lines through
 * a serial port in memory and compare the commands sent back, the texts in the view and the
 * outcome. Silence is made by moving the virtual clock forward. The character conversion and the
 * splitting into lines are tested on their own first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../pbx/ops/OpsHarness.h"
#include "phonebook/HandsetProtocol.h"
#include "support/MemorySerialPort.h"
#include "support/VirtualTimers.h"

namespace kalvoran {
namespace {

using test::FakeView;
using test::MemorySerialPort;
using test::VirtualTimers;

// Wires a transfer to the fakes and passes expired timers on to it. The transfer must stay
// declared below port, view and timers, because members are built in that order and it receives
// all three.
struct Rig {
    explicit Rig(HandsetTransfer::Mode mode) : transfer(mode, port, 2, view, timers) {
        timers.SetExpiry([this](int id) { transfer.OnTimer(id); });
    }
    void Phone(const std::string& bytes) { port.Feed(std::vector<std::uint8_t>(bytes.begin(), bytes.end())); }
    // What the system sent since the last call.
    std::string Sent() {
        // taken remembers how many writes were already handed out, so each call returns only the
        // new ones, joined together; a call whose result is ignored just discards them.
        std::string out;
        for (std::size_t i = taken; i < port.writes.size(); ++i)
            out.append(port.writes[i].bytes.begin(), port.writes[i].bytes.end());
        taken = port.writes.size();
        return out;
    }
    MemorySerialPort port;
    FakeView view;
    VirtualTimers timers;
    HandsetTransfer transfer;
    std::size_t taken = 0;
};

TEST(HandsetCharset, TableBothWays) {
    // The telephone uses the places of some ASCII signs for umlauts: Ä becomes [, and a real [
    // moves to FA so that the way back stays unambiguous.
    const std::string pc = "\xC4\xD6\xDC\xDF\xE4\xF6\xFC[]a";
    // The literal is split before the a because a would otherwise be read as another digit of the
    // hex number FC.
    const std::string phone = "[\\^\xBE{|~\xFA\xFC"
                              "a";
    EXPECT_EQ(ToHandsetCharset(pc), phone);
    EXPECT_EQ(FromHandsetCharset(phone), pc);
}

TEST(HandsetLineBuffer, SplitsLinesAndHandsOverLoneControls) {
    // One buffer serves the whole test, so an unfinished line is carried over: Rea from one call
    // and dy from the next come out as Ready.
    HandsetLineBuffer b;
    auto feed = [&b](const std::string& s) {
        return b.Feed(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    // The length is given because the literal would otherwise end at its first zero.
    EXPECT_EQ(feed(std::string("\0\0", 2)), std::vector<std::string>{}); // zeros on an empty buffer
    EXPECT_EQ(feed("Direc"), std::vector<std::string>{});
    EXPECT_EQ(feed("tory\r\nRea"), std::vector<std::string>{"Directory\r\n"});
    EXPECT_EQ(feed("dy\r\n\r\n"), (std::vector<std::string>{"Ready\r\n", "\r\n"}));
    EXPECT_EQ(feed("\x06"), std::vector<std::string>{"\x06"});
    // A line longer than the buffer goes as a whole, up to its line feed.
    EXPECT_EQ(feed(std::string(300, 'x') + "\r\nok\r\n"), std::vector<std::string>{"ok\r\n"});
    // The 300 characters count as one overlong line, and the line behind them arrives intact.
    EXPECT_EQ(b.Overlong(), 1);
}

TEST(HandsetTransfer, WriteSendsMarkedEntriesInTheTelephonesCharset) {
    Rig r(HandsetTransfer::Mode::Write);
    // The second entry is not marked and must not appear on the line.
    r.transfer.SetSource({{true, "M\xFCller", "J\xF6rg", "0891234"},
                          {false, "Nicht", "", "1"},
                          {true, "Abcdefghijklmnopqrstuvwxyz", "", "2"}});
    r.transfer.Start();
    EXPECT_EQ(r.port.openedPort, 2);
    EXPECT_EQ(r.port.openedBaud, 2);
    EXPECT_EQ(r.Sent(), "READ\r\n");
    EXPECT_EQ(r.view.line1, "schreibe Daten");
    EXPECT_EQ(r.timers.Remaining(HandsetTransfer::kReplyTimer), 2000);
    // The first entry waits for Directory and the line after it. From then on each answer brings
    // the next entry, and after the last one END.
    r.Phone("Directory\r\nReady\r\n");
    // On the line ü is ~ and ö is |, while the view below shows the name in the PC's characters.
    EXPECT_EQ(r.Sent(), "Entry:M~ller,J|rg\t0891234\r\n");
    EXPECT_EQ(r.view.line2, "M\xFCller,J\xF6rg");
    r.Phone("\x06"); // the acknowledgement byte counts as a line
    // The name has 26 letters and is cut to 24, so it ends with x.
    EXPECT_EQ(r.Sent(), "Entry:Abcdefghijklmnopqrstuvwx\t2\r\n");
    r.Phone("Ready\r\n");
    EXPECT_EQ(r.Sent(), "END\r\n");
    EXPECT_EQ(r.view.line2, "Eintr\xE4ge gesendet");
    EXPECT_EQ(r.view.button, "Beenden");
    r.Phone("\r\n");
    EXPECT_EQ(r.transfer.Result(), HandsetTransfer::Outcome::Complete);
    // The button closes the port and ends the view; reaching the end of the transfer alone does
    // neither.
    r.transfer.OnButton();
    EXPECT_FALSE(r.port.IsOpen());
    EXPECT_TRUE(r.view.ended);
}

TEST(HandsetTransfer, WriteWithoutMarkedEntriesSendsEndAtOnce) {
    Rig r(HandsetTransfer::Mode::Write);
    r.transfer.SetSource({{false, "A", "", "1"}});
    r.transfer.Start();
    r.Sent();
    r.Phone("Directory\r\nReady\r\n");
    EXPECT_EQ(r.Sent(), "END\r\n");
}

// Ready is a valid line, but before Directory it means that the telephone is not in the expected
// state.
TEST(HandsetTransfer, AnswerBeforeDirectoryIsNotReady) {
    Rig r(HandsetTransfer::Mode::Write);
    r.transfer.Start();
    r.Phone("Ready\r\n");
    EXPECT_EQ(r.view.line2, "T9 nicht bereit");
    EXPECT_NE(r.transfer.Result(), HandsetTransfer::Outcome::Complete);
}

// Two ways to fail: no answer within the 2000 ms of the reply timer, and a port that does not
// open, which is reported at once without any waiting.
TEST(HandsetTransfer, SilenceAndUnopenablePort) {
    Rig r(HandsetTransfer::Mode::Delete);
    r.transfer.Start();
    r.timers.Advance(2000);
    EXPECT_EQ(r.view.line1, "Fehler Gegenstelle antwortet nicht !");
    EXPECT_EQ(r.view.button, "Beenden");
    EXPECT_EQ(r.transfer.Result(), HandsetTransfer::Outcome::Failed);

    Rig closed(HandsetTransfer::Mode::Read);
    closed.port.failOpen = true;
    closed.transfer.Start();
    EXPECT_EQ(closed.view.line1, "Fehler beim Initialisieren der Schnittstelle");
    EXPECT_EQ(closed.transfer.Result(), HandsetTransfer::Outcome::Failed);
    closed.transfer.OnButton();
    EXPECT_TRUE(closed.view.ended);
}

TEST(HandsetTransfer, DeleteSendsEndAfterTheFirstLine) {
    Rig r(HandsetTransfer::Mode::Delete);
    r.transfer.Start();
    r.Sent();
    r.Phone("Directory\r\nReady\r\n");
    // Two lines came in together, yet END went out only once.
    EXPECT_EQ(r.Sent(), "END\r\n");
    EXPECT_EQ(r.view.line1, "Telefonbuch erfolgreich gel\xF6scht");
    EXPECT_EQ(r.view.button, "Beenden");
    r.Phone("Ready\r\n"); // a late line: END again
    EXPECT_EQ(r.Sent(), "END\r\n");
    EXPECT_EQ(r.transfer.Result(), HandsetTransfer::Outcome::Complete);
}

TEST(HandsetTransfer, ReadTakesEntriesOnceAndMergesAtTheButton) {
    Rig r(HandsetTransfer::Mode::Read);
    std::vector<HandsetEntry> merged;
    r.transfer.SetOnRead([&merged](const std::vector<HandsetEntry>& t) { merged = t; });
    r.transfer.Start();
    EXPECT_EQ(r.Sent(), "WRITE\r\n");
    EXPECT_EQ(r.view.line1, "lese Daten");
    r.Phone("Directory\r\n");
    EXPECT_EQ(r.view.line1, "Starte lesen der Daten");
    // Of the four lines with a tab three are kept: Doppelt has the number of Schmidt, and the
    // first entry with a number wins.
    r.Phone("Schmidt,Anna\t0301\r\n");
    r.Phone("M~ller\t0302\r\n");
    r.Phone("Doppelt\t0301\r\n");
    r.Phone("ohne Tab\r\n"); // not taken; the reply timer runs
    EXPECT_EQ(r.timers.Remaining(HandsetTransfer::kReplyTimer), 2000);
    // Name and number are both 30 characters long and both cut to 24, which makes the two
    // shortened items named in the closing text.
    r.Phone(std::string(30, 'N') + "\t" + std::string(30, '9') + "\r\n");
    r.Phone("\r\n");
    EXPECT_EQ(r.view.line1, "Telefonbuch geladen");
    EXPECT_EQ(r.view.line2, "2 Angaben auf 24 Zeichen gek\xFCrzt");
    EXPECT_EQ(r.view.button, "Beenden");
    // The entries are handed over only when the button is pressed.
    EXPECT_TRUE(merged.empty());
    r.transfer.OnButton();
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].Name, "Schmidt,Anna");
    EXPECT_EQ(merged[1].Name, "M\xFCller");
    EXPECT_EQ(merged[2].Name, std::string(24, 'N'));
    EXPECT_EQ(merged[2].Nummer, std::string(24, '9'));
}

TEST(HandsetTransfer, ReadEndsByTimerWithEntriesButNotAfterAHangup) {
    Rig r(HandsetTransfer::Mode::Read);
    r.transfer.Start();
    // kaputt comes without its line end, which follows in the next call; only then is it a line.
    r.Phone("Directory\r\nA\t1\r\nkaputt");
    r.Phone("\r\n"); // "kaputt\r\n" has no tab: the timer runs
    // With at least one entry read, silence counts as the end of the book and not as an error.
    r.timers.Advance(2000);
    EXPECT_EQ(r.view.line1, "Telefonbuch geladen");
    EXPECT_EQ(r.transfer.Result(), HandsetTransfer::Outcome::Complete);

    Rig broken(HandsetTransfer::Mode::Read);
    bool mergedAny = false;
    broken.transfer.SetOnRead([&mergedAny](const std::vector<HandsetEntry>&) { mergedAny = true; });
    broken.transfer.Start();
    broken.Phone("Directory\r\nA\t1\r\n");
    // A hangup is an error even though an entry has been read, and the button then hands over
    // nothing.
    broken.transfer.OnPortHangup();
    EXPECT_EQ(broken.view.line1, "Fehler Gegenstelle antwortet nicht !");
    broken.transfer.OnButton();
    EXPECT_FALSE(mergedAny);
}

TEST(HandsetTransfer, EmptyTelephoneBook) {
    Rig r(HandsetTransfer::Mode::Read);
    r.transfer.Start();
    // A blank line straight after Directory ends the list before any entry.
    r.Phone("Directory\r\n\r\n");
    EXPECT_EQ(r.view.line1, "Keine Eintr\xE4ge vorhanden");
}

} // namespace
} // namespace kalvoran
