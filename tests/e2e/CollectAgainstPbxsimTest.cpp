#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "FaultRelay.h"
#include "PbxsimProcess.h"
#include "support/TempDir.h"

// kalvoran-cli collect against the simulated exchange. What the exchange
// deleted is read from the simulator's own log, never from the program.
namespace kalvoran {
namespace {

using e2e::FaultRelay;
using e2e::PbxsimProcess;
using e2e::RunProgram;

const char* kPair = "seed 9\n[A]\ngenerate charges 40\ngenerate calls 7\n[B]\ngenerate charges 3\n";

struct Collect {
    explicit Collect(const std::string& scenario = kPair, std::string workPath = {}) {
        if (workPath.empty())
            workPath = dir.Path() + "/daten/";
        test::WriteFile(dir.File("s.txt"), scenario);
        sim = std::make_unique<PbxsimProcess>(
            std::vector<std::string>{"--scenario", dir.File("s.txt"), "--log", dir.File("sim.log")});
        test::WriteFile(dir.File("k.ini"), "[Files]\r\nWorkPath=" + workPath +
                                               "\r\n[Init]\r\nAnlSwVersion=51\r\nAnlVernetzt=1\r\n"
                                               "[Com]\r\nCOM1=" +
                                               sim->Path() + "\r\n");
    }
    int Run(std::vector<std::string> args, std::string* out, int boundSeconds = 0) {
        args.insert(args.end(), {"-c", dir.File("k.ini")});
        return RunProgram("kalvoran-cli", args, out, boundSeconds, true);
    }
    // The exchange's answers to delete requests, as the simulator logged them.
    int Deletions(const std::string& what = "saetze geloescht") const {
        const std::string log =
            std::filesystem::exists(dir.File("sim.log")) ? test::ReadFile(dir.File("sim.log")) : "";
        int n = 0;
        for (auto at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
            ++n;
        return n;
    }
    std::string Log() const { return test::ReadFile(dir.File("sim.log")); }
    test::TempDir dir;
    std::unique_ptr<PbxsimProcess> sim;
};

TEST(CollectAgainstPbxsim, SavesVerifiesThenDeletesOnBothExchanges) {
    Collect c;
    std::string out;
    ASSERT_EQ(c.Run({"collect", "charges", "--out", c.dir.File("g.Gds")}, &out), 0) << out;
    EXPECT_EQ(test::ReadFile(c.dir.File("g.Gds")).size(), 22u + 30u * 43u);
    // The simulator's answers carry how many records it removed: 40 on A, 3 on B.
    const std::string log = c.Log();
    EXPECT_NE(log.find("-> A BB/0B"), std::string::npos) << log;
    EXPECT_NE(log.find("bb 0b 02 28 00"), std::string::npos) << log;
    EXPECT_NE(log.find("bb 0b 02 03 00"), std::string::npos) << log;
    EXPECT_NE(out.find("Gelöscht in der TK-Anlage: 43 Gebührendatensätze"), std::string::npos) << out;

    // The calls under the automatic name; an empty exchange then is no error.
    out.clear();
    ASSERT_EQ(c.Run({"collect", "calls"}, &out), 0) << out;
    EXPECT_NE(out.find("Gespeichert und geprüft: " + c.dir.Path() + "/daten/"), std::string::npos) << out;
    EXPECT_EQ(c.Deletions("Anrufsaetze geloescht"), 2);
    out.clear();
    EXPECT_EQ(c.Run({"collect", "charges"}, &out), 0) << out;
    EXPECT_NE(out.find("nichts gelöscht"), std::string::npos) << out;
}

// A folder name with an umlaut reaches the terminal once converted, in the
// file system under its own name.
TEST(CollectAgainstPbxsim, SavedPathsWithUmlautsAreShownAsTheyAreOnDisk) {
    test::TempDir top;
    Collect c(kPair, top.Path() + "/Geb\xFChren/");
    std::string out;
    ASSERT_EQ(c.Run({"download", "calls"}, &out), 0) << out;
    EXPECT_NE(out.find("Gespeichert: " + top.Path() + "/Gebühren/"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::is_directory(top.Path() + "/Gebühren")) << out;
    out.clear();
    ASSERT_EQ(c.Run({"collect", "calls"}, &out), 0) << out;
    EXPECT_NE(out.find("Gespeichert und geprüft: " + top.Path() + "/Gebühren/"), std::string::npos) << out;
}

// Every failure before the deletion leaves the exchange as it was and exits 1.
// (A saved file that reads back different is the core collection's test.)
TEST(CollectAgainstPbxsim, NothingIsDeletedWhenTheSaveCannotBeTrusted) {
    Collect c;
    std::string out;
    // A file that cannot be written (its folder is a file).
    test::WriteFile(c.dir.File("keinordner"), "x");
    EXPECT_EQ(c.Run({"collect", "calls", "--out", c.dir.File("keinordner/a.ANR")}, &out), 1) << out;
    // No device.
    out.clear();
    EXPECT_EQ(c.Run({"collect", "charges", "--device", "/dev/kein-solches-geraet"}, &out), 1) << out;
    EXPECT_EQ(c.Deletions("loeschen"), 0) << c.Log();
    EXPECT_EQ(c.Run({"collect", "alles"}, &out), 2);
    EXPECT_EQ(c.Run({"collect", "charges", "--retries", "x"}, &out), 2);
}

// A line that ends exchange A's reading early behind fitting checksums and
// byte counts: the records read fall short of the exchange's statistics, and
// nothing is saved or deleted.
TEST(CollectAgainstPbxsim, AReadingShorterThanTheStatisticsDeletesNothing) {
    const struct {
        FaultRelay::Mode mode;
        const char* message;
    } cases[] = {
        {FaultRelay::Mode::Shorten,
         "Unvollständig gelesen: A 15 von 40 Gebührendatensätzen. In der TK-Anlage wurde nichts gelöscht."},
        {FaultRelay::Mode::EmptyMiddle, "Unvollständig gelesen: A 8 von 40 Gebührendatensätzen."},
        {FaultRelay::Mode::EmptyRepeat, "Unvollständig gelesen: A 0 von 40 Gebührendatensätzen."},
    };
    for (const auto& k : cases) {
        Collect c;
        FaultRelay relay(c.sim->Path(), 0, 1, k.mode);
        std::string out;
        EXPECT_EQ(
            c.Run({"collect", "charges", "--device", relay.Path(), "--out", c.dir.File("g.Gds")}, &out, 120),
            1)
            << out;
        EXPECT_GT(relay.Spoiled(), 0) << k.message;
        EXPECT_NE(out.find(k.message), std::string::npos) << out;
        EXPECT_FALSE(std::filesystem::exists(c.dir.File("g.Gds"))) << k.message;
        EXPECT_EQ(c.Deletions("loeschen"), 0) << c.Log();
    }
}

// The same short reading without the count check: the exchange's own delete
// answer gives the loss away, loudly.
TEST(CollectAgainstPbxsim, ADeleteAnswerThatDiffersFromTheSavedRecordsIsAnError) {
    Collect c("seed 9\n[A]\ngenerate charges 40\n");
    test::WriteFile(c.dir.File("k.ini"),
                    "[Init]\r\nAnlSwVersion=51\r\n[Com]\r\nCOM1=" + c.sim->Path() + "\r\n");
    FaultRelay relay(c.sim->Path(), 0, 1, FaultRelay::Mode::Shorten);
    std::string out;
    EXPECT_EQ(c.Run({"collect", "charges", "--no-count-check", "--device", relay.Path(), "--out",
                     c.dir.File("g.Gds")},
                    &out, 120),
              1)
        << out;
    EXPECT_NE(out.find("Die TK-Anlage hat 40 Datensätze gelöscht, gesichert sind 15."), std::string::npos)
        << out;
    EXPECT_NE(out.find("Gesichert: " + c.dir.File("g.Gds")), std::string::npos) << out;
}

// A call charged while the collection runs (the simulator takes a record at
// its eighth request, during the download): read again, nothing lost.
TEST(CollectAgainstPbxsim, ARecordAddedDuringTheCollectionIsReadAgain) {
    Collect c("seed 9\n[A]\ngenerate charges 40\ngrow 8\n[B]\ngenerate charges 3\n");
    std::string out;
    ASSERT_EQ(c.Run({"collect", "charges", "--out", c.dir.File("g.Gds")}, &out, 120), 0) << out;
    EXPECT_NE(out.find("es wird erneut gelesen"), std::string::npos) << out;
    EXPECT_EQ(test::ReadFile(c.dir.File("g.Gds")).size(), 22u + 30u * 44u);
    EXPECT_NE(c.Log().find("bb 0b 02 29 00"), std::string::npos) << "41 deleted on A";
}

// What each exchange answered: A deleted, B refused.
TEST(CollectAgainstPbxsim, ANetworkedDeleteThatOnlyAAcceptedSaysSo) {
    Collect c("seed 9\n[A]\ngenerate charges 40\n[B]\ngenerate charges 3\ndelete refuse\n");
    std::string out;
    EXPECT_EQ(c.Run({"collect", "charges", "--out", c.dir.File("g.Gds")}, &out, 120), 1) << out;
    EXPECT_NE(
        out.find("In der TK-Anlage A wurden die Gebührendatensätze gelöscht, in der TK-Anlage B nicht (sie "
                 "hat das Löschen abgelehnt). Gesichert sind sie in " +
                 c.dir.File("g.Gds") + "."),
        std::string::npos)
        << out;
    EXPECT_EQ(c.Deletions("Gebuehrensaetze geloescht"), 1);
}

// Through the CTI server the exchanges' answers arrive as advise data: the
// per-exchange account is the same as on the serial line.
TEST(CollectAgainstPbxsim, ThroughTheCtiServerEachExchangesAnswerIsRead) {
    test::TempDir dir;
    const std::string runtime = dir.File("rt");
    ::mkdir(runtime.c_str(), 0700);
    ::mkdir((runtime + "/kalvoran").c_str(), 0700);
    test::WriteFile(dir.File("s.txt"),
                    "seed 9\n[A]\ngenerate charges 40\n[B]\ngenerate charges 3\ndelete refuse\n");
    PbxsimProcess sim({"--cti", "--cti-dir", runtime + "/kalvoran", "--scenario", dir.File("s.txt")});
    test::WriteFile(dir.File("k.ini"), "[Init]\r\nAnlSwVersion=51\r\nAnlVernetzt=1\r\n[Com]\r\nDdeOn=1\r\n");
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = before ? before : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::string out;
    const int rc = RunProgram("kalvoran-cli",
                              {"collect", "charges", "-c", dir.File("k.ini"), "--out", dir.File("g.Gds")},
                              &out, 120, true);
    before ? ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(rc, 1) << out;
    EXPECT_NE(
        out.find("In der TK-Anlage A wurden die Gebührendatensätze gelöscht, in der TK-Anlage B nicht (sie "
                 "hat das Löschen abgelehnt)."),
        std::string::npos)
        << out;
    EXPECT_EQ(test::ReadFile(dir.File("g.Gds")).size(), 22u + 30u * 43u);
}

// An exchange without statistics is refused, and the message says why and
// what collects it anyway.
TEST(CollectAgainstPbxsim, AnExchangeWithoutStatisticsNeedsTheOptionToBeCollected) {
    Collect c("seed 9\n[A]\nstatistics no\ngenerate charges 12\n");
    test::WriteFile(c.dir.File("k.ini"),
                    "[Init]\r\nAnlSwVersion=51\r\n[Com]\r\nCOM1=" + c.sim->Path() + "\r\n");
    std::string out;
    EXPECT_EQ(c.Run({"collect", "charges", "--out", c.dir.File("g.Gds")}, &out, 60), 1) << out;
    EXPECT_NE(out.find("beantwortet die Satzstatistik nicht"), std::string::npos) << out;
    EXPECT_NE(out.find("--no-count-check"), std::string::npos) << out;
    EXPECT_EQ(c.Deletions("loeschen"), 0);
    out.clear();
    EXPECT_EQ(c.Run({"collect", "charges", "--no-count-check", "--out", c.dir.File("g.Gds")}, &out, 60), 0)
        << out;
    EXPECT_EQ(test::ReadFile(c.dir.File("g.Gds")).size(), 22u + 30u * 12u);
}

// An exchange that stops answering during the download: every attempt ends
// with the time-out, nothing is saved or deleted.
TEST(CollectAgainstPbxsim, ADownloadThatNeverEndsNormallyDeletesNothing) {
    Collect c("[A]\ngenerate charges 30\nfault silent 3\n");
    std::string out;
    EXPECT_EQ(c.Run({"collect", "charges", "--retries", "0", "--out", c.dir.File("g.Gds")}, &out, 60), 1)
        << out;
    EXPECT_FALSE(std::filesystem::exists(c.dir.File("g.Gds")));
    EXPECT_EQ(c.Deletions("loeschen"), 0) << c.Log();
}

// The exchange ending the connection in the middle of the download: the
// download runs again from the start; without retries nothing is deleted.
TEST(CollectAgainstPbxsim, ALostLineIsReadAgainFromTheStart) {
    const char* scenario = "fault end 5\n[A]\ngenerate charges 30\n[B]\ngenerate charges 2\n";
    {
        Collect once(scenario);
        std::string out;
        EXPECT_EQ(
            once.Run({"collect", "charges", "--retries", "0", "--out", once.dir.File("g.Gds")}, &out, 60), 1)
            << out;
        EXPECT_EQ(once.Deletions("loeschen"), 0) << once.Log();
    }
    Collect c(scenario);
    std::string out;
    ASSERT_EQ(c.Run({"collect", "charges", "--out", c.dir.File("g.Gds")}, &out, 60), 0) << out;
    EXPECT_NE(out.find("Das Lesen wird wiederholt (2. Versuch)."), std::string::npos) << out;
    EXPECT_EQ(test::ReadFile(c.dir.File("g.Gds")).size(), 22u + 30u * 32u) << "each record once";
    EXPECT_EQ(c.Deletions("Gebuehrensaetze geloescht"), 2);
}

// A line that drops, damages or loses a tenth of the frames: each collection
// either saves exactly the exchange's records and then deletes them, or
// deletes nothing.
TEST(CollectAgainstPbxsim, FrameFaultsEitherSaveAllAndDeleteOrDeleteNothing) {
    std::string reference;
    {
        Collect clean;
        std::string out;
        ASSERT_EQ(clean.Run({"download", "charges", "--out", clean.dir.File("ref.Gds")}, &out), 0) << out;
        reference = test::ReadFile(clean.dir.File("ref.Gds"));
    }
    int deleted = 0, spoiled = 0;
    for (unsigned seed : {1u, 2u, 3u}) {
        Collect c;
        FaultRelay relay(c.sim->Path(), 0.10, seed);
        std::string out;
        const int rc =
            c.Run({"collect", "charges", "--device", relay.Path(), "--out", c.dir.File("g.Gds")}, &out, 240);
        if (c.Deletions("Gebuehrensaetze geloescht") > 0) {
            ++deleted;
            ASSERT_TRUE(std::filesystem::exists(c.dir.File("g.Gds"))) << "seed " << seed << ": " << out;
            EXPECT_EQ(test::ReadFile(c.dir.File("g.Gds")), reference) << "seed " << seed;
        } else {
            EXPECT_EQ(rc, 1) << "seed " << seed << ": " << out;
        }
        spoiled += relay.Spoiled();
    }
    EXPECT_GT(spoiled, 0);
    EXPECT_GT(deleted, 0) << "the faults must not stop every collection";
}

// A line that changes a record behind a fitting checksum: with single reading
// the change reaches the file (and the exchange deletes the original); with
// the double reading, the default, the file holds exactly the exchange's
// records.
TEST(CollectAgainstPbxsim, DoubleReadKeepsDamageBehindAValidChecksumOutOfTheFile) {
    for (const char* what : {"charges", "calls"}) {
        std::string reference;
        {
            Collect clean;
            std::string out;
            ASSERT_EQ(clean.Run({"download", what, "--out", clean.dir.File("ref")}, &out), 0) << out;
            reference = test::ReadFile(clean.dir.File("ref"));
        }
        {
            Collect plain;
            FaultRelay relay(plain.sim->Path(), 0, 7, FaultRelay::Mode::Rewrite);
            std::string out;
            plain.Run(
                {"collect", what, "--single-read", "--device", relay.Path(), "--out", plain.dir.File("g")},
                &out, 120);
            ASSERT_GT(relay.Spoiled(), 0) << what;
            EXPECT_NE(test::ReadFile(plain.dir.File("g")), reference)
                << what << ": the damage passes every check";
        }
        Collect c;
        FaultRelay relay(c.sim->Path(), 0, 7, FaultRelay::Mode::Rewrite);
        std::string out;
        ASSERT_EQ(c.Run({"collect", what, "--device", relay.Path(), "--out", c.dir.File("g")}, &out, 120), 0)
            << what << ": " << out;
        EXPECT_GT(relay.Spoiled(), 0) << what;
        EXPECT_EQ(test::ReadFile(c.dir.File("g")), reference) << what;
        EXPECT_GT(c.Deletions("saetze geloescht"), 0) << what;
    }
}

// Two collectors at the same moment with the same --out, then with the same
// data folder: no file is ever replaced. The one that finds its name taken
// keeps its records in its exchange; the automatic names take the next free
// name, so both save and both delete.
TEST(CollectAgainstPbxsim, TwoCollectorsAtOnceNeverReplaceEachOthersFile) {
    const char* pair2 = "seed 10\n[A]\ngenerate charges 25\n[B]\ngenerate charges 4\n";
    {
        Collect one, two(pair2);
        const std::string target = one.dir.File("g.Gds");
        int rc[2];
        std::string out[2];
        std::thread a([&] { rc[0] = one.Run({"collect", "charges", "--out", target}, &out[0], 120); });
        std::thread b([&] { rc[1] = two.Run({"collect", "charges", "--out", target}, &out[1], 120); });
        a.join();
        b.join();
        ASSERT_EQ(rc[0] + rc[1], 1) << out[0] << "\n---\n" << out[1];
        const int winner = rc[0] == 0 ? 0 : 1;
        Collect* collectors[2] = {&one, &two};
        EXPECT_NE(out[1 - winner].find("gibt es bereits; sie wird nicht ersetzt"), std::string::npos)
            << out[1 - winner];
        EXPECT_EQ(collectors[1 - winner]->Deletions("loeschen"), 0) << collectors[1 - winner]->Log();
        EXPECT_EQ(collectors[winner]->Deletions("Gebuehrensaetze geloescht"), 2);
        EXPECT_EQ(test::ReadFile(target).size(), 22u + 30u * (winner == 0 ? 43u : 29u));
    }
    Collect one;
    const std::string daten = one.dir.Path() + "/daten/";
    Collect two(pair2, daten);
    int rc[2];
    std::string out[2];
    std::thread a([&] { rc[0] = one.Run({"collect", "charges"}, &out[0], 120); });
    std::thread b([&] { rc[1] = two.Run({"collect", "charges"}, &out[1], 120); });
    a.join();
    b.join();
    ASSERT_EQ(rc[0], 0) << out[0];
    ASSERT_EQ(rc[1], 0) << out[1];
    std::vector<std::size_t> sizes;
    // The records archive lives in the same folder.
    for (const auto& e : std::filesystem::directory_iterator(daten))
        if (e.path().extension() == ".Gds")
            sizes.push_back(std::filesystem::file_size(e.path()));
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{22u + 30u * 29u, 22u + 30u * 43u}));
}

} // namespace
} // namespace kalvoran
