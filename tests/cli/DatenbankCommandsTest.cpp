#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/MessageBox.h"
#include "base/ProgramPath.h"
#include "cli/Cli.h"
#include "support/CliRun.h"
#include "support/DataFileFixtures.h"
#include "support/OdbcTestEnvironment.h"
#include "support/TelbFixtures.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::ReadFile;
using test::WriteFile;

using RunResult = test::CliRun;

RunResult Cli(std::vector<std::string> args) {
    return test::RunCli(std::move(args));
}

class DatenbankCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(test::OdbcTestEnvironment().empty()) << "libsqliteodbc fehlt";
        WriteFile(Ini(), "[Init]\r\nEigeneLkz=0049\r\n[TelbImpExpNames]\r\nTabellenName=Kontakte 2\r\n");
        test::TelbRaw a;
        a.name = "M\xFCller";
        a.phone = "0891234567";
        a.kwzWort = 0x8000 | 123;
        test::TelbRaw b;
        b.name = "Schulz";
        b.phone = "0301234";
        WriteFile(Tlb(), test::TlbDatei({a, b}));
    }
    std::string Ini() const { return dir_.File("t.ini"); }
    std::string Tlb() const { return dir_.File("buch.TLB"); }
    std::string Db() const { return dir_.File("daten.db"); }
    test::TempDir dir_;
};

TEST_F(DatenbankCli, TelefonbuchRoundTrip) {
    RunResult l = Cli({"telb", "export-db", Tlb(), Db(), "-c", Ini()});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(l.out, "# 2 Eintr\xC3\xA4ge exportiert\n");
    EXPECT_EQ(test::SqlZeilen(Db(), "SELECT Name, Kwz FROM \"Kontakte 2\"", 2),
              (std::vector<std::string>{"M\xC3\xBCller|32891", "Schulz|000"}));
    l = Cli({"telb", "import-db", Db(), dir_.File("neu.TLB"), "-c" + Ini()});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(ReadFile(dir_.File("neu.TLB")), ReadFile(Tlb()));
    // Without the ini file's table name the default table is missing.
    l = Cli({"telb", "import-db", Db(), dir_.File("nichts.TLB"), "-c", dir_.File("leer.ini")});
    EXPECT_EQ(l.rc, 1);
    EXPECT_NE(l.err.find("Error -1 performing SQLPrepare\nSQLState = HY000\n"), std::string::npos) << l.err;
    EXPECT_FALSE(FileExists(dir_.File("nichts.TLB"), 0, 0));
}

TEST_F(DatenbankCli, GebuehrenNurMitReplaceUeberschreiben) {
    std::vector<GebSatz> records{test::Charge(3, 26, 12, 1, 9, 5, 1234, 61, "0301234"),
                                 test::Charge(4, 26, 12, 2, 9, 5, 99, 1, "0401")};
    const std::string gds = dir_.File("a.Gds");
    WriteFile(gds, test::GebV300Datei(records));
    RunResult l = Cli({"export-db", gds, Db(), "--table", "Geb; drop"});
    ASSERT_EQ(l.rc, 0) << l.err;
    l = Cli({"export-db", gds, Db(), "--table", "Geb; drop"});
    EXPECT_EQ(l.rc, 1);
    EXPECT_EQ(l.err, "Die Tabelle <Geb; drop> existiert bereits (--replace ersetzt sie).\n");
    l = Cli({"export-db", gds, Db(), "--table", "Geb; drop", "--replace"});
    EXPECT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(test::SqlZeilen(Db(), "SELECT Summe, Tln FROM \"Geb; drop\"", 2),
              (std::vector<std::string>{"1234|03", "99|04"}));
    EXPECT_EQ(Cli({"export-db", gds, Db()}).rc, 2);
    l = Cli({"export-db", gds, Db(), "--table", "T", "--driver", "Gibt es nicht"});
    EXPECT_EQ(l.rc, 1);
    EXPECT_EQ(l.err, "Der ODBC-Treiber <Gibt es nicht> ist nicht installiert.\n");
}

