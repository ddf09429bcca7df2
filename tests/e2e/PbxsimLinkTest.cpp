/*
 * Starts the simulator as a separate process and drives the program's link classes against it,
 * over a pseudo-terminal or through the CTI server's socket. Program and DdeProgram offer the same
 * small interface, so the template functions run one download over either link. Link callbacks
 * fill an Inbox while the poll loop runs; a test sends a request, then waits on that loop for the
 * matching reply. Expected records come from parsing the scenario text in the test process, so
 * both processes must derive the same records from it. One further test talks to the simulator's
 * handset mode through a plain file descriptor.
 */
#include <gtest/gtest.h>

#include "support/TestPaths.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pbx/link/CtiReplies.h"
#include "pbx/link/CtiRequests.h"
#include "pbx/link/DdeLink.h"
#include "pbx/link/SerialLink.h"
#include "pbx/ops/ChargeRecordLayout.h"
#include "pbxsim/Scenario.h"
#include "platform/ConversationClient.h"
#include "platform/HostedSerialLink.h"
#include "platform/PollLoop.h"
#include "settings/Grundeinst.h"
#include "support/SimProcess.h"
#include "support/TempDir.h"

// The program's serial link against the simulator process over a
// pseudo-terminal: every charge record of a networked pair arrives, also when
// the line loses, damages and ignores frames.
namespace kalvoran {
namespace {

// Receives what the link delivers while the loop runs. A param of 0 or 1 marks a link notice, of
// which just byte 0 is kept; a higher param marks a message from the exchange. Notices are not
// consumed by waiting, so tests can compare their whole sequence.
struct Inbox final : TkLinkTarget {
    std::deque<CtiMsg> messages;
    std::vector<std::uint8_t> notices; // byte 0 of each link notice
    void OnLinkMessage(unsigned param, std::unique_ptr<CtiMsg> buffer) override {
        if (param <= 1)
            notices.push_back(buffer->bytes[0]);
        else
            messages.push_back(*buffer);
    }
    void OnLinkClosed() override { closed = true; }
    bool closed = false;
};

// Runs the loop until a message with the command arrives or the time is up.
std::optional<CtiMsg> AwaitMessage(platform::PollLoop& loop, Inbox& inbox, std::uint8_t command,
                                   std::uint8_t sub, int ms) {
    // Lives outside the predicate so that the match survives the loop and a further call of the
    // predicate returns true without taking another message.
    std::optional<CtiMsg> found;
    loop.RunUntil(
        [&] {
            // Messages that do not match are discarded, so a reply that comes before its own wait
            // begins is lost if another wait runs first. The loop stops at the first match and
            // leaves later messages queued for the next call.
            while (!found && !inbox.messages.empty()) {
                CtiMsg m = inbox.messages.front();
                inbox.messages.pop_front();
                if (m.Command() == command && m.SubCode() == sub)
                    found = m;
            }
            return found.has_value();
        },
        ms);
    // Empty when the time ran out without a match.
    return found;
}

// The program's side: its serial link on its device layer and event loop,
// with COM1 mapped to the simulator's pty.
class Program {
public:
    // Any key other than COM1 maps to an empty path.
    Program(const std::string& path, std::uint16_t base)
        : hosted_(loop_, [path](const std::string& key) { return key == "COM1" ? path : std::string(); }) {
        // The checksum base is a global that outlives this object, so the old value is kept and
        // put back by the destructor. Two of these objects with overlapping lifetimes would share
        // whichever base was set last.
        saved_ = LinkChecksumBase;
        LinkChecksumBase = base;
        requests_.SetLink(&hosted_.Link());
    }
    ~Program() {
        // Closed here, while inbox_ still exists: it is declared last and so destroyed first, yet
        // the link was given a pointer to it.
        hosted_.Link().Close();
        LinkChecksumBase = saved_;
    }
    bool Open() { return hosted_.Link().Open(&inbox_, 1, 2); }
    CtiRequests& Requests() { return requests_; }
    Inbox& In() { return inbox_; }
    void RunUntil(const std::function<bool()>& done, int ms) { loop_.RunUntil(done, ms); }

