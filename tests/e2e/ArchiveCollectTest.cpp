/*
 * Runs the real command line program against a simulated exchange and checks what ends up in the
 * archive database. Each night has its own scenario, settings and charge file, but all share one
 * WorkPath and so one archive. Overlapping reads must add only records that are new, a failed
 * archive step must be repairable by a later import, and an import that is killed must leave no
 * file half entered. Expected rows are written out by hand and compared with a direct SQL query.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PbxsimProcess.h"
#include "support/DataFileFixtures.h"
#include "support/OdbcTestEnvironment.h"
#include "support/TempDir.h"

// Nightly collections fill the archive; what the exchange held is taken from
// the scenarios, never from the program.
namespace kalvoran {
namespace {

using e2e::PbxsimProcess;
using e2e::RunProgram;

// Ten records over three nights. The exchange of night 2 still holds two of
// night 1 (a delete that did not happen), night 3 one of night 2; records
// 1 and 2 are the same call twice in one minute.
const char* const kRecords[] = {
    "charge 2026-05-04 09:15 tln=21 dur=60 amount=0,120 number=0301234",
    "charge 2026-05-04 09:15 tln=21 dur=60 amount=0,120 number=0301234",
    "charge 2026-05-04 10:00 tln=22 dur=90 amount=0,240 number=089555",
    "charge 2026-05-04 11:30 tln=23 dur=30 amount=0,060 number=0401",
    "charge 2026-05-04 12:00 tln=21 dur=15 amount=0,030 number=0402",
    "charge 2026-05-05 08:00 tln=22 dur=300 amount=1,200 number=0403",
    "charge 2026-05-05 09:00 tln=22 dur=301 amount=1,210 number=0404",
    "charge 2026-05-05 10:00 tln=23 dur=302 amount=1,220 number=0405",
    "charge 2026-05-06 08:00 tln=21 dur=10 amount=0,010 number=0406",
    "charge 2026-05-06 09:00 tln=21 dur=11 amount=0,020 number=0407",
};

// One night's collection: the simulated exchange and the files the program needs to reach it. The
// simulator belongs to this object, which must therefore live until Collect has returned.
struct Night {
    // The order matters: the simulator needs its scenario file to start, and the settings need the
    // path of the running simulator for COM1. The numbers in records are indexes into kRecords.
    Night(const test::TempDir& dir, int nacht, std::vector<int> records) {
        std::string s = "[A]\n";
        for (int i : records)
            s += std::string(kRecords[i]) + "\n";
        const std::string name = "n" + std::to_string(nacht);
        test::WriteFile(dir.File(name + ".txt"), s);
        sim =
            std::make_unique<PbxsimProcess>(std::vector<std::string>{"--scenario", dir.File(name + ".txt")});
        test::WriteFile(dir.File(name + ".ini"), "[Files]\r\nWorkPath=" + dir.Path() +
                                                     "/daten/\r\n[Init]\r\nAnlSwVersion=51\r\n[Archiv]\r\n"
                                                     "Standort=Zentrale\r\n[Com]\r\nCOM1=" +
                                                     sim->Path() + "\r\n");
        ini = dir.File(name + ".ini");
        datei = dir.File(name + ".Gds");
    }
    // Returns the exit code of the program; what it printed goes to out.
    int Collect(std::string* out) {
        return RunProgram("kalvoran-cli", {"collect", "charges", "--out", datei, "-c", ini}, out, 120, true);
    }
    std::unique_ptr<PbxsimProcess> sim;
    std::string ini, datei;
};

class ArchiveCollect : public ::testing::Test {
protected:
    // A failed assertion in SetUp keeps the test body from running, so without the database driver
    // the tests fail here with a clear reason.
    void SetUp() override { ASSERT_FALSE(test::OdbcTestEnvironment().empty()) << "libsqliteodbc fehlt"; }
    // Sorted by time, duration and occurrence, so that the rows can be compared as a list; two
    // equal calls in one minute differ only in occurrence.
    std::vector<std::string> Archived() {
        return test::SqlZeilen(
            dir_.File("daten/kalvoran-archiv.db"),
            "SELECT zeit, tln, dauer, betrag, occurrence, standort FROM charges ORDER BY zeit, "
            "dauer, occurrence",
            6);
    }
    test::TempDir dir_;
};

// The ten records as rows, each once. The participant number is stored as the value of its BCD
// byte, so tln=21 is 0x21 and appears as 33, and an amount of 1,200 appears as 1200. The repeated
// call of 09:15 is kept twice, with occurrence 1 and 2.
const std::vector<std::string> kUnion = {
    "202605040915|33|60|120|1|Zentrale",   "202605040915|33|60|120|2|Zentrale",
    "202605041000|34|90|240|1|Zentrale",   "202605041130|35|30|60|1|Zentrale",
    "202605041200|33|15|30|1|Zentrale",    "202605050800|34|300|1200|1|Zentrale",
    "202605050900|34|301|1210|1|Zentrale", "202605051000|35|302|1220|1|Zentrale",
    "202605060800|33|10|10|1|Zentrale",    "202605060900|33|11|20|1|Zentrale"};

TEST_F(ArchiveCollect, ThreeNightsWithOverlappingReadsHoldExactlyTheUnion) {
    // Night 2 brings 3 and 4 again and night 3 brings 7 again, which leaves 5, 3 and 2 new
    // records. Without recognising them the archive would hold 13 rows instead of 10.
    const std::vector<std::vector<int>> naechte = {{0, 1, 2, 3, 4}, {3, 4, 5, 6, 7}, {7, 8, 9}};
    for (std::size_t n = 0; n < naechte.size(); ++n) {
        Night night(dir_, static_cast<int>(n), naechte[n]);
        std::string out;
        ASSERT_EQ(night.Collect(&out), 0) << out;
        EXPECT_NE(out.find("Archiviert: " +
                           std::to_string(n == 0   ? 5
                                          : n == 1 ? 3
                                                   : 2) +
                           " neu"),
                  std::string::npos)
            << out;
    }
    EXPECT_EQ(Archived(), kUnion);
}

TEST_F(ArchiveCollect, AnArchiveThatCannotBeWrittenGivesExit3AndALaterImportCompletesIt) {
    Night first(dir_, 0, {0, 1, 2, 3, 4});
    std::string out;
    ASSERT_EQ(first.Collect(&out), 0) << out;
    // The archive's name taken by a folder: no database opens there.
    const std::string archiv = dir_.File("daten/kalvoran-archiv.db");
    std::filesystem::rename(archiv, archiv + ".beiseite");
    std::filesystem::create_directory(archiv);
    // Holds the other five records plus 3 and 4, which the first night has already archived.
    Night second(dir_, 1, {3, 4, 5, 6, 7, 8, 9});
    out.clear();
    // The archive fails, yet all seven records are deleted in the exchange; the charge file then
    // holds them, and the output names the import command that brings them in.
    EXPECT_EQ(second.Collect(&out), 3) << out;
    EXPECT_NE(out.find("Gelöscht in der TK-Anlage: 7"), std::string::npos) << out;
    EXPECT_NE(out.find("kalvoran-cli archive import " + second.datei), std::string::npos) << out;
    // Removes the folder only if it is empty, which also frees the name for the real archive to be
    // moved back.
    std::filesystem::remove(archiv);
    std::filesystem::rename(archiv + ".beiseite", archiv);

    out.clear();
    ASSERT_EQ(
        RunProgram("kalvoran-cli", {"archive", "import", second.datei, "-c", second.ini}, &out, 60, true), 0)
        << out;
    // Seven records in the file, of which 3 and 4 are present from the first night.
    EXPECT_NE(out.find("5 neu\t2 vorhanden\t0 unlesbar"), std::string::npos) << out;
    EXPECT_EQ(Archived(), kUnion);
}

// Killed in the middle of an import, the archive holds whole files only; a
// later import of the same files completes it.
TEST_F(ArchiveCollect, KillNineDuringAnImportLeavesWholeFiles) {
    test::WriteFile(dir_.File("k.ini"), "[Files]\r\nWorkPath=" + dir_.Path() + "/daten/\r\n");
    std::vector<std::string> args = {"archive", "import"};
    // Forty files of 2000 records, enough for the import to be still running when it is killed.
    // Month and minute block come from f; day, hour and the rest of the minute come from i. For
    // example f = 39 and i = 1999 give 20 October, 19:40. Each record gets a minute of its own, so
    // none counts as a repetition of another.
    for (int f = 0; f < 40; ++f) {
        std::vector<GebSatz> s;
        for (int i = 0; i < 2000; ++i)
            s.push_back(test::Charge(
                0x21, 26, static_cast<std::uint8_t>(1 + f / 4), static_cast<std::uint8_t>(1 + i / 100),
                static_cast<std::uint8_t>(i % 100 / 5), static_cast<std::uint8_t>(f % 4 * 12 + i % 5),
                static_cast<std::uint32_t>(f * 2000 + i), 60, "0301234"));
        const std::string name = dir_.File("f" + std::to_string(f) + ".Gds");
        test::WriteFile(name, test::GebV300Datei(s));
        args.push_back(name);
    }
    args.insert(args.end(), {"-c", dir_.File("k.ini")});
    const std::string programm = e2e::ProgramDir() + "/kalvoran-cli";
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // The list holds bare pointers into programm and args, so neither may change before execv
        // has taken them over.
        std::vector<char*> argv{const_cast<char*>(programm.c_str())};
        for (auto& a : args)
            argv.push_back(a.data());
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        const int leer = ::open("/dev/null", O_WRONLY);
        ::dup2(leer, 1);
        ::dup2(leer, 2);
        ::execv(programm.c_str(), argv.data());
        ::_exit(127);
    }
    // Some files in, the next one under way.
    const std::string archiv = dir_.File("daten/kalvoran-archiv.db");
    // Waits for the archive to pass 300000 bytes, looking every 5 ms and giving up after 200
    // looks, about a second, so the test cannot hang here.
    for (int i = 0;
         i < 200 && !(std::filesystem::exists(archiv) && std::filesystem::file_size(archiv) > 300000); ++i)
        ::usleep(5000);
    ::kill(kind, SIGKILL);
    int status = 0;
    ::waitpid(kind, &status, 0);
    // An import that ended by itself would make the checks below prove nothing about an
    // interruption.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before it was killed";
    EXPECT_EQ(test::SqlZeilen(archiv, "PRAGMA integrity_check", 1), (std::vector<std::string>{"ok"}));
    const std::string anzahl = test::SqlZeilen(archiv, "SELECT COUNT(*) FROM charges", 1).at(0);
    // Each file has 2000 records, so a remainder would mean that a part of one file was entered.
    EXPECT_EQ(std::stoi(anzahl) % 2000, 0) << anzahl;
    std::string out;
    // The same arguments again: files already in add nothing, the others are completed, and 40 *
    // 2000 gives 80000.
    ASSERT_EQ(RunProgram("kalvoran-cli", args, &out, 120, true), 0) << out;
    EXPECT_EQ(test::SqlZeilen(archiv, "SELECT COUNT(*) FROM charges", 1).at(0), "80000");
}

} // namespace
} // namespace kalvoran
