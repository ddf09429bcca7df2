/*
 * Runs the real kalvoran-cli program against a simulated exchange and judges it by exit code,
 * printed text and saved files. A CliSetup writes the scenario, starts the simulator and points an
 * ini file at it; its Run then starts the program once for each command. The simulator keeps its
 * state between the runs of one setup, so the order of commands inside a test matters: records
 * deleted by one run are gone for the next. Tests share nothing but constants and helpers, since
 * each builds its own setup.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "PbxsimProcess.h"
#include "support/TempDir.h"

// kalvoran-cli against the simulated exchange: what a scheduled collection
// of the records sees.
namespace kalvoran {
namespace {

using e2e::PbxsimProcess;
using e2e::RunProgram;

struct CliSetup {
    explicit CliSetup(const std::string& scenario,
                      const std::string& init = "AnlSwVersion=51\r\nAnlVernetzt=1\r\n",
                      std::vector<std::string> simArgs = {}) {
        // The scenario file must exist before the simulator starts, because its path is passed on
        // the simulator's command line.
        test::WriteFile(dir.File("s.txt"), scenario);
        simArgs.insert(simArgs.begin(), {"--scenario", dir.File("s.txt")});
        sim = std::make_unique<PbxsimProcess>(simArgs);
        // Written only after the simulator is running: COM1 comes from sim->Path(), which has no
        // object behind it before that. The init text goes in as whole lines, so each entry a
        // caller passes must bring its own line end.
        test::WriteFile(dir.File("k.ini"), "[Files]\r\nWorkPath=" + dir.Path() + "/\r\n[Init]\r\n" + init +
                                               "[Com]\r\nCOM1=" + sim->Path() + "\r\n");
    }
    // out: what the command prints; with errors, its messages too.
    int Run(std::vector<std::string> args, std::string* out, bool errors = false) {
        // The ini file goes last, behind the command and its options, so callers pass only what
        // differs from run to run.
        args.insert(args.end(), {"-c", dir.File("k.ini")});
        return RunProgram("kalvoran-cli", args, out, 0, errors);
    }
    // Declared before sim on purpose: members are destroyed in reverse order, so the simulator
    // goes first and the folder with its scenario outlives it.
    test::TempDir dir;
    std::unique_ptr<PbxsimProcess> sim;
};

// The fixed seed belongs to the expected numbers: A holds 40 charges and 7 calls, B 3 charges and
// no calls. A networked download therefore yields 43 charges and 7 calls.
const char* kPair = "seed 9\n[A]\ngenerate charges 40\ngenerate calls 7\n[B]\ngenerate charges 3\n";

TEST(CliAgainstPbxsim, DownloadSavesTheRecordsAndPrintsTheLastLines) {
    CliSetup cli(kPair);
    std::string out;
    EXPECT_EQ(cli.Run({"download", "charges", "--out", cli.dir.File("heute.Gds")}, &out), 0) << out;
    EXPECT_EQ(out, "") << "a charge download has no data for stdout; its lines are status";
    EXPECT_EQ(cli.Run({"download", "charges", "--out", cli.dir.File("heute.Gds")}, &out, true), 1)
        << "never replaces the file";
    // With the name free again the same command succeeds, which shows that the exit code 1 above
    // came from the existing file and not from the exchange.
    std::filesystem::remove(cli.dir.File("heute.Gds"));
    out.clear();
    EXPECT_EQ(cli.Run({"download", "charges", "--out", cli.dir.File("heute.Gds")}, &out, true), 0) << out;
    // The file is 22 bytes plus 30 for each record, so 40 from A and 3 from B give 22 + 30 * 43 =
    // 1312 bytes. A missing exchange or a record read twice would change the size.
    EXPECT_EQ(test::ReadFile(cli.dir.File("heute.Gds")).size(), 22u + 30u * 43u);
    EXPECT_NE(out.find("Lese B-Anlage; Datensatz Nr   1"), std::string::npos) << out;
    EXPECT_NE(out.find("43 Gebührendatensätze"), std::string::npos) << out;

    // Without --out the program's automatic save names the file by date.
    out.clear();
    EXPECT_EQ(cli.Run({"download", "charges"}, &out, true), 0) << out;
    EXPECT_NE(out.find("Gespeichert: " + cli.dir.Path() + "/"), std::string::npos) << out;

    out.clear();
    EXPECT_EQ(cli.Run({"download", "calls"}, &out), 0);
    // One line for each call: the 7 of A, as B has none. A status line mixed into stdout would
    // raise the count.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 7) << "only the calls: " << out;
}

// A file named by --out is a download of its own: running the same line again
// must not replace it (the first records may be deleted in the exchange by now).
TEST(CliAgainstPbxsim, DownloadNeverReplacesAFileNamedByOut) {
    CliSetup cli(kPair);
    for (const char* what : {"charges", "calls"}) {
        const std::string datei = cli.dir.File(std::string("alt-") + what);
        test::WriteFile(datei, "frueher");
        std::string out;
        EXPECT_EQ(cli.Run({"download", what, "--out", datei}, &out, true), 1) << out;
        EXPECT_NE(out.find("gibt es bereits"), std::string::npos) << out;
        // The content is compared as well as the exit code, since a program could report the
        // conflict after having already emptied the file.
        EXPECT_EQ(test::ReadFile(datei), "frueher");
    }
}

TEST(CliAgainstPbxsim, StatisticsVersionAndDeletion) {
    CliSetup cli(kPair);
    std::string out;
    EXPECT_EQ(cli.Run({"stats"}, &out), 0);
    // The statistics show A's 40 charges alone, not the 43 that a download collects from both
    // exchanges.
    EXPECT_NE(out.find("Gebühren-Sätze 40, Arufe 7"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "the answer alone: " << out;
    out.clear();
    EXPECT_EQ(cli.Run({"version", "--out", cli.dir.File("version.txt")}, &out), 0);
    EXPECT_NE(out.find("Version der Anlage ist "), std::string::npos) << out;
    // The result file holds the same bytes as stdout. This needs the clear before the run, or the
    // statistics line could still stand in front.
    EXPECT_EQ(test::ReadFile(cli.dir.File("version.txt")), out);
    out.clear();
    EXPECT_EQ(cli.Run({"delete", "charges"}, &out), 0);
    EXPECT_NE(out.find("Gebührendatensätze gelöscht"), std::string::npos) << out;
    out.clear();
    // Runs after the deletion and relies on it: an empty store is reported by a message but counts
    // as success, so a scheduled job with nothing to fetch does not fail.
    EXPECT_EQ(cli.Run({"download", "charges", "--out", cli.dir.File("leer.Gds")}, &out, true), 0);
    EXPECT_NE(out.find("Gebührenspeicher der TK-Anlage leer"), std::string::npos) << out;
}

// A generation-2 exchange does not know the version query: the program shows
// its time-out and keeps the generation it had (an answer would make it 3).
TEST(CliAgainstPbxsim, VersionQueryOfAGenerationTwoExchangeTimesOut) {
    CliSetup cli("generation 2\nversion ORMALIX 4 V2.05\n[A]\ngenerate charges 3\n", "AnlSwVersion=50\r\n");
    std::string out;
    EXPECT_EQ(cli.Run({"version"}, &out, true), 1);
    EXPECT_NE(out.find("Fehler Gegenstelle antwortet nicht !"), std::string::npos) << out;
    // The time-out message alone would not rule out that a version line was printed too.
    EXPECT_EQ(out.find("Version der Anlage"), std::string::npos) << out;
}

TEST(CliAgainstPbxsim, FailuresExitWithOne) {
    CliSetup old("[A]\nstatistics no\ngenerate charges 5\n", "AnlSwVersion=51\r\n");
    std::string out;
    EXPECT_EQ(old.Run({"stats"}, &out, true), 1);
    EXPECT_NE(out.find("nicht unterstützt !"), std::string::npos) << out;

    CliSetup silent("[A]\ngenerate charges 5\nfault silent 1\n", "AnlSwVersion=51\r\n");
    out.clear();
    EXPECT_EQ(silent.Run({"download", "charges", "--out", silent.dir.File("x.Gds")}, &out, true), 1);
    EXPECT_NE(out.find("Fehler Gegenstelle antwortet nicht !"), std::string::npos) << out;
    out.clear();
    EXPECT_EQ(silent.Run({"download", "calls", "--device", "/dev/kein-solches-geraet"}, &out), 1);
    // Exit code 2 marks a command line that is wrong in itself, while 1 stands for an operation
    // that failed. A script can tell the two apart.
    EXPECT_EQ(silent.Run({"download", "nothing"}, &out), 2);
}

// COM1=tcp://HOST:PORT in the ini file: the exchange behind a serial device
// server.
TEST(CliAgainstPbxsim, OverTheNetwork) {
    CliSetup cli(kPair, "AnlSwVersion=51\r\nAnlVernetzt=1\r\n", {"--tcp", "0"});
    // rfind with position 0 tests for a prefix. The check stops at the colon because the port is
    // only known once the simulator runs.
    ASSERT_EQ(cli.sim->Path().rfind("tcp://127.0.0.1:", 0), 0u) << cli.sim->Path();
    std::string out;
    EXPECT_EQ(cli.Run({"download", "charges", "--out", cli.dir.File("netz.Gds")}, &out), 0) << out;
    EXPECT_EQ(test::ReadFile(cli.dir.File("netz.Gds")).size(), 22u + 30u * 43u);
    out.clear();
    EXPECT_EQ(cli.Run({"version"}, &out), 0) << out;
    EXPECT_NE(out.find("Version der Anlage ist "), std::string::npos) << out;
    out.clear();
    cli.sim->Stop();
    // The ini file still names the old address, so the program now meets a port without a
    // listener.
    EXPECT_EQ(cli.Run({"version"}, &out), 1) << "nobody listens any more";
    // Names under .invalid are reserved and never resolve, so this covers the failed host lookup
    // without depending on the network.
    EXPECT_EQ(cli.Run({"version", "--device", "tcp://kein-rechner.invalid:4001"}, &out), 1);
}

// A scheduled run must not hang when the exchange ends the connection in the
// middle of an operation (no reply and no time-out follow).
TEST(CliAgainstPbxsim, ConnectionEndedByTheExchangeExitsWithOne) {
    for (const char* command : {"charges", "calls"}) {
        // A new setup for each command gives each a fresh simulator whose fault has not yet
        // struck.
        CliSetup cli("[A]\ngenerate charges 40\ngenerate calls 30\nfault end 2\n", "AnlSwVersion=51\r\n");
        std::string out;
        // Calls RunProgram directly because Run passes 0 as the bound; here 30 seconds limit the
        // run, so that a hang becomes a failed test.
        const int rc = RunProgram(
            "kalvoran-cli", {"download", command, "--out", cli.dir.File("x"), "-c", cli.dir.File("k.ini")},
            &out, 30, true);
        EXPECT_EQ(rc, 1) << command << ": " << out;
        EXPECT_NE(out.find("Die Verbindung zur TK-Anlage wurde unterbrochen"), std::string::npos) << out;
    }
}

// Builds the name expected of the automatic save: day, month and year in local time, two digits
// each, then ext. The caller puts a counter into ext as well, as in "-2.Gds".
std::string Today(const char* ext) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char name[32];
    std::strftime(name, sizeof name, "%d%m%y", &tm);
    return name + std::string(ext);
}

// What a fresh install meets: no data directory yet, and a second download on
// the same day. Nothing downloaded may be lost or replaced, and the calls are
// kept as the charges are.
TEST(CliAgainstPbxsim, DownloadsNeverLoseOrReplaceWhatWasRead) {
    CliSetup cli(kPair);
    // Overwrites the ini file from the setup while the simulator keeps running. The new WorkPath
    // is two folders deep, neither of which exists, and has no slash at its end.
    test::WriteFile(cli.dir.File("k.ini"), "[Files]\r\nWorkPath=" + cli.dir.Path() +
                                               "/neu/daten\r\n[Init]\r\nAnlSwVersion=51\r\nAnlVernetzt=1\r\n"
                                               "[Com]\r\nCOM1=" +
                                               cli.sim->Path() + "\r\n");
    std::string out;
    ASSERT_EQ(cli.Run({"download", "charges"}, &out), 0) << out;
    const std::string first = cli.dir.File("neu/daten/" + Today(".Gds"));
    EXPECT_EQ(test::ReadFile(first).size(), 22u + 30u * 43u);
    out.clear();
    ASSERT_EQ(cli.Run({"download", "charges"}, &out, true), 0) << out;
    // The second download has the full size too: downloading does not delete, so the exchange
    // still holds its 43 records.
    EXPECT_EQ(test::ReadFile(cli.dir.File("neu/daten/" + Today("-2.Gds"))).size(), 22u + 30u * 43u) << out;
    EXPECT_NE(out.find(Today("-2.Gds")), std::string::npos) << "says which name it used: " << out;
    out.clear();
    ASSERT_EQ(cli.Run({"download", "calls"}, &out), 0) << out;
    // Call files have their own layout, 18 bytes plus 22 for each call: 18 + 22 * 7 = 172.
    EXPECT_EQ(test::ReadFile(cli.dir.File("neu/daten/" + Today(".ANR"))).size(), 18u + 22u * 7u) << out;
}

TEST(CliAgainstPbxsim, RecordsSavedNowhereAreAFailure) {
    CliSetup cli(kPair, "AnlSwVersion=51\r\nAnlVernetzt=1\r\nGebAutosave=0\r\n");
    std::string out;
    // With automatic saving off and no --out, the charges are read but end up in no file. Exit
    // code 0 would make a scheduled job believe it has them.
    EXPECT_EQ(cli.Run({"download", "charges"}, &out, true), 1) << out;
    EXPECT_NE(out.find("nicht gespeichert"), std::string::npos) << out;
}

TEST(CliAgainstPbxsim, AnsweredQueriesSucceedEvenWhenTheExchangeThenHangsUp) {
    for (const char* command : {"stats", "version"}) {
        CliSetup cli("[A]\ngenerate charges 5\nfault end 1\n", "AnlSwVersion=51\r\n");
        std::string out;
        // The connection ends after the answer has come, so the command has what it asked for; the
        // later hang-up must cost neither the exit code nor the result file.
        EXPECT_EQ(cli.Run({command, "--out", cli.dir.File("r.txt")}, &out), 0) << command << ": " << out;
        EXPECT_TRUE(std::filesystem::exists(cli.dir.File("r.txt"))) << command;
    }
}

TEST(CliAgainstPbxsim, DeletingOnASingleExchangeEndsWithItsAnswer) {
    CliSetup cli("[A]\ngenerate charges 5\ngenerate calls 2\n", "AnlSwVersion=51\r\n");
    std::string out;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(cli.Run({"delete", "charges"}, &out), 0) << out;
    EXPECT_NE(out.find("Gebührendatensätze gelöscht"), std::string::npos) << out;
    // The setup leaves out AnlVernetzt, so only one exchange has to answer. A steady clock keeps
    // the measurement free of changes to the system time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10))
        << "no wait for a station 1";
}

TEST(CliAgainstPbxsim, ARefusingExchangeIsGivenUpAfterTheTimeout) {
    // The refusal count is far beyond what two seconds of attempts can use up, so only the
    // time-out can end the command.
    CliSetup cli("[A]\nrefuse 1000000\ngenerate charges 5\n", "AnlSwVersion=51\r\n");
    std::string out;
    EXPECT_EQ(cli.Run({"stats", "--timeout", "2", "--out", cli.dir.File("s.out")}, &out, true), 1) << out;
    EXPECT_NE(out.find("in 2 Sekunden nicht angenommen"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(cli.dir.File("s.out"))) << "a failed command leaves no result file";
}

} // namespace
} // namespace kalvoran
