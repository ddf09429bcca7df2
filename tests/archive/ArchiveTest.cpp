/*
 * Runs the archive against a real SQLite file through ODBC and checks it from two sides: the
 * counts and records that Archive returns, and plain SQL on the same file. The fixture opens
 * archives on a temporary database, Import feeds them a list of records as one charge file, and
 * Rows reads the tables. Records are told apart by site, station and call but not by project, and
 * equal records of one file by an occurrence number. Further tests cover migration, rollback,
 * locks and concurrent first use.
 */
#include "archive/Archive.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <memory>
#include <thread>
#include <vector>

#include "support/DataFileFixtures.h"
#include "support/OdbcTestEnvironment.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::Charge;
using test::SqlZeilen;

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(test::OdbcTestEnvironment().empty()) << "libsqliteodbc fehlt"; }

    ArchiveTarget Target(const std::string& standort = "Zentrale") const {
        ArchiveTarget t;
        t.connection = "DRIVER={SQLite3};Database=" + db_;
        t.description = db_;
        t.embedded = true;
        t.standort = standort;
        t.lockWaitMs = 300;
        return t;
    }
    // Failure is reported with EXPECT, since a fatal assertion cannot be used in a function that
    // returns a value. The result may be null, so callers assert it before use. Version 1 builds
    // the older schema.
    std::unique_ptr<Archive> Open(DbSystem& system = PlatformDbSystem(),
                                  int version = archive_sql::kSchemaVersion) {
        std::string m;
        auto a = Archive::Open(system, Target(), Archive::Mode::Write, &m, version);
        EXPECT_TRUE(a) << m;
        return a;
    }
    ArchiveCounts Import(Archive& a, const std::vector<GebSatz>& s, const char* datei = "a.Gds") {
        ArchiveCounts c;
        std::string m;
        EXPECT_TRUE(a.ImportCharges(s, Station::A, datei, &c, &m)) << m;
        return c;
    }
    std::vector<std::string> Rows(const std::string& sql, std::size_t spalten) {
        return SqlZeilen(db_, sql, spalten);
    }
    std::string Count() { return Rows("SELECT COUNT(*) FROM charges", 1).at(0); }

    test::TempDir dir_;
    // Initialised from dir_, so it has to be declared after it.
    std::string db_ = dir_.File("kalvoran-archiv.db");
};

// Two calls to the same number in one minute, same duration and amount.
const GebSatz kTwin = Charge(3, 26, 5, 4, 9, 15, 120, 60, "0301234");
const GebSatz kOther = Charge(4, 26, 5, 4, 9, 16, 240, 90, "089555");
const GebSatz kLater = Charge(3, 26, 5, 5, 10, 0, 360, 30, "0301234");

// files[i] is checked against expected[i], so both lists need the same length. The third count is
// not compared.
struct IdentityCase {
    const char* name;
    std::vector<std::vector<GebSatz>> files;
    std::vector<ArchiveCounts> expected; // per file: neu, vorhanden
    const char* total;
};

class ArchiveIdentityTest : public ArchiveTest, public ::testing::WithParamInterface<IdentityCase> {};