    std::optional<CtiMsg> Await(std::uint8_t command, std::uint8_t sub, int ms = 8000) {
        return AwaitMessage(loop_, inbox_, command, sub, ms);
    }

private:
    std::uint16_t saved_ = 0;
    platform::PollLoop loop_;
    platform::HostedSerialLink hosted_;
    CtiRequests requests_;
    Inbox inbox_;
};

// Reads one station's records in steps of eight, asking for index 0, 8, 16 and so on, up to 992 at
// most. Reading ends at a block without records, a block with fewer than eight, or a reply from
// another station. It returns what it has by then; a shortfall shows up in the count that
// ExpectRecords compares.
template <typename P> std::vector<GebSatz> ReadStation(P& p, std::uint8_t station, std::uint8_t generation) {
    std::vector<GebSatz> got;
    for (std::uint16_t index = 0; index < 1000; index += 8) {
        p.Requests().CtiChargeRecordsQuery(StationOf(station), RecordIndex(index));
        // Station 1 answers under a different command byte than station 0. Awaiting the wrong one
        // would throw the reply away and run into the time-out.
        auto reply = p.Await(station == 1 ? 0xBC : 0xB8, 0x0B);
        EXPECT_TRUE(reply) << "no reply for index " << index;
        if (!reply)
            break;
        auto block = ReadChargeRecords(*reply);
        if (!block || block->records.empty() || reply->Station() != station)
            break;
        // The records arrive as plain bytes, so the layout is chosen from the generation and the
        // block's byte count, and the record size follows from the layout.
        auto layout = ChooseChargeLayout(generation, block->records.size());
        EXPECT_TRUE(layout);
        if (!layout)
            break;
        const std::size_t size = RecordSize(*layout);
        // The bound stops before a trailing piece shorter than one record, so decoding does not
        // run past the block.
        for (std::size_t at = 0; at + size <= block->records.size(); at += size)
            got.push_back(DecodeChargeRecord(*layout, block->records.data() + at));
        if (block->records.size() / size < 8)
            break;
    }
    return got;
}

// Compares by position, so a repeated, missing or swapped record fails too. The size check comes
// first because a fatal failure returns here, before want is indexed out of range; the caller
// still goes on.
void ExpectRecords(const std::vector<pbxsim::ChargeRecord>& want, const std::vector<GebSatz>& got) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].Dauer, want[i].duration) << i;
        EXPECT_EQ(got[i].Tln, want[i].tln) << i;
        EXPECT_EQ(got[i].Tag, want[i].day) << i;
        EXPECT_EQ(got[i].Minute, want[i].minute) << i;
        EXPECT_EQ(got[i].Nummer, want[i].number) << i;
        // The scenario marks some amounts as unknown; the decoded value is then not compared.
        if (!want[i].amountUnknown) {
            EXPECT_EQ(got[i].Betrag, want[i].amount) << i;
        }
    }
}

// Connects, reads the statistics and every charge record of A and B.
template <typename P> void DownloadBoth(P& p, const pbxsim::Scenario& expected) {
    ASSERT_TRUE(p.Requests().CtiConnect());
    auto accepted = p.Await(0x18, 0x00);
    ASSERT_TRUE(accepted);
    auto acceptance = ReadAcceptance(*accepted);
    ASSERT_TRUE(acceptance);
    EXPECT_NE(acceptance->connection, 0);
    // Takes over the connection number the exchange assigned. This comes before the statistics and
    // records queries, and the next line checks that request headers now carry that number.
    p.Requests().MatchConnection(acceptance->connection, acceptance->echoedByte);
    EXPECT_EQ(p.Requests().HeaderConnection(), acceptance->connection);

    ASSERT_TRUE(p.Requests().CtiRecordStatistics(Station::A));
    auto stats = p.Await(0xB8, 0x0F);
    ASSERT_TRUE(stats);
    EXPECT_EQ(ReadRecordStatistics(*stats)->chargeRecords, expected.a.charges.size());

    const std::uint8_t gen = static_cast<std::uint8_t>(expected.generation);
    ExpectRecords(expected.a.charges, ReadStation(p, 0, gen));
    ExpectRecords(expected.b.charges, ReadStation(p, 1, gen));
}

