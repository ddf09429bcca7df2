/*
 * Runs the archive commands init, import, stats, report and evaluate against a live PostgreSQL
 * server and checks exit codes, both output streams and the stored rows. The fixture creates an
 * empty database and a data file of three charges. A test then writes an ini file that names the
 * site and the connection, passes it to a command, and looks into the tables past the program with
 * direct SQL. What one command stores stays for the next within a test, so the order of the runs
 * matters. An import also works on a database where init has not run.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive/ArchiveSql.h"
#include "base/Win1252.h"
#include "support/CliRun.h"
#include "support/DataFileFixtures.h"
#include "support/PostgresServer.h"
#include "support/TempDir.h"

// The archive on a PostgreSQL server of the test's own, through the command
// line: schema, sites, passwords and the faults a site's administrator meets.
namespace kalvoran {
namespace {

using test::Charge;
using test::CliRun;
using test::RunCli;

// The expected reports follow from these three records. Amounts are thousandths of a EUR and
// durations are seconds: extension 21 has 1210 + 605 = 1815, shown as 1,815 EUR, and 60 + 30 = 90
// seconds, shown as 01:30. With the PTTFaktor of 121 from the ini file, 1815 / 121 gives 15 units.
const std::vector<GebSatz> kThree = {
    Charge(0x21, 26, 3, 1, 9, 0, 1210, 60, "0301234"),
    Charge(0x22, 26, 3, 2, 9, 0, 2420, 120, "0301234"),
    Charge(0x21, 26, 3, 2, 10, 0, 605, 30, "089555"),
};

// GoogleTest builds a new fixture for each test, so no test sees the tables, roles or files of
// another.
class ServerArchiveCommand : public ::testing::Test {
protected:
    // A failed ASSERT here ends the test before its body runs, so a server that did not start is
    // reported once and not as a row of later errors. The database is created over a connection to
    // postgres because archiv does not exist yet.
    void SetUp() override {
        ASSERT_EQ(server_.Error(), "");
        ASSERT_EQ(server_.Sql("postgres", {"CREATE DATABASE archiv"}), "");
        datei_ = dir_.File("a.Gds");
        test::WriteFile(datei_, test::GebV300Datei(kThree));
    }
    // An ini file of the site `standort` (Windows-1252) with these further
    // lines of section "Archiv".
    std::string Ini(const std::string& archiv, const std::string& standort = "Zentrale") {
        // The counter gives each call a file of its own, k1.ini, then k2.ini, so a path handed out
        // earlier keeps its content when a test writes further settings.
        const std::string pfad = dir_.File("k" + std::to_string(++inis_) + ".ini");
        test::WriteFile(pfad, "[Files]\r\nWorkPath=" + dir_.Path() +
                                  "/daten/\r\n[Init]\r\nPTTFaktor=121\r\n" +
                                  "[Archiv]\r\nStandort=" + standort + "\r\n" + archiv);
        return pfad;
    }
    // Returns a whole ini line with its line end, so that callers can append further settings of
    // the section directly. It carries no password; tests that need one add it themselves.
    std::string Dsn(const std::string& database = "archiv", const std::string& user = "postgres") {
        return "ArchivDsn=" + server_.Connection(database, user) + "\r\n";
    }
    // Puts the subcommand group in front and the ini file behind the arguments, in the spelling
    // with -c and the path in one word.
    CliRun Run(std::vector<std::string> args, const std::string& ini) {
        args.insert(args.begin(), "archive");
        args.push_back("-c" + ini);
        return RunCli(args);
    }
    // A password file of that content and mode, owned by the caller.
    std::string PasswordFile(const std::string& name, const std::string& inhalt, mode_t mode) {
        const std::string p = dir_.File(name);
        test::WriteFile(p, inhalt);
        // The mode is set explicitly because the umask decides the rights of a newly written file.
        // EXPECT is used since ASSERT cannot return from a function that has a result.
        EXPECT_EQ(::chmod(p.c_str(), mode), 0);
        return p;
    }
    // Gives one string per row with the columns joined by a bar, as in 250|11|0|249. The column
    // count must match the select list.
    std::vector<std::string> Rows(const std::string& sql, std::size_t spalten) {
        return server_.Rows("archiv", sql, spalten);
    }

    test::PostgresServer server_;
    test::TempDir dir_;
    std::string datei_;
    int inis_ = 0;
};

TEST_F(ServerArchiveCommand, InitCreatesTheVersionedSchemaOnceAndTheServerKeepsEachRecordOnce) {
    const std::string ini = Ini(Dsn());
    // The second init meets a finished schema and must succeed with the same message. The message
    // goes to stderr and stdout stays empty.
    for (int i = 0; i < 2; ++i) {
        const CliRun r = Run({"init"}, ini);
        ASSERT_EQ(r.rc, 0) << r.err;
        EXPECT_NE(r.err.find("Schemaversion " + std::to_string(archive_sql::kSchemaVersion)),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.out, "");
    }
    // A single row: the second init has not recorded the version again.
    EXPECT_EQ(Rows("SELECT version FROM schema_version", 1),
              std::vector<std::string>{std::to_string(archive_sql::kSchemaVersion)});
    // The same file twice in one call: the first pass stores its 3 records, the second finds all 3
    // there.
    CliRun r = Run({"import", datei_, datei_}, ini);
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out,
              datei_ + "\t3 neu\t0 vorhanden\t0 unlesbar\n" + datei_ + "\t0 neu\t3 vorhanden\t0 unlesbar\n");
    // The database itself refuses a second copy, whoever writes it.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM pg_indexes WHERE tablename = 'charges' AND indexdef LIKE "
                   "'CREATE UNIQUE INDEX%standort%occurrence%'",
                   1),
              std::vector<std::string>{"1"});
    // Copies the table into itself without the program's own check for duplicates, so only the
    // unique index can refuse it. An empty result would mean that the server had accepted the
    // rows.
    EXPECT_NE(
        server_.Sql("archiv", {"INSERT INTO charges (standort, station, zeit, port, msn, tln, dauer, "
                               "betrag, rufnummer, occurrence, projekt, source_file, archived_at) SELECT "
                               "standort, station, zeit, port, msn, tln, dauer, betrag, rufnummer, "
                               "occurrence, projekt, source_file, archived_at FROM charges"}),
        "");
    r = Run({"stats"}, ini);
    ASSERT_EQ(r.rc, 0) << r.err;
    // The two times are those of the first and the last record of the year.
    EXPECT_NE(r.out.find("Geb\u00fchren\t2026\tA\t3\t01.03.2026 09:00\t02.03.2026 10:00\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(" Bytes\n"), std::string::npos) << r.out;
    r = Run({"report", "--from", "01.03.2026", "--to", "31.03.2026", "--by", "tln"}, ini);
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, "Tln 21\t2\t 0.01:30\t   1,815 EUR\t15\nTln 22\t1\t 0.02:00\t   2,420 EUR\t20\n"
                     "# Zeitraum 01.03.2026 bis 31.03.2026\n# Summe: 3 Gespr\u00e4che, Dauer  0.03:30, "
                     "Betrag    4,235 EUR, 35 Einheiten\n");
}

// A server takes many rows per statement: files that overlap in part of a
// statement count each record as new or there, and the projects assigned in
// between reach the records that were there.
TEST_F(ServerArchiveCommand, OverlappingFilesCountEachRecordAndUpdateTheProjectsOnTheServer) {
    // Builds one record for each k from von up to but not including bis. Day and minute come from
    // k, so no two are alike: k = 130 falls on day 3 at 09:10. The amount is k itself, which lets
    // MIN and MAX show the range that was stored. Records from projektVon up to before projektBis
    // get project 7, the others 0xFFFF.
    auto reihe = [](int von, int bis, int projektVon, int projektBis) {
        std::vector<GebSatz> v;
        for (int k = von; k < bis; ++k)
            v.push_back(Charge(0x21, 26, 3, static_cast<std::uint8_t>(1 + k / 60), 9,
                               static_cast<std::uint8_t>(k % 60), static_cast<std::uint32_t>(k), 60, "0301",
                               0, 0,
                               static_cast<std::uint16_t>(k >= projektVon && k < projektBis ? 7 : 0xFFFF)));
        return v;
    };
    const std::string a = dir_.File("a150.Gds"), b = dir_.File("b150.Gds");
    test::WriteFile(a, test::GebV300Datei(reihe(0, 150, 0, 0)));
    // The first file holds 0 to 149, this one 100 to 249: 50 records are there already and 100 are
    // new. Project 7 goes to 120 to 130, all inside the overlap, which makes 11 changed projects
    // and no new record with a project.
    test::WriteFile(b, test::GebV300Datei(reihe(100, 250, 120, 131)));
    const CliRun r = Run({"import", a, b}, Ini(Dsn()));
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, a + "\t150 neu\t0 vorhanden\t0 unlesbar\n" + b +
                         "\t100 neu\t50 vorhanden\t0 unlesbar\t11 Projekte ge\u00e4ndert\n");
    // 250 rows, not 300: the overlap is stored once, and its 11 rows carry the project from the
    // second file.
    EXPECT_EQ(
        Rows("SELECT COUNT(*), SUM(CASE WHEN projekt = 7 THEN 1 ELSE 0 END), MIN(betrag), MAX(betrag) FROM "
             "charges",
             4),
        std::vector<std::string>{"250|11|0|249"});
}

// Bound parameters all the way: the names come back byte for byte, and one
// site's name selects only its records.
TEST_F(ServerArchiveCommand, SiteNamesWithQuotesSemicolonsAndUmlautsAreStoredAndReportedExactly) {
    // The umlaut literals are split after a hex escape because a following d would be read as
    // another hex digit.
    const struct {
        const char* ini;  // Windows-1252, as the ini file holds it
        const char* utf8; // as the command line and the database show it
    } standorte[] = {
        {"Zentrale", "Zentrale"},
        {"O'Brien; \"Nord\" -- DROP TABLE charges", "O'Brien; \"Nord\" -- DROP TABLE charges"},
        {"K\xF6ln-S\xFC"
         "d \xDF",
         "K\u00f6ln-S\u00fcd \u00df"},
        {"a;b=c{d}", "a;b=c{d}"},
    };
    for (const auto& s : standorte) {
        // The same file counts as 3 new records for each site, since the site is part of what
        // makes a record unique.
        const CliRun r = Run({"import", datei_}, Ini(Dsn(), s.ini));
        ASSERT_EQ(r.rc, 0) << s.utf8 << ": " << r.err;
        EXPECT_EQ(r.out, datei_ + "\t3 neu\t0 vorhanden\t0 unlesbar\n") << s.utf8;
    }
    const std::string ini = Ini(Dsn());
    // The expected order is by bytes, capitals before the small a, and the reports below list the
    // sites in the same order. The vector stands in parentheses because the macro would otherwise
    // split it at its commas.
    EXPECT_EQ(
        Rows("SELECT standort, COUNT(*) FROM charges GROUP BY standort ORDER BY standort", 2),
        (std::vector<std::string>{"K\u00f6ln-S\u00fcd \u00df|3", "O'Brien; \"Nord\" -- DROP TABLE charges|3",
                                  "Zentrale|3", "a;b=c{d}|3"}));
    // Without --site the report covers all four sites, whichever site the ini file names: 4 times
    // 3 calls, 4 times 4,235 EUR and 4 times 210 seconds, which is 14:00.
    CliRun r = Run({"report", "--from", "01.03.2026", "--to", "31.03.2026", "--by", "site"}, ini);
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, "K\u00f6ln-S\u00fcd \u00df\t3\t 0.03:30\t   4,235 EUR\t35\n"
                     "O'Brien; \"Nord\" -- DROP TABLE charges\t3\t 0.03:30\t   4,235 EUR\t35\n"
                     "Zentrale\t3\t 0.03:30\t   4,235 EUR\t35\n"
                     "a;b=c{d}\t3\t 0.03:30\t   4,235 EUR\t35\n"
                     "# Zeitraum 01.03.2026 bis 31.03.2026\n# Summe: 12 Gespr\u00e4che, Dauer  0.14:00, "
                     "Betrag   16,940 EUR, 140 Einheiten\n");
    // A repeated --site adds up the sites: extension 21 has 2 calls at each of the two, so 4 calls
    // and 3,630 EUR.
    r = Run({"report", "--from", "01.03.2026", "--to", "31.03.2026", "--by", "tln", "--site",
             standorte[1].utf8, "--site", standorte[2].utf8},
            ini);
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, "Tln 21\t4\t 0.03:00\t   3,630 EUR\t30\nTln 22\t2\t 0.04:00\t   4,840 EUR\t40\n"
                     "# Zeitraum 01.03.2026 bis 31.03.2026\n# Summe: 6 Gespr\u00e4che, Dauer  0.07:00, "
                     "Betrag    8,470 EUR, 70 Einheiten\n");
    r = Run({"evaluate", "--from", "01.03.2026", "--to", "31.03.2026", "--by", "site", "--site",
             standorte[2].utf8, "--site", standorte[3].utf8},
            ini);
    ASSERT_EQ(r.rc, 0) << r.err;
    const std::size_t koeln = r.out.find("# Standort K\u00f6ln-S\u00fcd \u00df\n");
    const std::size_t klammer = r.out.find("# Standort a;b=c{d}\n");
    // The positions must be valid before they are used: substr throws when it starts at npos.
    ASSERT_NE(koeln, std::string::npos) << r.out;
    ASSERT_NE(klammer, std::string::npos) << r.out;
    EXPECT_LT(koeln, klammer);
    EXPECT_EQ(r.out.find("# Standort Zentrale"), std::string::npos) << r.out;
    // Three rows each, and nothing of the sites not chosen.
    const std::string teil = r.out.substr(koeln, klammer - koeln);
    // Lines less heading lines leaves the data rows. This holds as long as a heading has one # and
    // a row has none.
    EXPECT_EQ(std::count(teil.begin(), teil.end(), '\n') - std::count(teil.begin(), teil.end(), '#'), 3)
        << teil;
    // A site that has no records is no error: an empty report.
    r = Run({"report", "--from", "01.03.2026", "--to", "31.03.2026", "--by", "site", "--site", "Nirgendwo"},
            ini);
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.out.find("# Summe: 0 Gespr\u00e4che"), std::string::npos) << r.out;
    // Only the evaluating commands take --site. An import takes its site from the ini file, so the
    // option is wrong usage.
    EXPECT_EQ(Run({"import", datei_, "--site", "X"}, ini).rc, 2);
}

TEST_F(ServerArchiveCommand, ThePasswordComesFromAPrivateFileOrFromPgpassAndIsEscaped) {
    // Every character that means something in a connection string.
    const std::string geheim = "a;b}c{d=e' f}}";
    ASSERT_EQ(server_.CreatePasswordRole("buero", geheim), "");
    // The init below runs as buero and creates the tables, so the role is made owner of the
    // database.
    ASSERT_EQ(server_.Sql("postgres", {"ALTER DATABASE archiv OWNER TO buero"}), "");
    // The line end belongs to the file, not to the password: the role was created without it, and
    // the login must still succeed.
    const std::string datei = PasswordFile("pw", geheim + "\n", 0600);
    CliRun r = Run({"init"}, Ini(Dsn("archiv", "buero") + "ArchivPasswortDatei=" + datei + "\r\n"));
    ASSERT_EQ(r.rc, 0) << r.err;
    // Messages may name the connection but must not show the password.
    EXPECT_EQ(r.err.find(geheim), std::string::npos) << r.err;

    // libpq's own password file, when the ini names none.
    const std::string pgpass = PasswordFile(
        "pgpass", "127.0.0.1:" + std::to_string(server_.Port()) + ":archiv:buero:" + geheim + "\n", 0600);
    ::setenv("PGPASSFILE", pgpass.c_str(), 1);
    // The result is checked only after the variable is removed again, because a failing ASSERT
    // returns at once and would leave it set for later tests.
    r = Run({"import", datei_}, Ini(Dsn("archiv", "buero")));
    ::unsetenv("PGPASSFILE");
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.out, datei_ + "\t3 neu\t0 vorhanden\t0 unlesbar\n");
}

// A setting that names a data source of odbc.ini says nothing of the server:
// the connection tells.
TEST_F(ServerArchiveCommand, ADataSourceOfOdbcIniIsRecognisedAsTheServer) {
    const char* odbcIni = std::getenv("ODBCINI");
    // Must come before ReadFile, which would otherwise get a null pointer for a path.
    ASSERT_NE(odbcIni, nullptr);
    const std::string vorher = test::ReadFile(odbcIni);
    test::WriteFile(odbcIni, vorher +
                                 "[Buchhaltung]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" +
                                 std::to_string(server_.Port()) + "\nDatabase=archiv\nUsername=postgres\n");
    const std::string ini = Ini("ArchivDsn=Buchhaltung\r\n");
    const CliRun init = Run({"init"}, ini);
    const CliRun r = Run({"import", datei_}, ini);
    // The file is put back before the first ASSERT on the results, so a failure does not leave the
    // extra data source behind.
    test::WriteFile(odbcIni, vorher);
    ASSERT_EQ(init.rc, 0) << init.err;
    // The bare name from the ini file has been completed to a connection string.
    EXPECT_NE(init.err.find("\"DSN=Buchhaltung\""), std::string::npos) << init.err;
    ASSERT_EQ(r.rc, 0) << r.err;
    // Read over the test's own connection, which proves that the records reached this server and
    // not some local archive.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM charges", 1), std::vector<std::string>{"3"});
}

TEST_F(ServerArchiveCommand, FaultsGiveAGermanMessageNamingTheCauseAndExit1) {
    // The tables must exist before rights on them can be granted below.
    ASSERT_EQ(Run({"init"}, Ini(Dsn())).rc, 0);
    ASSERT_EQ(server_.CreatePasswordRole("buero", "richtig"), "");
    // leser gets in without a password but may only read; buero may write but needs its password.
    ASSERT_EQ(server_.Sql("archiv", {"CREATE ROLE leser LOGIN",
                                     "GRANT SELECT ON charges, calls, schema_version TO leser",
                                     "GRANT INSERT, UPDATE, SELECT ON charges, calls TO buero",
                                     "GRANT SELECT ON schema_version TO buero"}),
              "");
    const std::string falsch = PasswordFile("falsch", "Xq7-vertippt\n", 0600);
    const std::string offen = PasswordFile("offen", "richtig\n", 0644);
    const std::string fremd = PasswordFile("fremd", "richtig\n", 0600);
    // Only root can give a file away. Any other user takes /etc/passwd, which belongs to somebody
    // else anyway.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(fremd.c_str(), 65534, 65534), 0);
    }
    const std::string pwBuero = Dsn("archiv", "buero");
    const struct {
        const char* name;
        std::string archiv;
        // Part of the expected message in Windows-1252. It is converted to UTF-8 before the
        // search, as stderr is UTF-8.
        const char* cause;
    } faelle[] = {
        {"wrong password", pwBuero + "ArchivPasswortDatei=" + falsch + "\r\n", "das Passwort ist falsch"},
        {"no password", pwBuero, "verlangt ein Passwort"},
        {"password file readable by others", pwBuero + "ArchivPasswortDatei=" + offen + "\r\n",
         "ist nicht privat (Rechte 0644)"},
        {"password file of another user",
         pwBuero + "ArchivPasswortDatei=" + (::geteuid() == 0 ? fremd : std::string("/etc/passwd")) + "\r\n",
         "geh\xF6rt nicht dem Benutzer"},
        {"password in the ini file",
         "ArchivDsn=" + server_.Connection("archiv", "buero") + ";PWD=richtig\r\n",
         "Das Passwort geh\xF6rt nicht in die Einstellungsdatei"},
        {"missing database", Dsn("fehlt"), "gibt es auf dem Server nicht"},
        {"role with SELECT only", Dsn("archiv", "leser"), "nicht die n\xF6tigen Rechte"},
        {"server unreachable",
         "ArchivDsn=Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=1;Database=archiv;UID=postgres\r\n",
         "ist nicht erreichbar"},
        {"attribute smuggled in a value",
         "ArchivDsn=Driver={PostgreSQL Unicode};Database={archiv}x;UID=postgres\r\n",
         "geht nach der schlie\xDF"
         "enden Klammer weiter"},
        {"attribute given twice", "ArchivDsn=" + server_.Connection("archiv", "leser") + ";uid=postgres\r\n",
         "nennt uid zweimal"},
    };
    for (const auto& f : faelle) {
        const CliRun r = Run({"import", datei_}, Ini(f.archiv));
        EXPECT_EQ(r.rc, 1) << f.name << ": " << r.err;
        EXPECT_NE(r.err.find(Cp1252ToUtf8(f.cause)), std::string::npos) << f.name << ": " << r.err;
        EXPECT_EQ(r.err.find("Xq7-vertippt"), std::string::npos) << f.name << ": " << r.err;
        // Neither the wrong nor the right password may appear in a message. The search works
        // because no file used in the loop has the right password in its name; the one called
        // richtig is created afterwards.
        EXPECT_EQ(r.err.find("richtig"), std::string::npos) << f.name << ": " << r.err;
    }
    // None of the failed imports has left a row, not even the one whose login succeeded with
    // reading rights only.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM charges", 1), std::vector<std::string>{"0"});
    // The reader reports; the writer with its password imports.
    const std::string richtig = PasswordFile("richtig", "richtig", 0600);
    EXPECT_EQ(Run({"import", datei_}, Ini(pwBuero + "ArchivPasswortDatei=" + richtig + "\r\n")).rc, 0);
    const CliRun r = Run({"report", "--from", "01.03.2026", "--to", "31.03.2026", "--by", "site"},
                         Ini(Dsn("archiv", "leser")));
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.out.find("Zentrale\t3\t"), std::string::npos) << r.out;

    // A schema newer than this program: refused, and left as it is.
    ASSERT_EQ(server_.Sql("archiv", {"UPDATE schema_version SET version = 99"}), "");
    // Runs as postgres, so missing rights cannot be the reason for the refusal.
    const CliRun neuer = Run({"import", datei_}, Ini(Dsn()));
    EXPECT_EQ(neuer.rc, 1);
    EXPECT_NE(neuer.err.find("Schemaversion 99"), std::string::npos) << neuer.err;
    EXPECT_EQ(Rows("SELECT version FROM schema_version", 1), std::vector<std::string>{"99"});
}

} // namespace
} // namespace kalvoran