// The database keeps 19 characters of a table name: a longer one is said to
// be cut, and --replace never takes the table of its first 19 characters.
TEST_F(DatenbankCli, GebuehrenLangerTabellennameWirdGenanntUndNieErsetzt) {
    const std::string gds = dir_.File("a.Gds");
    WriteFile(gds, test::GebV300Datei({test::Charge(3, 26, 12, 1, 9, 5, 1234, 61, "0301234")}));
    const std::string shortened = "Gebuehren_Dezember_"; // 19 characters
    const std::string lang = shortened + "2026_Filiale";
    ASSERT_EQ(Cli({"export-db", gds, Db(), "--table", shortened}).rc, 0);
    WriteFile(gds, test::GebV300Datei({test::Charge(4, 26, 12, 2, 9, 5, 99, 1, "0401")}));
    RunResult l = Cli({"export-db", gds, Db(), "--table", lang, "--replace"});
    EXPECT_EQ(l.rc, 2);
    EXPECT_NE(l.err.find("ist l\xC3\xA4nger als 19 Zeichen"), std::string::npos) << l.err;
    EXPECT_EQ(test::SqlZeilen(Db(), "SELECT Summe FROM \"" + shortened + "\"", 1),
              std::vector<std::string>{"1234"})
        << "the table of the first 19 characters is left alone";
    l = Cli({"export-db", gds, Db(), "--table", lang});
    EXPECT_EQ(l.rc, 1) << "the cut name exists";
    EXPECT_NE(l.err.find("Der Tabellenname wird auf 19 Zeichen gek\xC3\xBCrzt: <" + shortened + ">."),
              std::string::npos)
        << l.err;
    l = Cli({"export-db", gds, Db(), "--table", shortened, "--replace"});
    EXPECT_EQ(l.rc, 0) << "named in full, it is replaced: " << l.err;
    EXPECT_EQ(test::SqlZeilen(Db(), "SELECT Summe FROM \"" + shortened + "\"", 1),
              std::vector<std::string>{"99"});
}

TEST_F(DatenbankCli, GebuehrenMitGekuerztenRufnummern) {
    const std::string gds = dir_.File("a.Gds");
    WriteFile(gds, test::GebV300Datei({test::Charge(3, 26, 12, 1, 9, 5, 1234, 61, "0301234")}));
    const std::string drei = dir_.File("drei.ini");
    WriteFile(drei, "[Init]\r\nRufnummerKuerzen=3\r\n");
    RunResult l = Cli({"export-db", gds, Db(), "--table", "Maskiert", "-c", drei});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(test::SqlZeilen(Db(), "SELECT Rufnummer FROM Maskiert", 1),
              (std::vector<std::string>{"0301xxx"}));
    l = Cli({"export-db", gds, Db(), "--table", "Voll", "-c", Ini()});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(test::SqlZeilen(Db(), "SELECT Rufnummer FROM Voll", 1), (std::vector<std::string>{"0301234"}));
}

TEST_F(DatenbankCli, GebuehrenStatuszeileZaehltNurDieGeschriebenenZeilen) {
    // A record of participant 255 is never exported; the status line must
    // not count it as written.
    std::vector<GebSatz> records{test::Charge(3, 26, 12, 1, 9, 5, 1234, 61, "0301234"),
                                 test::Charge(255, 26, 12, 2, 9, 5, 99, 1, "0401")};
    const std::string gds = dir_.File("a.Gds");
    WriteFile(gds, test::GebV300Datei(records));
    const RunResult l = Cli({"export-db", gds, Db(), "--table", "Geb"});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(l.out, "# 1 Geb\xC3\xBChrendatens\xC3\xA4tze in die Tabelle Geb exportiert\n");
    EXPECT_EQ(test::SqlZeilen(Db(), "SELECT Tln FROM Geb", 1), std::vector<std::string>{"03"});
}

TEST_F(DatenbankCli, GebuehrenOhneReplaceMeldetDenEchtenFehler) {
    // The first creation fails here because the file is no database; that
    // is not an existing table.
    const std::string gds = dir_.File("a.Gds");
    WriteFile(gds, test::GebV300Datei({test::Charge(3, 26, 12, 1, 9, 5, 1234, 61, "0301234")}));
    WriteFile(Db(), std::string(2048, 'k'));
    const RunResult l = Cli({"export-db", gds, Db(), "--table", "Geb"});
    EXPECT_EQ(l.rc, 1);
    EXPECT_EQ(l.err.rfind("Error -1 performing SQLExecDirect\n", 0), 0u) << l.err;
    EXPECT_EQ(l.err.find("existiert bereits"), std::string::npos) << l.err;
    EXPECT_EQ(ReadFile(Db()), std::string(2048, 'k'));
}

} // namespace
} // namespace kalvoran
