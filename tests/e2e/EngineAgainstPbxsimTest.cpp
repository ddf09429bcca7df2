/*
 * Runs the program's connection engine and operations inside the test process against a pbxsim
 * started beside it, and compares what arrives with what the scenario holds. Exchange starts the
 * simulator and parses the same scenario text itself, so the expected records come from the parsed
 * scenario and not from the line. Program joins settings, poll loop, connection and dialog driver,
 * and runs one operation after another over them. Charge and call records are reduced to tuples
 * and compared as sorted lists, while time order is checked on the stored data before sorting. For
 * disturbed lines a FaultRelay is put between the two sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

#include "FaultRelay.h"
#include "PbxsimProcess.h"
#include "base/StringTable.h"
#include "cli/OperationDriver.h"
#include "data/AnrDaten.h"
#include "data/DatumsSchluessel.h"
#include "data/GebDaten.h"
#include "pbx/ops/CallDownload.h"
#include "pbx/ops/ChargeDownload.h"
#include "pbx/ops/RecordDeletion.h"
#include "pbx/ops/RecordStatistics.h"
#include "pbx/ops/ReleaseCodeSet.h"
#include "pbx/ops/VersionQuery.h"
#include "pbxsim/Scenario.h"
#include "platform/ExchangeConnection.h"
#include "platform/PollLoop.h"
#include "settings/Grundeinst.h"
#include "support/TempDir.h"

// The program's serial link, connection engine and operations against the
// simulated exchange over a pseudo-terminal.
namespace kalvoran {
namespace {

using e2e::FaultRelay;
using e2e::PbxsimProcess;

// The exchange pair of a scenario text, started as pbxsim.
struct Exchange {
    // The text is both parsed here and given to the process as a file. The two must yield the same
    // records, generated ones included, or the comparisons would mean nothing.
    explicit Exchange(const std::string& text, std::vector<std::string> extra = {}) {
        std::string error;
        EXPECT_TRUE(pbxsim::ParseScenario(text, scenario, error)) << error;
        test::WriteFile(dir.File("scenario.txt"), text);
        std::vector<std::string> args{"--scenario", dir.File("scenario.txt")};
        args.insert(args.end(), extra.begin(), extra.end());
        sim = std::make_unique<PbxsimProcess>(args);
        // The option decides what kind of address the simulator must report: a loopback TCP
        // address or a pseudo-terminal.
        const bool tcp = std::find(extra.begin(), extra.end(), "--tcp") != extra.end();
        EXPECT_EQ(sim->Path().rfind(tcp ? "tcp://127.0.0.1:" : "/dev/pts/", 0), 0u) << sim->Path();
    }
    // Outlives sim, because members are destroyed in reverse order.
    test::TempDir dir;
    pbxsim::Scenario scenario;
    std::unique_ptr<PbxsimProcess> sim;
};

// The program's side: settings, the connection with its engine, a dialog
// driver, all on one poll loop.
class Program {
public:
    Program(const std::string& device, const pbxsim::Scenario& s) {
        // The generation is a character such as '3', not the number 3, and is stored as its code.
        settings.AnlSwVersion = static_cast<std::uint8_t>(s.generation);
        settings.AnlVernetzt = s.networked ? 1 : 0;
        // Both updates work from the settings, so they must come after the two assignments above
        // and before the connection is made.
        UpdateLinkChecksumBase(settings);
        UpdateDdeMode(settings);
        connection = std::make_unique<platform::ExchangeConnection>(
            loop, settings, display, [device](const std::string&) { return device; });
        driver = std::make_unique<cli::OperationDriver>(loop, connection->Engine());
    }
    // Closes the link while engine, loop and settings still exist; the members are destroyed after
    // this body.
    ~Program() { connection->Engine().CloseLink(); }
    ConnectionEngine& Engine() { return connection->Engine(); }
    // Performs one operation to its end or to the limit. The first call starts at once, each later
    // one after the pause.
    void Run(Operation& op, int limitMs = 120000) {
        // As a user would, start the next operation only once the exchange
        // has given up repeating what the last closing of the line cut off.
        if (ran_)
            loop.RunFor(1600);
        ran_ = true;
        // A new driver for each operation, so that Line1 and Line2, which the tests read
        // afterwards, belong to the latest one.
        driver = std::make_unique<cli::OperationDriver>(loop, Engine());
        driver->Run(op, limitMs, limitMs);
    }

    // The order of these members matters: connection and driver are built on settings, loop and
    // display and so must be declared after them, to be destroyed first.
    Grundeinst settings;
    platform::PollLoop loop;
    cli::NoLinkDisplay display;
    std::unique_ptr<platform::ExchangeConnection> connection;
    std::unique_ptr<cli::OperationDriver> driver;

private:
    bool ran_ = false;
};

using ChargeKey = std::tuple<std::uint32_t, int, int, int, std::uint32_t, Rufnummer, std::uint32_t>;

// The date key comes first, so sorted tuples are in time order. Port and Msn share one number:
// port 1 with msn 2 gives 18.
ChargeKey Key(const GebSatz& s) {
    return {DatumsSchluessel(s), s.Tln, s.Port * 16 + s.Msn, s.Projekt, s.Dauer, s.Nummer, s.Betrag};
}

// The records the exchange holds, as the download must deliver them.
std::vector<ChargeKey> Expected(const pbxsim::Scenario& s) {
    std::vector<ChargeKey> out;
    auto add = [&](const std::vector<pbxsim::ChargeRecord>& records) {
        for (const auto& r : records) {
            GebSatz g;
            g.Betrag = r.amount;
            // An amount the exchange does not know arrives as the largest value of its field,
            // which depends on generation and layout. For G2-22 that value is also multiplied by
            // ten: 0xFFFF becomes 655350.
            if (r.amountUnknown)
                g.Betrag = s.generation == '3'
                               ? 0xFFFFFF
                               : (s.layout == pbxsim::ChargeLayout::G2_22 ? 0xFFFF * 10 : 0xFFFF);
            g.Dauer = r.duration;
            g.Tln = r.tln;
            g.Jahr = static_cast<std::uint8_t>(r.year);
            g.Monat = static_cast<std::uint8_t>(r.month);
            g.Tag = static_cast<std::uint8_t>(r.day);
            g.Stunde = static_cast<std::uint8_t>(r.hour);
            g.Minute = static_cast<std::uint8_t>(r.minute);
            g.Port = r.port;
            g.Msn = r.msn;
            // Project numbers above 1000 are expected as 0xFFFF, while 1000 itself is kept.
            g.Projekt = r.project > 1000 ? 0xFFFF : r.project;
            g.Nummer = r.number;
            out.push_back(Key(g));
        }
    };
    add(s.a.charges);
    if (s.networked)
        add(s.b.charges);
    // Equality with a sorted list and std::includes both rely on this order.
    std::sort(out.begin(), out.end());
    return out;
}

// Keeps the order of the stored records; a caller that compares sorts its own copy.
std::vector<ChargeKey> Held(const GebDaten& d) {
    std::vector<ChargeKey> out;
    for (int i = 0; i < d.Anzahl; ++i)
        out.push_back(Key(d.Satz[i]));
    return out;
}

// Equal times are allowed, since several calls can fall into one minute. With no record or one
// there is nothing to compare and the result is true.
bool InTimeOrder(const GebDaten& d) {
    for (int i = 1; i < d.Anzahl; ++i)
        if (DatumsSchluessel(d.Satz[i]) < DatumsSchluessel(d.Satz[i - 1]))
            return false;
    return true;
}

// Every record held is one of the exchange's, none twice.
bool NoneForeignOrDoubled(std::vector<ChargeKey> held, const std::vector<ChargeKey>& expected) {
    // std::includes counts copies: a record held twice passes only if the exchange has it twice.
    // It needs both lists sorted; expected must come in sorted, held is a copy sorted here.
    std::sort(held.begin(), held.end());
    return std::includes(expected.begin(), expected.end(), held.begin(), held.end());
}

// Over the simulator's pty, or with {"--tcp", "0"} over a loopback TCP port
// as through a serial device server.
void ExpectFullDownload(const std::string& text, std::vector<std::string> simArgs = {}) {
    // Downloads everything into an empty GebDaten and demands the complete outcome, the exact
    // records, time order and a closed line at the end.
    Exchange x(text, simArgs);
    Program p(x.sim->Path(), x.scenario);
    GebDaten daten;
    ChargeDownload download(p.Engine(), daten);
    p.Run(download);
    EXPECT_EQ(download.Detail(), ChargeDownload::Outcome::Complete)
        << p.driver->Line1() << " / " << p.driver->Line2();
    const auto expected = Expected(x.scenario);
    // Checked apart from the contents, so that a failure shows the two counts and not just a false
    // comparison.
    EXPECT_EQ(daten.Anzahl, expected.size());
    auto held = Held(daten);
    EXPECT_TRUE(InTimeOrder(daten));
    std::sort(held.begin(), held.end());
    EXPECT_TRUE(held == expected);
    EXPECT_FALSE(p.Engine().LinkOpen());
}

TEST(EngineAgainstPbxsim, NetworkedGenerationThreeThousandAndThousand) {
    ExpectFullDownload("seed 7\n[A]\ngenerate charges 1000\n[B]\ngenerate charges 1000\n");
}

TEST(EngineAgainstPbxsim, ThousandAndThousandOverTheNetworkAsOverThePty) {
    // The 0 leaves the choice of a free port to the system; the test learns it from the
    // simulator's path.
    ExpectFullDownload("seed 7\n[A]\ngenerate charges 1000\n[B]\ngenerate charges 1000\n", {"--tcp", "0"});
    ExpectFullDownload("generation 2\nlayout G2-22\nseed 3\nfrom 2011-03-01\n[A]\ngenerate charges 37\n",
                       {"--tcp", "0"});
}

// The device server's connection breaking in the middle of a download is a
// lost line: the link test finds it silent, the engine asks for the
// connection again, and that request times out. What was read is kept.
TEST(EngineAgainstPbxsim, DroppedNetworkConnectionIsALostLine) {
    // The low baud rate stretches the transfer, so that the 600 records are still under way when
    // the timer fires.
    Exchange x("seed 2\n[A]\ngenerate charges 600\n", {"--tcp", "0", "--baud", "9600"});
    Program p(x.sim->Path(), x.scenario);
    // The timer runs on the program's own loop, so it fires in the middle of Run. The object has
    // to stay alive until Run returns.
    auto timers = p.loop.CreateTimers([&](int) { x.sim->Stop(); });
    constexpr int kDropMs = 2500;
    timers->StartTimer(1, kDropMs);
    GebDaten geb;
    ChargeDownload download(p.Engine(), geb);
    const auto start = platform::PollLoop::NowMs();
    p.Run(download, 60000);
    const auto took = platform::PollLoop::NowMs() - start;
    EXPECT_NE(download.Detail(), ChargeDownload::Outcome::Complete);
    // More than none and fewer than all: this confirms that the break really fell into the
    // transfer.
    EXPECT_GT(geb.Anzahl, 0);
    EXPECT_LT(geb.Anzahl, 600);
    EXPECT_TRUE(InTimeOrder(geb));
    EXPECT_TRUE(NoneForeignOrDoubled(Held(geb), Expected(x.scenario)));
    EXPECT_EQ(p.driver->Line1(), LoadStr(40097));
    EXPECT_EQ(download.Result(), OperationResult::TimedOut);
    // At most 9 s of quiet before the link test, 1 s for its answer, then
    // the 15 s of the repeated connection request.
    EXPECT_GE(took, kDropMs + 15000);
    // The sum of the waits named above plus 3 s of slack: 2500 + 9000 + 1000 + 15000 + 3000 =
    // 30500 ms.
    EXPECT_LT(took, kDropMs + 9000 + 1000 + 15000 + 3000);
}

TEST(EngineAgainstPbxsim, GenerationTwoInBothLayouts) {
    // The extra charge has an unknown amount, so this scenario also covers the 655350 case of
    // Expected. With it the exchange holds 38 records.
    ExpectFullDownload("generation 2\nlayout G2-22\nseed 3\nfrom 2011-03-01\n[A]\ngenerate charges 37\n"
                       "charge 2011-03-02 08:12 tln=21 port=1 msn=2 dur=754 amount=? number=0302265890\n");
    ExpectFullDownload("generation 2\nlayout G2-24\nseed 4\nfrom 2011-03-01\n[A]\ngenerate charges 20\n"
                       "[B]\ngenerate charges 9\n");
}

TEST(EngineAgainstPbxsim, CallsOfANetworkedPair) {
    Exchange x("seed 5\n[A]\ngenerate calls 75\n[B]\ngenerate calls 75\n");
    Program p(x.sim->Path(), x.scenario);
    AnrDaten daten;
    CallDownload download(p.Engine(), daten);
    p.Run(download);
    // The requests stop before index 75: 75 records of each exchange.
    EXPECT_EQ(download.Detail(), CallDownload::Outcome::Complete) << p.driver->Line2();
    // Stops the test on a wrong count, as the comparisons below assume that both lists are
    // complete.
    ASSERT_EQ(daten.Anzahl, 150);
    std::vector<std::tuple<std::uint32_t, int, Rufnummer>> got, want;
    for (int i = 0; i < daten.Anzahl; ++i) {
        const AnrSatz& s = daten.Satz[i];
        got.emplace_back(DatumsSchluessel(s), s.Dauer, s.Nummer);
        if (i > 0) {
            // Order has to be checked here, on the stored sequence; further down both lists are
            // sorted and it would no longer show.
            EXPECT_LE(DatumsSchluessel(daten.Satz[i - 1]), DatumsSchluessel(s));
        }
    }
    for (const auto* list : {&x.scenario.a.calls, &x.scenario.b.calls})
        for (const auto& r : *list)
            want.emplace_back(
                DatumsSchluessel(static_cast<std::uint8_t>(r.year), static_cast<std::uint8_t>(r.month),
                                 static_cast<std::uint8_t>(r.day), static_cast<std::uint8_t>(r.hour),
                                 static_cast<std::uint8_t>(r.minute)),
                r.duration, r.number);
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_TRUE(got == want);
}

TEST(EngineAgainstPbxsim, DeletionsEmptyTheExchange) {
    Exchange x("seed 6\n[A]\ngenerate charges 30\ngenerate calls 12\n[B]\ngenerate charges 5\n");
    Program p(x.sim->Path(), x.scenario);
    // Charges and calls are deleted by separate operations, so both must run before the downloads
    // below can find nothing.
    for (const auto records : {RecordDeletion::Records::Charges, RecordDeletion::Records::Calls}) {
        RecordDeletion deletion(p.Engine(), records);
        p.Run(deletion, 20000);
        EXPECT_TRUE(deletion.Done()) << p.driver->Line1();
    }
    // A fresh download is the proof: the deletion's own success is not taken as evidence that the
    // memory is empty.
    GebDaten geb;
    ChargeDownload charges(p.Engine(), geb);
    p.Run(charges);
    EXPECT_EQ(charges.Detail(), ChargeDownload::Outcome::Empty);
    EXPECT_EQ(p.driver->Line2(), "Geb\xFChrenspeicher der TK-Anlage leer");
    AnrDaten anr;
    CallDownload calls(p.Engine(), anr);
    p.Run(calls);
    EXPECT_EQ(calls.Detail(), CallDownload::Outcome::Empty);
}

TEST(EngineAgainstPbxsim, StatisticsAnsweredAndNot) {
    {
        // The block ends this simulator and its connection before the second pair is started.
        Exchange x("seed 8\n[A]\ngenerate charges 300\ngenerate calls 5\n");
        Program p(x.sim->Path(), x.scenario);
        GebDaten geb;
        RecordStatistics stats(p.Engine(), geb);
        p.Run(stats, 20000);
        EXPECT_EQ(p.driver->Line2(), "Geb\xFChren-S\xE4tze 300, Arufe 5");
    }
    // This exchange does not answer the statistics request, which must end as not supported rather
    // than as a failure.
    Exchange x("seed 8\n[A]\nstatistics no\ngenerate charges 12\n");
    Program p(x.sim->Path(), x.scenario);
    GebDaten geb;
    RecordStatistics stats(p.Engine(), geb);
    p.Run(stats, 20000);
    EXPECT_EQ(stats.Detail(), RecordStatistics::Outcome::NotSupported);
    EXPECT_EQ(p.driver->Line1(), LoadStr(40098));
    // The charge download goes on without the statistics after 3 s.
    ChargeDownload download(p.Engine(), geb);
    p.Run(download);
    EXPECT_EQ(download.Detail(), ChargeDownload::Outcome::Complete);
    EXPECT_EQ(geb.Anzahl, 12);
}

TEST(EngineAgainstPbxsim, VersionAndReleaseCode) {
    Exchange x("generation 3\nversion ORMALIX 8 V3.20\nrelease-code 4711\n[A]\n");
    Program p(x.sim->Path(), x.scenario);
    // Deliberately wrong, so that the '3' checked below can only have come from the answer. It is
    // set after the constructor's updates, so these still worked with the scenario's generation.
    p.settings.AnlSwVersion = '2';
    VersionQuery version(p.Engine());
    p.Run(version, 20000);
    EXPECT_EQ(version.VersionText(), "ORMALIX 8 V3.20");
    EXPECT_EQ(p.settings.AnlSwVersion, '3');

    // The first code equals the one in the scenario, the second does not. Both go through the same
    // Program, so a refusal is also tried after an acceptance.
    for (const auto& [code, outcome] : {std::pair{"4711", ReleaseCodeSet::Outcome::Accepted},
                                        std::pair{"1234", ReleaseCodeSet::Outcome::Refused}}) {
        p.settings.FwzKz = code;
        ReleaseCodeSet set(p.Engine());
        p.Run(set, 20000);
        EXPECT_EQ(set.Detail(), outcome) << code << " " << p.driver->Line2();
    }
}

TEST(EngineAgainstPbxsim, SilentExchangeTimesOutAfterFifteenSeconds) {
    // The statistics are switched off as well, so the download has to get past that missing answer
    // before the line goes silent.
    Exchange x("[A]\nstatistics no\ngenerate charges 20\nfault silent 1\n");
    Program p(x.sim->Path(), x.scenario);
    GebDaten geb;
    ChargeDownload download(p.Engine(), geb);
    const auto start = platform::PollLoop::NowMs();
    p.Run(download, 60000);
    const auto took = platform::PollLoop::NowMs() - start;
    EXPECT_EQ(p.driver->Line1(), LoadStr(40097));
    EXPECT_EQ(download.Result(), OperationResult::TimedOut);
    // 15 s after the last request; a link test that finds the line dead in
    // the meantime asks for the connection again under a new time-out.
    EXPECT_GE(took, 15000);
    // Leaves room for a second full time-out: 15 s and 15 s make 30 s, plus the link test between
    // them.
    EXPECT_LT(took, 40000);
}

TEST(EngineAgainstPbxsim, RefusedConnectionIsAskedAgain) {
    // Three refusals and then a connection: the download must outlast them and still deliver all
    // nine records.
    Exchange x("refuse 3\n[A]\ngenerate charges 9\n");
    Program p(x.sim->Path(), x.scenario);
    GebDaten geb;
    ChargeDownload download(p.Engine(), geb);
    p.Run(download);
    EXPECT_EQ(download.Detail(), ChargeDownload::Outcome::Complete);
    EXPECT_EQ(geb.Anzahl, 9);
}

using CallKey = std::tuple<std::uint32_t, int, int, Rufnummer>;

// Sorted, so a comparison of these keys says which calls are held, not in what order. Unlike the
// tuples in CallsOfANetworkedPair, they include the participant.
std::vector<CallKey> CallKeys(const AnrDaten& d) {
    std::vector<CallKey> out;
    for (int i = 0; i < d.Anzahl; ++i)
        out.emplace_back(DatumsSchluessel(d.Satz[i]), d.Satz[i].Dauer, d.Satz[i].Tln, d.Satz[i].Nummer);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<CallKey> ExpectedCalls(const pbxsim::Scenario& s) {
    std::vector<CallKey> out;
    // The second list is read without asking whether the scenario is networked; a scenario without
    // calls for B contributes nothing there.
    for (const auto* list : {&s.a.calls, &s.b.calls})
        for (const auto& r : *list)
            out.emplace_back(
                DatumsSchluessel(static_cast<std::uint8_t>(r.year), static_cast<std::uint8_t>(r.month),
                                 static_cast<std::uint8_t>(r.day), static_cast<std::uint8_t>(r.hour),
                                 static_cast<std::uint8_t>(r.minute)),
                r.duration, r.tln, r.number);
    std::sort(out.begin(), out.end());
    return out;
}

// A tenth of the frames in both directions lost, damaged or unacknowledged:
// each download is complete and exact, or it ends with the visible time-out,
// and what it holds is never foreign, doubled or out of order.
TEST(EngineAgainstPbxsim, SpoiledFramesNeverLoseOrDoubleRecords) {
    int complete = 0, spoiled = 0;
    for (unsigned seed : {1u, 2u, 3u}) {
        Exchange x(
            "seed " + std::to_string(seed) +
            "\n[A]\ngenerate charges 400\ngenerate calls 40\n[B]\ngenerate charges 200\ngenerate calls 35\n");
        // The seed also drives the relay, so each round spoils a different set of frames at the
        // same rate of one in ten.
        FaultRelay relay(x.sim->Path(), 0.10, seed);
        // The program is connected to the relay, not to the simulator, so traffic in both
        // directions passes through it.
        Program p(relay.Path(), x.scenario);

        GebDaten geb;
        ChargeDownload download(p.Engine(), geb);
        p.Run(download, 240000);
        const auto expected = Expected(x.scenario);
        EXPECT_TRUE(InTimeOrder(geb)) << "seed " << seed;
        // Checked before the outcome is looked at: an interrupted download may be short, but what
        // it holds must be right.
        EXPECT_TRUE(NoneForeignOrDoubled(Held(geb), expected)) << "seed " << seed;
        if (download.Detail() == ChargeDownload::Outcome::Complete) {
            ++complete;
            auto held = Held(geb);
            std::sort(held.begin(), held.end());
            EXPECT_TRUE(held == expected) << "seed " << seed;
        } else {
            // An incomplete download must have told the user so; ending quietly with records
            // missing would be the worst result.
            EXPECT_EQ(p.driver->Line1(), LoadStr(40097)) << "seed " << seed;
        }

        AnrDaten anr;
        CallDownload calls(p.Engine(), anr);
        // Uses the same connection and relay as the charges, so it also shows that the engine
        // recovers for the next operation.
        p.Run(calls, 240000);
        const auto expectedCalls = ExpectedCalls(x.scenario);
        const auto heldCalls = CallKeys(anr);
        EXPECT_TRUE(
            std::includes(expectedCalls.begin(), expectedCalls.end(), heldCalls.begin(), heldCalls.end()))
            << "seed " << seed;
        if (calls.Detail() == CallDownload::Outcome::Complete) {
            ++complete;
            EXPECT_TRUE(heldCalls == expectedCalls) << "seed " << seed;
        } else {
            EXPECT_EQ(p.driver->Line1(), LoadStr(40097)) << "seed " << seed;
        }
        // Read once after both downloads, because the relay counts over its whole life.
        spoiled += relay.Spoiled();
        std::printf("seed %u: %d of %d frames spoiled\n", seed, relay.Spoiled(), relay.Frames());
    }
    // Guards the test itself: with hardly any frame spoiled, the checks above would pass without
    // having tested anything.
    EXPECT_GT(spoiled, 30);
    // Of the six downloads at least one has to get through, otherwise the exact comparison would
    // never have run.
    EXPECT_GT(complete, 0);
}

// Noise the checksum misses: records replies arrive with a byte added or
// dropped, or with an impossible date, behind a checksum that fits. The frame's
// byte count and the plausibility of the records keep every such reply out:
// each download is exact, or it ends visibly, never with altered records.
TEST(EngineAgainstPbxsim, RecordsDamagedBehindARightChecksumAreNeverTaken) {
    struct Case {
        const char* head;
        // The relay needs the checksum base of the generation in use, to give an altered frame a
        // checksum that still fits.
        std::uint16_t base;
    } cases[] = {{"generation 3\n", kChecksumBaseDefault},
                 {"generation 2\nlayout G2-24\n", kChecksumBaseGen2}};
    int complete = 0, spoiled = 0;
    for (const auto& c : cases) {
        for (unsigned seed : {4u, 5u}) {
            SCOPED_TRACE(std::string(c.head) + "seed " + std::to_string(seed));
            Exchange x(std::string(c.head) + "seed " + std::to_string(seed) +
                       "\n[A]\ngenerate charges 300\ngenerate calls 60\n");
            // Mode Inside alters the contents and corrects the checksum, so the checksum test
            // alone cannot reject these frames.
            FaultRelay relay(x.sim->Path(), 0.25, seed, FaultRelay::Mode::Inside, c.base);
            Program p(relay.Path(), x.scenario);

            GebDaten geb;
            ChargeDownload download(p.Engine(), geb);
            p.Run(download, 240000);
            auto held = Held(geb);
            std::sort(held.begin(), held.end());
            if (download.Detail() == ChargeDownload::Outcome::Complete) {
                ++complete;
                EXPECT_TRUE(held == Expected(x.scenario));
            } else {
                // Two endings are allowed besides Complete: the operation did not reach its normal
                // end, or it did and reports the data as garbled. A normal end with some other
                // outcome fails here.
                EXPECT_TRUE(download.Result() != OperationResult::Completed ||
                            download.Detail() == ChargeDownload::Outcome::Garbled)
                    << p.driver->Line1() << " / " << p.driver->Line2();
                EXPECT_TRUE(NoneForeignOrDoubled(Held(geb), Expected(x.scenario)));
            }

            AnrDaten anr;
            CallDownload calls(p.Engine(), anr);
            p.Run(calls, 240000);
            const auto expectedCalls = ExpectedCalls(x.scenario);
            const auto heldCalls = CallKeys(anr);
            if (calls.Detail() == CallDownload::Outcome::Complete) {
                ++complete;
                EXPECT_TRUE(heldCalls == expectedCalls);
            } else {
                EXPECT_TRUE(calls.Result() != OperationResult::Completed ||
                            calls.Detail() == CallDownload::Outcome::Garbled)
                    << p.driver->Line1() << " / " << p.driver->Line2();
                // Both lists come sorted from CallKeys and ExpectedCalls, as std::includes
                // requires.
                EXPECT_TRUE(std::includes(expectedCalls.begin(), expectedCalls.end(), heldCalls.begin(),
                                          heldCalls.end()));
            }
            spoiled += relay.Spoiled();
            std::printf("%sseed %u: %d of %d frames damaged inside\n", c.head, seed, relay.Spoiled(),
                        relay.Frames());
        }
    }
    // As above, this makes sure that enough damage was really done.
    EXPECT_GT(spoiled, 20);
    // Two generations, two seeds and two downloads make eight; at least five must be complete, so
    // rejecting every damaged reply and giving up is not enough.
    EXPECT_GT(complete, 4);
}

} // namespace
} // namespace kalvoran