// Feeds the same text to the simulator, through a file, and to ParseScenario here. The parsed copy
// supplies the expected records and the checksum base that both ends must share.
void DownloadPair(const std::string& scenarioText, const std::vector<std::string>& extraArgs) {
    test::TempDir dir;
    const std::string file = dir.File("pair.txt");
    test::WriteFile(file, scenarioText);
    pbxsim::Scenario expected;
    std::string error;
    ASSERT_TRUE(pbxsim::ParseScenario(scenarioText, expected, error)) << error;

    std::vector<std::string> args = {"--scenario", file};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    test::SimProcess sim(args);
    // rfind with position 0 is a prefix test; an empty path fails it as well.
    ASSERT_EQ(sim.Path().rfind("/dev/pts/", 0), 0u) << "pbxsim did not print its pty: " << sim.Path();

    Program p(sim.Path(), expected.checksumBase);
    ASSERT_TRUE(p.Open());
    DownloadBoth(p, expected);
}

// The counts reach both ways a download ends. A's 43 records make five full blocks and a last one
// of 3, which stops the reading; B's 16 fill two blocks exactly, so a third request, for index 16,
// has to come back without records.
const char* kPair = "seed 21\n[A]\ntype 6\nport 0 21\nport 1 22\ns0 1 12 31\ns0 2 82\ngenerate charges 43\n"
                    "[B]\ntype 4\nport 0 41\ngenerate charges 16\n";

TEST(PbxsimSerialLink, DownloadsAllChargeRecordsOfANetworkedPair) {
    DownloadPair(kPair, {});
}

// The generation lines go in front of the same pair. The checksum base is not named here:
// DownloadPair takes it from the parsed scenario.
TEST(PbxsimSerialLink, GenerationTwoPairWithItsChecksumBase) {
    DownloadPair(std::string("generation 2\nlayout G2-22\n") + kPair, {});
}

// All three faults act in one run. Since records are compared by count and position, a repeated
// frame must not deliver its records twice.
TEST(PbxsimSerialLink, LostDamagedAndIgnoredFramesAreRepeated) {
    DownloadPair(kPair, {"--fault", "drop-tx 2", "--fault", "corrupt-tx 4", "--fault", "drop-rx 3"});
}

// Uses fewer records than the other pairs: 12 and 9 take two requests per station, the second
// returning 4 and 1. Each reply must arrive within Await's 8 seconds at this pace.
TEST(PbxsimSerialLink, PacedAt9600Baud) {
    DownloadPair("seed 4\n[A]\ngenerate charges 12\n[B]\ngenerate charges 9\n", {"--baud", "9600"});
}

} // namespace
} // namespace kalvoran

