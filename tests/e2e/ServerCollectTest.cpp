/*
 * Runs the command line program against simulated exchanges and a real PostgreSQL server, and
 * compares exit codes, printed counts and the archive's rows with values computed here. The
 * fixture creates and initialises the database; Collect then writes a scenario, starts a simulator
 * and runs one collection into a file and the archive. Record and Archived derive the same record
 * k in its two forms, so an expected archive is just a range of k. The tests cover simultaneous
 * writers, simultaneous initialisation, a server that dies in mid-import and one that cannot be
 * reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PbxsimProcess.h"
#include "archive/ArchiveSql.h"
#include "base/Datenbank.h"
#include "support/DataFileFixtures.h"
#include "support/PostgresServer.h"
#include "support/TempDir.h"

// Collectors of several offices write into one archive on a PostgreSQL
// server of the test's own. What each exchange held comes from the
// scenarios written here, never from the program.
namespace kalvoran {
namespace {

using e2e::PbxsimProcess;
using e2e::RunProgram;

// Record k (0 to 999) of every site's exchange: all distinct, so the union
// of two reads is exactly the records k of both.
std::string Record(int k) {
    // Record 437, for example, is 2026-05-05 11:35, tln=23, dur=47, amount=0,437, number=03010437:
    // the hundreds choose the day, the tens the hour and the units the five-minute step.
    char z[160];
    std::snprintf(z, sizeof z, "charge 2026-05-%02d %02d:%02d tln=%d dur=%d amount=0,%03d number=0301%04d",
                  1 + k / 100, 8 + k % 100 / 10, k % 10 * 5, 21 + k % 5, 10 + k % 50, k, k);
    return z;
}

// The row the archive holds for record k, as "standort|zeit|tln|dauer|betrag".
std::string Archived(const std::string& standort, int k) {
    // Must follow the arithmetic of Record. The scenario's tln digits are taken as hexadecimal and
    // the archive gives them in decimal, so record 437 of Nord, tln=23 there, is expected as
    // "Nord|202605051135|35|47|437".
    char z[160];
    std::snprintf(z, sizeof z, "%s|202605%02d%02d%02d|%d|%d|%d", standort.c_str(), 1 + k / 100,
                  8 + k % 100 / 10, k % 10 * 5, 0x21 + k % 5, 10 + k % 50, k);
    return z;
}

// The column order has to match the fields that Archived joins with "|".
constexpr char kRows[] = "SELECT standort, zeit, tln, dauer, betrag FROM charges ORDER BY standort, zeit";

class ServerCollect : public ::testing::Test {
protected:
    // The schema has to exist before a test collects or imports. /dev/null fills the COM1 entry
    // because initialising the archive needs no exchange.
    void SetUp() override {
        ASSERT_EQ(server_.Error(), "");
        ASSERT_EQ(server_.Sql("postgres", {"CREATE DATABASE archiv"}), "");
        std::string out;
        ASSERT_EQ(RunProgram("kalvoran-cli", {"archive", "init", "-c", Ini("init", "Zentrale", "/dev/null")},
                             &out, 60, true),
                  0)
            << out;
    }
    std::string Ini(const std::string& name, const std::string& standort, const std::string& com,
                    const std::string& dsn = "") {
        // The name alone decides the path, so a second call with the same name overwrites the
        // first file. Runs that overlap therefore need different names; an empty dsn means the
        // fixture's own server.
        const std::string pfad = dir_.File(name + ".ini");
        test::WriteFile(pfad, "[Files]\r\nWorkPath=" + dir_.Path() +
                                  "/daten/\r\n[Init]\r\nAnlSwVersion=51\r\n" +
                                  "[Archiv]\r\nStandort=" + standort +
                                  "\r\nArchivDsn=" + (dsn.empty() ? server_.Connection("archiv") : dsn) +
                                  "\r\n[Com]\r\nCOM1=" + com + "\r\n");
        return pfad;
    }
    // One night at a site: an exchange holding records [von, bis), collected.
    struct Run {
        // Stays -1 when the program was not run at all, which no caller takes for an expected exit
        // code.
        int rc = -1;
        std::string out, file;
    };
    // Scenario, settings and collected file all carry the name, which lets a test find n1.ini or
    // r.file again afterwards. The simulator lives until the function returns, so it outlasts the
    // program that reads from it.
    Run Collect(const std::string& name, const std::string& standort, int von, int bis,
                const std::string& dsn = "") {
        std::string s = "[A]\n";
        for (int k = von; k < bis; ++k)
            s += Record(k) + "\n";
        test::WriteFile(dir_.File(name + ".txt"), s);
        PbxsimProcess sim({"--scenario", dir_.File(name + ".txt")});
        Run r;
        r.file = dir_.File(name + ".Gds");
        if (sim.Path().empty())
            return r;
        r.rc = RunProgram("kalvoran-cli",
                          {"collect", "charges", "--out", r.file, "-c", Ini(name, standort, sim.Path(), dsn)},
                          &r.out, 240, true);
        return r;
    }
    std::vector<std::string> Rows(const std::string& sql, std::size_t spalten) {
        return server_.Rows("archiv", sql, spalten);
    }

    test::PostgresServer server_;
    test::TempDir dir_;
};

TEST_F(ServerCollect, FourCollectorsWritingAtOnceLeaveExactlyTheUnion) {
    const std::vector<std::string> standorte = {"Nord",
                                                "S\xFC"
                                                "d",
                                                "Ost", "West"};
    // Each office reads twice: records 0 to 599, then 400 to 999 (the 200 of
    // the overlap a delete left behind).
    std::vector<Run> erste(4), zweite(4);
    std::vector<std::thread> buero;
    for (std::size_t i = 0; i < standorte.size(); ++i) {
        // The index is captured by value because the loop changes it. Each thread writes only its
        // own elements of vectors sized beforehand, so no lock is needed.
        buero.emplace_back([&, i] {
            erste[i] = Collect("n1-" + std::to_string(i), standorte[i], 0, 600);
            zweite[i] = Collect("n2-" + std::to_string(i), standorte[i], 400, 1000);
        });
    }
    // All threads are joined before the first ASSERT: a failed ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the process.
    for (std::thread& t : buero)
        t.join();
    for (std::size_t i = 0; i < standorte.size(); ++i) {
        ASSERT_EQ(erste[i].rc, 0) << erste[i].out;
        EXPECT_NE(erste[i].out.find("Archiviert: 600 neu, 0 schon im Archiv"), std::string::npos)
            << erste[i].out;
        ASSERT_EQ(zweite[i].rc, 0) << zweite[i].out;
        // The second read holds records 400 to 999, 600 in all. Records 400 to 599 are already
        // stored, which makes 200 known and 400 new.
        EXPECT_NE(zweite[i].out.find("Archiviert: 400 neu, 200 schon im Archiv"), std::string::npos)
            << zweite[i].out;
    }
    std::vector<std::string> union4;
    for (const std::string& s :
         {std::string("Nord"), std::string("Ost"), std::string("S\u00fcd"), std::string("West")})
        for (int k = 0; k < 1000; ++k)
            union4.push_back(Archived(s, k));
    // Both sides are sorted again here by byte value, so the comparison does not depend on the
    // collation in which the server ordered the names.
    std::sort(union4.begin(), union4.end());
    std::vector<std::string> archiv = Rows(kRows, 5);
    std::sort(archiv.begin(), archiv.end());
    ASSERT_EQ(archiv.size(), 4000u);
    EXPECT_EQ(archiv, union4);
}

// Programs that find an empty database at the same moment create the schema
// once, one after the other.
TEST_F(ServerCollect, SeveralInitsAtOnceOnAnEmptyDatabaseCreateTheSchemaOnce) {
    // SetUp initialised only "archiv", so this second database still has no schema when the four
    // programs start.
    ASSERT_EQ(server_.Sql("postgres", {"CREATE DATABASE frisch"}), "");
    const std::string pfad = dir_.File("frisch.ini");
    test::WriteFile(pfad,
                    "[Archiv]\r\nStandort=Zentrale\r\nArchivDsn=" + server_.Connection("frisch") + "\r\n");
    std::vector<int> rc(4, -1);
    std::vector<std::string> out(4);
    std::vector<std::thread> t;
    for (int i = 0; i < 4; ++i)
        t.emplace_back([&, i] {
            rc[i] = RunProgram("kalvoran-cli", {"archive", "init", "-c", pfad}, &out[i], 60, true);
        });
    for (std::thread& x : t)
        x.join();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rc[i], 0) << out[i];
    // A single row in schema_version shows that one program created the schema and the other
    // three, which also ended with 0, added nothing.
    EXPECT_EQ(server_.Rows("frisch", "SELECT COUNT(*), MAX(version) FROM schema_version", 2),
              std::vector<std::string>{"1|" + std::to_string(archive_sql::kSchemaVersion)});
}

// Writers of one site that meet on the same records, each file in another
// order: the database's key decides, the writers wait for each other instead
// of deadlocking, and every record is there once.
TEST_F(ServerCollect, WritersOfOneSiteMeetingOnTheSameRecordsStoreEachOnce) {
    // Ten days, ten hours and ten five-minute steps give 1000 different times, so the distinct
    // count of zeit at the end shows that no record is missing or doubled.
    std::vector<GebSatz> records;
    for (int k = 0; k < 1000; ++k)
        records.push_back(test::Charge(
            static_cast<std::uint8_t>(0x21 + k % 5), 26, 5, static_cast<std::uint8_t>(1 + k / 100),
            static_cast<std::uint8_t>(8 + k % 100 / 10), static_cast<std::uint8_t>(k % 10 * 5),
            static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(10 + k % 50), "0301"));
    // Forward, backward, and two interleavings: inserts that cross.
    std::vector<std::string> files;
    for (int i = 0; i < 4; ++i) {
        std::vector<GebSatz> reihe = records;
        if (i == 1)
            std::reverse(reihe.begin(), reihe.end());
        // File 2 begins at record 333 and file 3 at record 777; both wrap round to the records
        // before their start.
        if (i >= 2)
            std::rotate(reihe.begin(), reihe.begin() + (i == 2 ? 333 : 777), reihe.end());
        files.push_back(dir_.File("r" + std::to_string(i) + ".Gds"));
        test::WriteFile(files.back(), test::GebV300Datei(reihe));
    }
    const std::string ini = Ini("imp", "Zentrale", "/dev/null");
    std::vector<int> rc(4, -1);
    std::vector<std::string> out(4);
    std::vector<std::thread> t;
    for (int i = 0; i < 4; ++i)
        t.emplace_back([&, i] {
            rc[i] =
                RunProgram("kalvoran-cli", {"archive", "import", files[i], "-c", ini}, &out[i], 240, true);
        });
    for (std::thread& x : t)
        x.join();
    std::size_t neu = 0;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(rc[i], 0) << out[i];
        unsigned n = 0, v = 0;
        // Parsing starts at the first tab of the output, and both counts have to be read.
        ASSERT_EQ(std::sscanf(out[i].substr(out[i].find('\t')).c_str(), "\t%u neu\t%u vorhanden", &n, &v), 2)
            << out[i];
        EXPECT_EQ(n + v, 1000u) << out[i];
        neu += n;
    }
    // Which writer stores which record depends on timing, so only the sum of the new ones is
    // fixed, while each file's new and known records add up to 1000.
    EXPECT_EQ(neu, 1000u);
    EXPECT_EQ(Rows("SELECT COUNT(*), COUNT(DISTINCT zeit) FROM charges", 2),
              std::vector<std::string>{"1000|1000"});
}

TEST_F(ServerCollect, AServerKilledDuringTheImportRollsTheFileBackAndALaterImportCompletesIt) {
    // The 300th insert waits for a lock this test holds: the import is then
    // surely in the middle of its transaction when the server dies.
    ASSERT_EQ(
        server_.Sql("archiv", {"CREATE FUNCTION halt() RETURNS trigger AS $$ BEGIN IF NEW.id = 300 THEN "
                               "PERFORM pg_advisory_lock(77); END IF; RETURN NEW; END $$ LANGUAGE plpgsql",
                               "CREATE TRIGGER halt BEFORE INSERT ON charges FOR EACH ROW EXECUTE FUNCTION "
                               "halt()"}),
        "");
    // An advisory lock of this kind belongs to its session, so the connection has to stay open. It
    // is taken before the collection starts; otherwise the 300th insert would run straight
    // through.
    DbFehler f;
    auto sperre = PlatformDbSystem().Connect(server_.Connection("archiv"), &f);
    ASSERT_TRUE(sperre) << f.message;
    ASSERT_TRUE(sperre->Execute("SELECT pg_advisory_lock(77)", &f)) << f.message;

    Run r;
    std::thread collect([&] { r = Collect("n1", "Zentrale", 0, 600); });
    bool wartet = false;
    // Polls at least 50 ms apart, about two minutes in all, until one session is seen waiting for
    // an advisory lock.
    for (int i = 0; i < 2400 && !wartet; ++i) {
        wartet = Rows("SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event = 'advisory'", 1) ==
                 std::vector<std::string>{"1"};
        if (!wartet)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Not an ASSERT: returning here would destroy the collecting thread while it is still
    // joinable.
    EXPECT_TRUE(wartet) << "the import never reached its 300th record";
    // 299 inserted, none committed.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM charges", 1), std::vector<std::string>{"0"});
    // The server has to die before the join, because the import is waiting for a lock that this
    // test still holds. r is read only after the join.
    server_.Kill();
    collect.join();
    sperre.reset();

    // The records are already deleted in the exchange at this point, so the output has to name the
    // file that still holds them and the command that imports it.
    EXPECT_EQ(r.rc, 3) << r.out;
    EXPECT_NE(r.out.find("Gel\u00f6scht in der TK-Anlage: 600"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Die Verbindung zum Server des Archivs"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("kalvoran-cli archive import " + r.file), std::string::npos) << r.out;

    ASSERT_TRUE(server_.Start()) << server_.Error();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM charges", 1), std::vector<std::string>{"0"});
    // The trigger is still in the database after the restart and is removed so that the repeated
    // import runs without it.
    ASSERT_EQ(server_.Sql("archiv", {"DROP TRIGGER halt ON charges"}), "");
    std::string out;
    ASSERT_EQ(
        RunProgram("kalvoran-cli", {"archive", "import", r.file, "-c", dir_.File("n1.ini")}, &out, 60, true),
        0)
        << out;
    // All 600 count as new because nothing of the interrupted transaction was kept.
    EXPECT_NE(out.find("600 neu\t0 vorhanden\t0 unlesbar"), std::string::npos) << out;
    std::vector<std::string> expected;
    for (int k = 0; k < 600; ++k)
        expected.push_back(Archived("Zentrale", k));
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> archiv = Rows(kRows, 5);
    std::sort(archiv.begin(), archiv.end());
    EXPECT_EQ(archiv, expected);
}

TEST_F(ServerCollect, AnUnreachableServerGivesExit3AndTheRecordsAreSafeInTheFile) {
    const Run r = Collect("n1", "Zentrale", 0, 50,
                          "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=1;Database=archiv;UID=postgres");
    EXPECT_EQ(r.rc, 3) << r.out;
    EXPECT_NE(r.out.find("ist nicht erreichbar"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Gel\u00f6scht in der TK-Anlage: 50"), std::string::npos) << r.out;
    std::string out;
    // The later settings file passes no dsn and so points to the fixture's running server, while
    // the imported file is the one the failed run left.
    ASSERT_EQ(RunProgram("kalvoran-cli",
                         {"archive", "import", r.file, "-c", Ini("spaeter", "Zentrale", "/dev/null")}, &out,
                         60, true),
              0)
        << out;
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM charges", 1), std::vector<std::string>{"50"});
}

} // namespace
} // namespace kalvoran