// Equal records are numbered within a file, and a number already stored is not added again. With
// two of kTwin stored, a file holding two of kTwin, kOther and kLater gives 2 new and 2 present,
// so 4 in total; adding up both files would give 6.
TEST_P(ArchiveIdentityTest, KeepsTheLargestCountAnySingleFileHad) {
    const IdentityCase& c = GetParam();
    auto a = Open();
    ASSERT_TRUE(a);
    for (std::size_t i = 0; i < c.files.size(); ++i) {
        const ArchiveCounts n = Import(*a, c.files[i], ("f" + std::to_string(i)).c_str());
        EXPECT_EQ(n.neu, c.expected[i].neu) << "file " << i;
        EXPECT_EQ(n.vorhanden, c.expected[i].vorhanden) << "file " << i;
    }
    EXPECT_EQ(Count(), c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ArchiveIdentityTest,
    ::testing::Values(
        IdentityCase{"ReImport", {{kTwin, kOther}, {kTwin, kOther}}, {{2, 0, 0}, {0, 2, 0}}, "2"},
        IdentityCase{"EqualRecordsInOneFileBothKept", {{kTwin, kTwin, kOther}}, {{3, 0, 0}}, "3"},
        // A daily file and the monthly file that holds it ("Daten zuf\xFCgen").
        IdentityCase{"OverlappingMonthlyFile",
                     {{kTwin, kTwin}, {kTwin, kTwin, kOther, kLater}},
                     {{2, 0, 0}, {2, 2, 0}},
                     "4"},
        // The other order: a file with fewer of the pair adds nothing.
        IdentityCase{"SmallerCountLater", {{kTwin, kTwin, kTwin}, {kTwin}}, {{3, 0, 0}, {0, 1, 0}}, "3"},
        IdentityCase{"LargerCountLater", {{kTwin}, {kTwin, kTwin, kTwin}}, {{1, 0, 0}, {2, 1, 0}}, "3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArchiveTest, ProjectIsNoPartOfTheIdentityAndAReImportUpdatesIt) {
    auto a = Open();
    ASSERT_TRUE(a);
    GebSatz mitProjekt = kTwin;
    Import(*a, {kTwin, kTwin, kOther});
    mitProjekt.Projekt = 12;
    // The second of the pair got project 12 in the evaluation window.
    const ArchiveCounts c = Import(*a, {kTwin, mitProjekt, kOther});
    // Equal records are matched in file order: the first kTwin keeps occurrence 1 and its stored
    // 65535, the second finds occurrence 2 and sets its project to 12. That is one changed project
    // and no new row.
    EXPECT_EQ(c.neu, 0u);
    EXPECT_EQ(c.vorhanden, 3u);
    EXPECT_EQ(c.projekte, 1u);
    EXPECT_EQ(Rows("SELECT occurrence, projekt FROM charges WHERE tln = 3 ORDER BY occurrence", 2),
              (std::vector<std::string>{"1|65535", "2|12"}));
}

TEST_F(ArchiveTest, SiteAndStationBelongToTheIdentity) {
    auto a = Open();
    ASSERT_TRUE(a);
    ArchiveCounts c;
    std::string m;
    ASSERT_TRUE(a->ImportCharges(std::vector<GebSatz>{kTwin}, Station::A, "a", &c, &m)) << m;
    ASSERT_TRUE(a->ImportCharges(std::vector<GebSatz>{kTwin}, Station::B, "b", &c, &m)) << m;
    // c was passed to both calls and still reads 1, so the counts describe the last import and are
    // not added up.
    EXPECT_EQ(c.neu, 1u);
    // Quotes and a semicolon in the site must be stored as plain text. The literal is split
    // because the d that follows would be read as part of the escape \xFC.
    ArchiveTarget t = Target("Filiale \"S\xFC"
                             "d\"; Lager");
    auto b = Archive::Open(PlatformDbSystem(), t, Archive::Mode::Write, &m);
    ASSERT_TRUE(b) << m;
    ASSERT_TRUE(b->ImportCharges(std::vector<GebSatz>{kTwin}, Station::A, "c", &c, &m)) << m;
    EXPECT_EQ(c.neu, 1u);
    // Stored exactly, as UTF-8 for other programs that open the file.
    EXPECT_EQ(Rows("SELECT DISTINCT standort FROM charges ORDER BY standort", 1),
              (std::vector<std::string>{"Filiale \"S\xC3\xBC"
                                        "d\"; Lager",
                                        "Zentrale"}));
}

TEST_F(ArchiveTest, FieldsAndTimeRoundTrip) {
    auto a = Open();
    ASSERT_TRUE(a);
    // Two-digit years are widened before storing: 99 becomes 1999 and 49 becomes 2049, so the
    // order of zeit is the order in time. Amount and duration exceed the signed 32-bit range, so a
    // narrower conversion on the way would show.
    GebSatz unbekannt = Charge(0xA1, 99, 12, 31, 23, 59, 0xFFFFFFFF, 4000000000u, "*#0049", 3, 12, 999);
    const GebSatz neu = Charge(7, 49, 1, 1, 0, 0, 5, 1, "");
    Import(*a, {unbekannt, neu});
    EXPECT_EQ(Rows("SELECT zeit, betrag, dauer FROM charges ORDER BY zeit", 3),
              (std::vector<std::string>{"199912312359|4294967295|4000000000", "204901010000|5|1"}));
    std::vector<ArchivedCharge> zurueck;
    std::string m;
    ASSERT_TRUE(a->Charges(DayStart(1999, 1, 1), DayEnd(2049, 12, 31), &zurueck, &m)) << m;
    ASSERT_EQ(zurueck.size(), 2u);
    EXPECT_EQ(zurueck[0].satz, unbekannt);
    EXPECT_EQ(zurueck[1].satz, neu);
    // Both end days belong to the range: the record at 00:00 on 1 January 2049 is in, the one of
    // 31 December 1999 is out. The size of 1 also shows that zurueck is refilled, not appended to.
    ASSERT_TRUE(a->Charges(DayStart(2000, 1, 1), DayEnd(2049, 1, 1), &zurueck, &m)) << m;
    EXPECT_EQ(zurueck.size(), 1u);
}

TEST_F(ArchiveTest, AFailingStatementLeavesTheArchiveAsBeforeTheFile) {
    {
        auto a = Open();
        ASSERT_TRUE(a);
        Import(*a, {kTwin});
    }
    // The failure is injected in a second session, after kTwin was archived normally. The count of
    // 1 at the end shows that nothing of the failed file stayed.
    test::FailAfterRows system(3);
    auto a = Open(system);
    ASSERT_TRUE(a);
    ArchiveCounts c;
    std::string m;
    EXPECT_FALSE(
        a->ImportCharges(std::vector<GebSatz>{kOther, kLater, kTwin, kTwin}, Station::A, "b", &c, &m));
    EXPECT_NE(m.find("disk I/O error"), std::string::npos) << m;
    a.reset();
    EXPECT_EQ(Count(), "1");
}

TEST_F(ArchiveTest, MigratesFromVersionOneKeepingTheRecords) {
    {
        auto v1 = Open(PlatformDbSystem(), 1);
        ASSERT_TRUE(v1);
        EXPECT_EQ(v1->SchemaVersion(), 1);
        Import(*v1, {kTwin});
    }
    EXPECT_EQ(
        Rows("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'charges_%'", 1).at(0),
        "0");
    // Opening with the default version carries out the migration: version 1 has no index with such
    // a name, version 2 has three, and the record stays.
    auto a = Open();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->SchemaVersion(), 2);
    EXPECT_EQ(Rows("SELECT version FROM schema_version", 1), (std::vector<std::string>{"2"}));
    EXPECT_EQ(
        Rows("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'charges_%' ORDER BY name",
             1),
        (std::vector<std::string>{"charges_projekt", "charges_tln", "charges_zeit"}));
    EXPECT_EQ(Count(), "1");
}

TEST_F(ArchiveTest, RefusesANewerSchemaAndLeavesItAlone) {
    { ASSERT_TRUE(Open()); }
    test::ExecuteSql(db_, "UPDATE schema_version SET version = 7");
    std::string m;
    EXPECT_FALSE(Archive::Open(PlatformDbSystem(), Target(), Archive::Mode::Write, &m));
    EXPECT_NE(m.find("Schemaversion 7"), std::string::npos) << m;
    EXPECT_EQ(Rows("SELECT version FROM schema_version", 1), (std::vector<std::string>{"7"}));
}

TEST_F(ArchiveTest, ALockHeldByAnotherProgramEndsInAClearMessage) {
    auto a = Open();
    ASSERT_TRUE(a);
    DbFehler f;
    auto anderes = PlatformDbSystem().Connect("DRIVER={SQLite3};Database=" + db_, &f);
    ASSERT_TRUE(anderes);
    ASSERT_TRUE(anderes->Execute("BEGIN EXCLUSIVE", &f)) << f.message;
    ArchiveCounts c;
    std::string m;
    // The exclusive transaction on the second connection blocks this import, which gives up after
    // the 300 ms set in Target. Once the lock is gone the same Archive object must work again, so
    // a failed import may not leave it unusable.
    EXPECT_FALSE(a->ImportCharges(std::vector<GebSatz>{kTwin}, Station::A, "a", &c, &m));
    EXPECT_NE(m.find("gesperrt"), std::string::npos) << m;
    anderes->Execute("ROLLBACK", &f);
    anderes.reset();
    EXPECT_TRUE(a->ImportCharges(std::vector<GebSatz>{kTwin}, Station::A, "a", &c, &m)) << m;
}

// Collectors that find no archive yet create it at the same moment; each
// file's records still come in once.
TEST_F(ArchiveTest, WritersStartingTogetherOnANewArchiveAllSucceed) {
    for (int runde = 0; runde < 5; ++runde) {
        std::remove(db_.c_str());
        std::vector<std::thread> schreiber;
        // One slot per thread, so the writes need no lock; they are read after the joins. The
        // lambda takes i by value because the loop goes on changing it while threads run.
        int erfolge[4] = {};
        for (int i = 0; i < 4; ++i) {
            schreiber.emplace_back([this, i, &erfolge] {
                ArchiveTarget t = Target();
                // Four writers queue for one file, and 300 ms could run out for the last of them.
                t.lockWaitMs = 5000;
                std::string m;
                auto a = Archive::Open(PlatformDbSystem(), t, Archive::Mode::Write, &m);
                ArchiveCounts c;
                if (a && a->ImportCharges(std::vector<GebSatz>{kTwin, kTwin, kOther}, Station::A,
                                          "f" + std::to_string(i), &c, &m))
                    erfolge[i] = 1;
                else
                    ADD_FAILURE() << m;
            });
        }
        for (std::thread& t : schreiber)
            t.join();
        EXPECT_EQ(erfolge[0] + erfolge[1] + erfolge[2] + erfolge[3], 4);
        // Four files with the same three records leave 3 rows, not 12.
        EXPECT_EQ(Count(), "3");
    }
}

TEST_F(ArchiveTest, ReadingAMissingArchiveCreatesNothing) {
    ArchiveTarget t = Target();
    // Asks the SQLite ODBC driver not to create a missing file, which SQLite otherwise does on
    // opening.
    t.connection += ";NoCreat=1";
    std::string m;
    EXPECT_FALSE(Archive::Open(PlatformDbSystem(), t, Archive::Mode::Read, &m));
    EXPECT_FALSE(m.empty());
}

} // namespace
} // namespace kalvoran
