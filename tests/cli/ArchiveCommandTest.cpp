/*
 * Runs the archive subcommands and checks their exit codes, their output and the files they write.
 * SetUp writes a settings file whose WorkPath lies in a temporary directory, and Run adds it to
 * each call, so a test starts without an archive. Series and Charge make records, Datei puts their
 * bytes into a file, import brings them into the archive, and stats, evaluate, report and export
 * read them from there. Exit code 0 stands for success, 1 for a failure and 2 for wrong usage.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "data/DateiFormat.h"
#include "lists/IntTln.h"
#include "support/CliRun.h"
#include "support/DataFileFixtures.h"
#include "support/OdbcTestEnvironment.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::Charge;
using test::CliRun;
using test::RunCli;

// n records of one participant in time order, 100 a day on 28 days a month
// from 1 March 2026, each amount distinct so that every sum tells the
// records apart.
std::vector<GebSatz> Series(std::size_t n, std::uint8_t tln = 0x21, std::size_t start = 0) {
    std::vector<GebSatz> s;
    for (std::size_t i = start; i < start + n; ++i) {
        // For i = 2900, tag is 29 and months is 2 + 1 = 3, which gives month 3 % 12 + 1 = 4 and
        // day 1 + 29 % 28 = 2: 2 April 2026. With 28 days a month every date exists, even in
        // February.
        const std::size_t tag = i / 100, months = 2 + tag / 28;
        // Within a day the records lie 12 minutes apart: i = 99 gives hour 99 / 5 = 19 and minute
        // 4 * 12 = 48.
        s.push_back(Charge(
            tln, static_cast<std::uint8_t>(26 + months / 12), static_cast<std::uint8_t>(months % 12 + 1),
            static_cast<std::uint8_t>(1 + tag % 28), static_cast<std::uint8_t>(i % 100 / 5),
            static_cast<std::uint8_t>(i % 5 * 12), static_cast<std::uint32_t>(1000 + i), 60, "0301234"));
    }
    return s;
}

class ArchiveCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing driver is
        // reported here and not as a failed import.
        ASSERT_FALSE(test::OdbcTestEnvironment().empty()) << "libsqliteodbc fehlt";
        test::WriteFile(dir_.File("k.ini"),
                        "[Files]\r\nWorkPath=" + dir_.Path() +
                            "/daten/\r\n[Init]\r\nPTTFaktor=121\r\n[Archiv]\r\nStandort=Zentrale\r\n");
    }
    CliRun Run(std::vector<std::string> args) {
        // Tests pass only the subcommand and its options; "archive" goes in front and the settings
        // file at the end.
        args.insert(args.begin(), "archive");
        args.push_back("-c" + dir_.File("k.ini"));
        return RunCli(args);
    }
    // Returns the full path, so that a call can stand directly among the arguments of Run.
    std::string Datei(const std::string& name, const std::string& bytes) {
        test::WriteFile(dir_.File(name), bytes);
        return dir_.File(name);
    }
    std::size_t Zeilen(const std::string& out) {
        std::size_t n = 0;
        // Counts line breaks except one at the very start; ++p steps past the break just found, or
        // find would return it forever. "a\nb\n" gives 2.
        for (std::size_t p = 0; (p = out.find('\n', p)) != std::string::npos; ++p)
            if (p > 0)
                ++n;
        return n;
    }
    test::TempDir dir_;
};

TEST_F(ArchiveCommand, ImportCountsPerFileAndFailsOnBadFilesWithoutTouchingThem) {
    const std::string a = Datei("a.Gds", test::GebV300Datei(Series(3)));
    // The count 9 is passed with only five records, so import reports 5 new ones and 9 - 5 = 4
    // unreadable.
    const std::string kaputt = Datei("k.Gds", test::GebV300Datei(Series(5, 0x22), 9));
    const std::string fremd = Datei("x.Gds", "kein Datenfile");
    const std::string kaputtVorher = test::ReadFile(kaputt);
    // The same file twice: the second time all three records are already there, so repeating an
    // import doubles nothing.
    CliRun r = Run({"import", a, a});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, a + "\t3 neu\t0 vorhanden\t0 unlesbar\n" + a + "\t0 neu\t3 vorhanden\t0 unlesbar\n");
    // A damaged file: its whole records are kept, the rest counted, exit 1.
    r = Run({"import", kaputt, fremd});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.out.find(kaputt + "\t5 neu\t0 vorhanden\t4 unlesbar"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("kein Geb\u00fchren- oder Anrufdatenfile"), std::string::npos) << r.err;
    EXPECT_EQ(test::ReadFile(kaputt), kaputtVorher);
    r = Run({"stats"});
    ASSERT_EQ(r.rc, 0) << r.err;
    // 3 records of the good file and 5 of the damaged one; the repeated import has added none.
    EXPECT_NE(r.out.find("Geb\u00fchren\t2026\tA\t8\t"), std::string::npos) << r.out;
}

TEST_F(ArchiveCommand, UsageAndMissingArchive) {
    // The wrong usages are, in order: no --to, a date that does not exist, an unknown key, a
    // period that ends before it begins, no file and an unknown subcommand. They give 2 although
    // there is no archive either, so the arguments are checked before the archive.
    const struct {
        std::vector<std::string> args;
        int rc;
    } faelle[] = {
        {{"evaluate", "--from", "01.03.2026"}, 2},
        {{"report", "--from", "31.02.2026", "--to", "01.03.2026", "--by", "tln"}, 2},
        {{"report", "--from", "01.03.2026", "--to", "01.04.2026", "--by", "jahr"}, 2},
        {{"export", "--from", "02.03.2026", "--to", "01.03.2026", "x.Gds"}, 2},
        {{"import"}, 2},
        {{"frobnicate"}, 2},
        // Nothing imported yet: reading creates no empty archive.
        {{"stats"}, 1},
        {{"evaluate", "--from", "01.03.26", "--to", "31.03.26"}, 1},
    };
    for (const auto& f : faelle) {
        const CliRun r = Run(f.args);
        EXPECT_EQ(r.rc, f.rc) << f.args[0] << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.File("daten/kalvoran-archiv.db")));
    // Help needs no archive and succeeds although there is still none.
    EXPECT_EQ(Run({"report", "--help"}).rc, 0);
}

// Only a missing archive is called missing; one that is there and cannot be
// read (damaged, or locked by another program) says what is wrong with it.
TEST_F(ArchiveCommand, AnArchiveThatIsThereButUnreadableIsNotCalledMissing) {
    CliRun r = Run({"stats"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("gibt es nicht"), std::string::npos) << r.err;
    // No import has made the work directory yet, so it has to be created before the file can be
    // put there.
    std::filesystem::create_directories(dir_.File("daten"));
    // A page full of "x" lacks the header of an SQLite database: the file exists but cannot be
    // read as one.
    test::WriteFile(dir_.File("daten/kalvoran-archiv.db"), std::string(4096, 'x'));
    r = Run({"stats"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err.find("gibt es nicht"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(dir_.File("daten/kalvoran-archiv.db")), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
}

TEST_F(ArchiveCommand, AnArchivDsnThatDoesNotConnectFailsWithoutShowingThePassword) {
    const std::string a = Datei("a.Gds", test::GebV300Datei(Series(3)));
    test::WriteFile(dir_.File("k.ini"),
                    "[Archiv]\r\nArchivDsn=DRIVER={KeinSolcherTreiber};Server=db;UID=buch\r\n");
    CliRun r = Run({"import", a});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("Keine Verbindung zum Archiv"), std::string::npos) << r.err;
    // The message names the connection, so the user is expected in it; this first connection
    // string has no password.
    EXPECT_NE(r.err.find("UID=buch"), std::string::npos) << r.err;
    // A password in the ini file is refused before anything connects.
    test::WriteFile(dir_.File("k.ini"),
                    "[Archiv]\r\nArchivDsn=DRIVER={KeinSolcherTreiber};Server=db;UID=buch;PWD=geheim\r\n");
    r = Run({"import", a});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("Das Passwort geh\u00f6rt nicht in die Einstellungsdatei"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("geheim"), std::string::npos) << r.err;
}

// A period of more records than a container holds: every row, and counts and
// sums that do not wrap at 16 bits; the rows of a part are those evaluate
// shows for a file of the same records.
TEST_F(ArchiveCommand, EvaluateHasNoLimitOfRecords) {
    std::vector<std::string> files;
    // More than 16 bits hold: a wrapped count would show 70000 - 65536 = 4464.
    const std::size_t n = 70000;
    // Gives 35 files. start carries the series on from file to file, so no record occurs twice and
    // import drops none as already there.
    for (std::size_t start = 0; start < n; start += 2000)
        files.push_back(
            Datei("t" + std::to_string(start) + ".Gds", test::GebV300Datei(Series(2000, 0x21, start))));
    std::vector<std::string> args = {"import"};
    args.insert(args.end(), files.begin(), files.end());
    ASSERT_EQ(Run(args).rc, 0);
    // The last record, i = 69999, has tag 699 and months 2 + 24 = 26, which is March 2028 and so
    // inside the period.
    const CliRun alle = Run({"evaluate", "--from", "01.01.2026", "--to", "31.12.2030", "--sort", "3:asc"});
    ASSERT_EQ(alle.rc, 0) << alle.err;
    EXPECT_EQ(Zeilen(alle.out), n + 3);
    // 1000 + ... + 70999 thousandths.
    const std::uint64_t summe = n * 1000 + n * (n - 1) / 2;
    EXPECT_NE(alle.out.find("#  Anzahl der Gespr\u00e4che 70000\n"), std::string::npos);
    char betrag[64];
    std::snprintf(betrag, sizeof betrag, "Betrag %llu,%03llu EUR", summe / 1000ULL, summe % 1000ULL);
    EXPECT_NE(alle.out.find(betrag), std::string::npos) << betrag << "\n"
                                                        << alle.out.substr(alle.out.size() - 300);

    const CliRun ersteDatei = RunCli({"evaluate", files[0], "--sort", "3:asc", "-c" + dir_.File("k.ini")});
    ASSERT_EQ(ersteDatei.rc, 0) << ersteDatei.err;
    const std::string zeilen = ersteDatei.out.substr(0, ersteDatei.out.find("#"));
    EXPECT_EQ(alle.out.substr(0, zeilen.size()), zeilen);
}

TEST_F(ArchiveCommand, ReportTotalsPerKeyAndTheirSum) {
    // With PTTFaktor=121 the amounts give 1210 / 121 = 10, 2420 / 121 = 20 and 605 / 121 = 5
    // units, 35 in all. The amount 0xFFFFFFFF adds nothing to amount and units, but its call and
    // its 30 seconds count: April has 2 calls, 1 minute and 0,605 EUR.
    std::vector<GebSatz> s = {
        Charge(0x21, 26, 3, 1, 9, 0, 1210, 60, "0301234", 0, 0, 12),
        Charge(0x22, 26, 3, 2, 9, 0, 2420, 120, "0301234", 0, 0, 12),
        Charge(0x21, 26, 4, 1, 9, 0, 0xFFFFFFFF, 30, "089555"),
        Charge(0x21, 26, 4, 2, 9, 0, 605, 30, "089555"),
        Charge(255, 26, 4, 2, 9, 1, 99999, 30, "089555"), // takes part in no evaluation
        Charge(0x21, 26, 5, 1, 9, 0, 100, 30, "089555"),  // outside the period
    };
    ASSERT_EQ(Run({"import", Datei("r.Gds", test::GebV300Datei(s))}).rc, 0);
    const struct {
        const char* by;
        const char* zeilen;
    } faelle[] = {
        {"project", " 12\t2\t 0.03:00\t   3,630 EUR\t30\nohne Projekt\t2\t 0.01:00\t   0,605 EUR\t5\n"},
        {"tln", "Tln 21\t3\t 0.02:00\t   1,815 EUR\t15\nTln 22\t1\t 0.02:00\t   2,420 EUR\t20\n"},
        {"month", "03.2026\t2\t 0.03:00\t   3,630 EUR\t30\n04.2026\t2\t 0.01:00\t   0,605 EUR\t5\n"},
        {"number", "0301234\t2\t 0.03:00\t   3,630 EUR\t30\n089555\t2\t 0.01:00\t   0,605 EUR\t5\n"},
        {"group", "ohne Gruppe\t4\t 0.04:00\t   4,235 EUR\t35\n"},
    };
    for (const auto& f : faelle) {
        // The closing lines are the same for each key because a call falls into one row only: 2 +
        // 2 calls by project, 3 + 1 by participant, 4 by group.
        const CliRun r = Run({"report", "--from", "01.03.2026", "--to", "30.04.2026", "--by", f.by});
        ASSERT_EQ(r.rc, 0) << r.err;
        EXPECT_EQ(r.out,
                  std::string(f.zeilen) +
                      "# Zeitraum 01.03.2026 bis 30.04.2026\n# Summe: 4 Gespr\u00e4che, Dauer  0.04:00, "
                      "Betrag    4,235 EUR, 35 Einheiten\n")
            << f.by;
    }
    const CliRun csv = Run({"report", "--from", "01.03.2026", "--to", "30.04.2026", "--by", "project",
                            "--csv", dir_.File("r.csv")});
    ASSERT_EQ(csv.rc, 0) << csv.err;
    // The same figures as on the console, but without padding, separated by semicolons and with a
    // sum row in place of the "#" lines.
    EXPECT_EQ(test::ReadFile(dir_.File("r.csv")), "Projekt;Anzahl;Dauer;Betrag;Einheiten\r\n"
                                                  "12;2;0.03:00;3,630 EUR;30\r\n"
                                                  "ohne Projekt;2;0.01:00;0,605 EUR;5\r\n"
                                                  "Summe;4;0.04:00;4,235 EUR;35\r\n");
}

TEST_F(ArchiveCommand, ExportWritesChargeFilesOfAtMost2000Records) {
    std::vector<GebSatz> maerz = Series(2000);          // 1 to 20 March
    std::vector<GebSatz> april = Series(1, 0x21, 2900); // 2 April
    ASSERT_EQ(
        Run({"import", Datei("m.Gds", test::GebV300Datei(maerz)), Datei("a.Gds", test::GebV300Datei(april))})
            .rc,
        0);
    CliRun r = Run({"export", "--from", "01.03.2026", "--to", "31.03.2026", dir_.File("m2.Gds")});
    ASSERT_EQ(r.rc, 0) << r.err;
    // With EXPECT_TRUE a mismatch does not print the bytes of both files, as EXPECT_EQ would.
    EXPECT_TRUE(test::ReadFile(dir_.File("m2.Gds")) == GebDateiBytes(maerz));
    // One more: refused, unless split by month.
    r = Run({"export", "--from", "01.03.2026", "--to", "30.04.2026", dir_.File("zwei.Gds")});
    EXPECT_EQ(r.rc, 1);
    // The message names the number found, 2000 + 1, and the refusal leaves no partly written file
    // behind.
    EXPECT_NE(r.err.find("2001"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.File("zwei.Gds")));
    // Year and month go between name and extension, and the limit holds for each file: 2000
    // records for March, 1 for April.
    r = Run(
        {"export", "--from", "01.03.2026", "--to", "30.04.2026", dir_.File("zwei.Gds"), "--split", "month"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_TRUE(test::ReadFile(dir_.File("zwei-2026-03.Gds")) == GebDateiBytes(maerz));
    EXPECT_TRUE(test::ReadFile(dir_.File("zwei-2026-04.Gds")) == GebDateiBytes(april));
    // An export never replaces a file.
    r = Run({"export", "--from", "01.04.2026", "--to", "30.04.2026", dir_.File("m2.Gds")});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(test::ReadFile(dir_.File("m2.Gds")) == GebDateiBytes(maerz));
}

// Another program creates the file of the name being written just before
// the write, as a second export to the same name at the same moment would.
class NameTakenMeanwhile final : public FileWriter {
public:
    // Write and CreateNew both put the foreign file there first and then pass the call on, so the
    // export meets it whichever of the two it uses, and gets the platform's real answer.
    bool Write(const std::string& path, std::string_view bytes, WriteFailure* failure) override {
        Take(path);
        return PlatformFileWriter().Write(path, bytes, failure);
    }
    Creation CreateNew(const std::string& path, std::string_view bytes, WriteFailure* failure) override {
        Take(path);
        return PlatformFileWriter().CreateNew(path, bytes, failure);
    }
    // Passed on unchanged: the collision concerns the file, not its directory.
    bool MakeDirectories(const std::string& path, std::string* reason) override {
        return PlatformFileWriter().MakeDirectories(path, reason);
    }

private:
    // The content is the mark by which the test sees afterwards that the export left the file
    // alone.
    static void Take(const std::string& path) { test::WriteFile(path, "fremd"); }
};

TEST_F(ArchiveCommand, ExportNeverReplacesAFileCreatedWhileItWritesAndSaysWhenThereIsNothing) {
    ASSERT_EQ(Run({"import", Datei("m.Gds", test::GebV300Datei(Series(3)))}).rc, 0);
    {
        // Declared before the scope that installs it, so it is destroyed after it. When the block
        // ends, the later exports no longer go through this writer.
        NameTakenMeanwhile writer;
        const ScopedFileWriter scope(writer);
        const CliRun r = Run({"export", "--from", "01.03.2026", "--to", "31.03.2026", dir_.File("x.Gds")});
        EXPECT_EQ(r.rc, 1);
        EXPECT_NE(r.err.find("nicht ersetzt"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_EQ(test::ReadFile(dir_.File("x.Gds")), "fremd");
    // A folder that is not there: the system's reason, then what became of the export.
    CliRun missing = Run({"export", "--from", "01.03.2026", "--to", "31.03.2026", dir_.File("fehlt/x.Gds")});
    EXPECT_EQ(missing.rc, 1);
    // The line break in the text searched for requires that a line with the reason stands before
    // it.
    EXPECT_NE(missing.err.find("\nNichts exportiert."), std::string::npos) << missing.err;
    // By month, a period without records: no file, and the user is told so.
    const CliRun r = Run(
        {"export", "--from", "01.01.2025", "--to", "31.01.2025", dir_.File("leer.Gds"), "--split", "month"});
    // Having nothing to export is no failure: the exit code is 0, and the notice goes to the error
    // output while the normal output stays empty.
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.err.find("keine Geb\u00fchrendatens\u00e4tze"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
}

} // namespace
} // namespace kalvoran