namespace kalvoran {
namespace {

TEST(PbxsimSerialLink, DemoAnswersAndLogsInHexAndDecoded) {
    test::TempDir dir;
    const std::string log = dir.File("sim.log");
    test::SimProcess sim({"--demo", "--log", log});
    ASSERT_EQ(sim.Path().rfind("/dev/pts/", 0), 0u);
    Program p(sim.Path(), kChecksumBaseDefault);
    ASSERT_TRUE(p.Open());
    p.Requests().CtiVersionQuery();
    auto version = p.Await(0x18, 0x03);
    ASSERT_TRUE(version);
    EXPECT_EQ(ReadSoftwareVersion(*version), "ORMALIX 6 V3.12 vom 14.09.2026");
    // Read while the simulator is still running, so both log lines must have reached the file by
    // the time the reply arrived.
    const std::string text = test::ReadFile(log);
    EXPECT_NE(text.find("<- A 10/03 Vbdg 0 n=0 Version? | 09 aa e0"), std::string::npos) << text;
    EXPECT_NE(text.find("-> A 18/03"), std::string::npos) << text;
}

TEST(PbxsimSerialLink, LineLossIsNoticedAndItsReturnToo) {
    test::TempDir dir;
    const std::string file = dir.File("loss.txt");
    test::WriteFile(file, "fault line-loss 1 11\n");
    test::SimProcess sim({"--scenario", file});
    Program p(sim.Path(), kChecksumBaseDefault);
    ASSERT_TRUE(p.Open());
    p.Requests().CtiConnect();
    ASSERT_TRUE(p.Await(0x18, 0x00)); // accepted, then the line is dead for 11 s
    // The link tests the quiet line after 9 s, misses the answer, and tests
    // every second until the exchange answers again.
    p.RunUntil([&] { return p.In().notices.size() >= 2; }, 20000);
    // The exact sequence is compared, so a second loss notice before the return would fail here.
    EXPECT_EQ(p.In().notices, (std::vector<std::uint8_t>{TkLinkTarget::kLinkLost, TkLinkTarget::kLinkBack}));
    // Connecting again without reopening shows that the link itself survived the loss.
    p.Requests().CtiConnect();
    EXPECT_TRUE(p.Await(0x18, 0x00));
}

TEST(PbxsimSerialLink, HandsetModeSpeaksTheTelephoneProtocol) {
    test::TempDir dir;
    const std::string scenario = dir.File("t9.txt");
    const std::string book = dir.File("book.txt");
    test::WriteFile(scenario, "handset Huber,Franz = 0891234\n");
    test::SimProcess sim({"--handset", "--scenario", scenario, "--handset-book", book});
    ASSERT_EQ(sim.Path().rfind("/dev/pts/", 0), 0u);
    const int fd = ::open(sim.Path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    // Sends one line and reads until as many bytes as the expected answer have come, or 3 seconds
    // pass without any. Surplus bytes in the same read make the comparison fail; those that come
    // later are left for the next call.
    auto talk = [fd](const std::string& line, const std::string& answer) {
        EXPECT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        std::string got;
        pollfd p{fd, POLLIN, 0};
        char buf[256];
        while (got.size() < answer.size() && ::poll(&p, 1, 3000) > 0) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        EXPECT_EQ(got, answer) << line;
    };
    talk("WRITE\r\n", "Directory\r\nHuber,Franz\t0891234\r\n\r\n");
    talk("READ\r\n", "Directory\r\nReady\r\n");
    // Byte 0x7E stands for the u-umlaut on this line; the book file checked below holds the same
    // letter as UTF-8, C3 BC.
    talk("Entry:M\x7Eller\t08912345\r\n", "Ready\r\n");
    talk("END\r\n", "\r\n");
    ::close(fd);
    EXPECT_NE(test::ReadFile(book).find("handset M\xC3\xBCller = 08912345\n"), std::string::npos);
}

} // namespace
} // namespace kalvoran

namespace kalvoran {
namespace {

// The program's side through the CTI server: its DdeLink on the conversation
// client, with the servers' sockets in `dir`.
class DdeProgram {
public:
    // The members are built in declared order, each from those before it: loop, client, timers,
    // link. The timer callback is the exception, as it refers to link_ before that exists, so it
    // must not run until construction is complete.
    explicit DdeProgram(const std::string& dir)
        : client_(loop_, dir), timers_(loop_.CreateTimers([this](int id) { link_.OnTimer(id); })),
          link_(client_, *timers_) {
        requests_.SetLink(&link_);
    }
    // Closes the link while the inbox it reports to is still alive.
    ~DdeProgram() { link_.Close(); }
    bool Open() { return link_.Open(&inbox_); }
    CtiRequests& Requests() { return requests_; }
    Inbox& In() { return inbox_; }
    void RunUntil(const std::function<bool()>& done, int ms) { loop_.RunUntil(done, ms); }

    std::optional<CtiMsg> Await(std::uint8_t command, std::uint8_t sub, int ms = 8000) {
        return AwaitMessage(loop_, inbox_, command, sub, ms);
    }

private:
    platform::PollLoop loop_;
    platform::ConversationClient client_;
    std::unique_ptr<TimerHost> timers_;
    DdeLink link_;
    CtiRequests requests_;
    Inbox inbox_;
};

// Both counts end on a short block: 29 is three full blocks and 5 records, 11 is one full block
// and 3.
const char* kCtiPair = "seed 33\n[A]\ntype 6\nport 0 21\ns0 2 82\ngenerate charges 29\n"
                       "[B]\ntype 4\nport 0 41\ngenerate charges 11\n";

TEST(PbxsimCtiServer, RelaysToTheExchangeAndEndsTheConversationWhenStopped) {
    test::TempDir dir;
    const std::string file = dir.File("pair.txt");
    test::WriteFile(file, kCtiPair);
    pbxsim::Scenario expected;
    std::string error;
    ASSERT_TRUE(pbxsim::ParseScenario(kCtiPair, expected, error)) << error;

    test::SimProcess sim({"--cti", "--cti-dir", dir.Path(), "--scenario", file});
    EXPECT_EQ(sim.Path().rfind(dir.File("CtiServer"), 0), 0u)
        << "the socket path comes first: " << sim.Path();
    DdeProgram p(dir.Path());
    ASSERT_TRUE(p.Open());
    DownloadBoth(p, expected);
    // Checked before the server is stopped, so that the close notice awaited below can be put down
    // to the stop.
    EXPECT_FALSE(p.In().closed);
    EXPECT_EQ(sim.Stop(), 0);
    // The notice arrives through a callback, so the loop has to run again after the server has
    // ended.
    p.RunUntil([&] { return p.In().closed; }, 5000);
    EXPECT_TRUE(p.In().closed) << "the server's end reaches the program as the close notice";
}

// One second of loss is enough here, whereas the serial test needs 11 because its link tests a
// quiet line only after 9.
TEST(PbxsimCtiServer, LossOfTheExchangeArrivesAsLinkEvents) {
    test::TempDir dir;
    const std::string file = dir.File("loss.txt");
    test::WriteFile(file, "fault line-loss 1 1\n");
    test::SimProcess sim({"--cti", "--cti-dir", dir.Path(), "--scenario", file});
    DdeProgram p(dir.Path());
    ASSERT_TRUE(p.Open());
    p.Requests().CtiConnect();
    ASSERT_TRUE(p.Await(0x18, 0x00));
    p.RunUntil([&] { return p.In().notices.size() >= 2; }, 5000);
    EXPECT_EQ(p.In().notices, (std::vector<std::uint8_t>{0, 1}));
}

// No SimProcess is started here: opening the link has to find KORMI.EXE on the PATH and launch it.
// The test must therefore find and end that process itself.
TEST(PbxsimCtiServer, KormiOnThePathStartsIt) {
    test::TempDir dir;
    test::TempDir bin;
    const std::string file = dir.File("pair.txt");
    test::WriteFile(file, kCtiPair);
    pbxsim::Scenario expected;
    std::string error;
    ASSERT_TRUE(pbxsim::ParseScenario(kCtiPair, expected, error)) << error;
    const std::string script = bin.File("KORMI.EXE");
    {
        // The inner scope closes the file before it is run; until then the text may still be
        // buffered, and Linux refuses to execute a file that is open for writing.
        std::ofstream out(script);
        // The shell writes its own process number and then uses exec, which keeps that number, so
        // the pid file names the simulator itself and not a shell around it.
        out << "#!/bin/sh\necho $$ > '" << dir.File("pid") << "'\nexec '" << test::BinDir()
            << "/pbxsim' --cti --cti-dir '" << dir.Path() << "' --scenario '" << file << "'\n";
    }
    ::chmod(script.c_str(), 0755);
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.Path() + ":/usr/bin:/bin").c_str(), 1);
    DdeProgram p(dir.Path());
    // The result is stored, not asserted, because an early return would leave the changed PATH in
    // place for later tests.
    const bool opened = p.Open();
    ::setenv("PATH", oldPath.c_str(), 1);
    // Stays 0 if the script did not run. The test for a positive number below matters, since kill
    // with 0 would signal the test's own process group.
    pid_t pid = 0;
    std::ifstream(dir.File("pid")) >> pid;
    if (opened)
        DownloadBoth(p, expected);
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        // Signal 0 delivers nothing and just tells whether the process exists. This allows up to
        // 300 waits of 10 ms, about 3 seconds, for an orderly end before SIGKILL.
        for (int i = 0; i < 300 && ::kill(pid, 0) == 0; ++i)
            ::usleep(10000);
        ::kill(pid, SIGKILL);
    }
    // Checked after the clean-up, so a failed start leaves no process behind.
    EXPECT_TRUE(opened);
    EXPECT_GT(pid, 0) << "KORMI.EXE was not started";
}

} // namespace
} // namespace kalvoran
