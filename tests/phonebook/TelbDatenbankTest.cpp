/*
 * Takes phone books into a database table over ODBC and back, and checks the helpers on the way:
 * picking a driver, quoting names, reading the Kwz text. The fixture works on a SQLite file in a
 * temporary folder, which ExecuteSql fills and SqlZeilen reads beside the code under test. Records
 * hold Windows-1252 and the table UTF-8, so one name shows up in two byte forms. Export and import
 * return 1 or 0 and explain a failure in a message; an import that stops at a row it cannot fetch
 * whole returns 1 and still sets the message.
 */
#include "phonebook/TelbDatenbank.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/MessageBox.h"
#include "phonebook/Telefonbuch.h"
#include "support/OdbcTestEnvironment.h"
#include "support/TelbFixtures.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::ExecuteSql;
using test::SqlZeilen;

// An .mdb driver is preferred to SQLite3, and of two such drivers the last in the list wins.
// SQLite3 is matched by its full name: plain SQLite leaves art at None.
TEST(DatenbankTreiber, WaehltDasLetzteMdbVorSqlite3) {
    struct Case {
        std::vector<std::string> installiert;
        int art;
        std::string name, dateityp;
    };
    const Case faelle[] = {
        {{}, DbTreiber::None, "", ""},
        {{"SQLite", "PostgreSQL"}, DbTreiber::None, "", ""},
        {{"SQLite", "SQLite3"}, DbTreiber::SQLite3, "SQLite3", "SQLite-Datenbank (*.db *.sqlite)"},
        {{"Microsoft Access Driver (*.mdb)", "SQLite3"},
         DbTreiber::Access,
         "Microsoft Access Driver (*.mdb)",
         "Microsoft Access Driver (*.mdb)"},
        {{"A (*.mdb)", "B (*.mdb)"}, DbTreiber::Access, "B (*.mdb)", "B (*.mdb)"},
        // The text from the last "." decides: ".accdb)" is no Access 97 file.
        {{"Access (*.mdb, *.accdb)", "SQLite3"},
         DbTreiber::SQLite3,
         "SQLite3",
         "SQLite-Datenbank (*.db *.sqlite)"},
    };
    for (const Case& f : faelle) {
        const DbTreiber t = TreiberWaehlen(f.installiert);
        EXPECT_EQ(t.art, f.art) << f.name;
        EXPECT_EQ(t.name, f.name);
        EXPECT_EQ(t.dateityp, f.dateityp);
    }
    EXPECT_EQ(TreiberWaehlen({"Microsoft Access Driver (*.mdb)"}).muster, "*.mdb");
}

TEST(DatenbankTreiber, SondeFindetDenSqlite3TreiberDerTestumgebung) {
    ASSERT_FALSE(test::OdbcTestEnvironment().empty()) << "libsqliteodbc fehlt";
    DbTreiber slot;
    EXPECT_EQ(DatenbankTreiberSuchen(PlatformDbSystem(), slot), DbTreiber::SQLite3);
    EXPECT_EQ(slot.name, "SQLite3");
    std::vector<std::string> installiert;
    ASSERT_TRUE(PlatformDbSystem().InstalledDrivers(&installiert));
    EXPECT_EQ(DriverByName(installiert, "SQLite3").art, DbTreiber::SQLite3);
    EXPECT_EQ(DriverByName(installiert, "Gibt es nicht").art, DbTreiber::None);
}

TEST(SqlNames, WerdenZitiertUndSteuerzeichenAbgelehnt) {
    std::string z;
    ASSERT_TRUE(SqlName("Telefonbuch", &z));
    EXPECT_EQ(z, "\"Telefonbuch\"");
    // A quote inside the name is doubled and the whole is put in quotes, so the semicolon and what
    // follows stay part of one identifier.
    ASSERT_TRUE(SqlName("a\"b; drop", &z));
    EXPECT_EQ(z, "\"a\"\"b; drop\"");
    EXPECT_FALSE(SqlName("", &z));
    EXPECT_FALSE(SqlName("a\nb", &z));
    EXPECT_FALSE(SqlName(std::string("a\tb"), &z));
    EXPECT_FALSE(SqlName("a\x7F", &z));
}

TEST(KwzText, LiestBisZuFuenfZiffernMitT9Bit) {
    EXPECT_EQ(KwzAusText("000"), 0);
    EXPECT_EQ(KwzAusText("150"), 150);
    EXPECT_EQ(KwzAusText("33018"), 0x8000 | 250);
    EXPECT_EQ(KwzAusText("12x"), 12);
    EXPECT_EQ(KwzAusText(""), 0);
    EXPECT_EQ(KwzAusText("abc"), 0);
    // At most five digits are read, and the range is checked on the result: 99999 does not fit in
    // 16 bits and gives 0, while 123456 loses its sixth digit and gives 12345.
    EXPECT_EQ(KwzAusText("99999"), 0); // no KwzWort
    EXPECT_EQ(KwzAusText("123456"), 12345);
}

class TelbDatenbankTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running. The driver is picked from a fixed
    // list, so an .mdb driver on the machine cannot change the outcome. The ini file does not
    // exist, which gives the default names, and db_ is just a path until something creates the
    // file.
    void SetUp() override {
        ASSERT_FALSE(test::OdbcTestEnvironment().empty()) << "libsqliteodbc fehlt";
        treiber_ = TreiberWaehlen({"SQLite3"});
        names_ = ReadTelbImpExpNames(dir_.File("fehlt.ini"));
        db_ = dir_.File("telb.db");
    }

    void Eintrag(Telefonbuch& b, const TelbDatensatz& s) {
        TelbEintrag* e = b.EintragAnhaengen();
        e->DatensatzUebernehmen(s);
    }

    std::unique_ptr<Telefonbuch> Sample() {
        auto b = std::make_unique<Telefonbuch>();
        TelbDatensatz a = test::TelbSatz("M\xFCller", "J\xFCrgen", "0301234");
        // \x80 is the euro sign in Windows-1252 but a control code in Latin-1, so it shows which
        // conversion is used. The literal is split since the e of the next part would count as a
        // hex digit.
        SetField(a.Firma, "Stra\xDF"
                          "enbau GmbH \x80");
        // A full field of umlauts is 80 bytes of UTF-8 in the database.
        SetField(a.Ort, std::string(40, '\xFC'));
        SetField(a.Kommentar, "Kommentar mit 'Hochkomma' und \"Quote\"");
        Eintrag(*b, a);
        Eintrag(*b, test::TelbSatz("Meier", "Anna", "0409876", "0409877", 150));
        Eintrag(*b, test::TelbSatz("Schulz", "", "089555", "", 0x8000 | 250));
        return b;
    }

    // Reads treiber_, db_ and names_ at the time of the call, so a test can change names_ between
    // exports. The last parameter lets a test put in a DbSystem that fails.
    int Export(const Telefonbuch& b, std::string* message, DbSystem& s = PlatformDbSystem()) {
        return TelbDatenbankExportieren(s, treiber_, db_, names_, b, message);
    }

    test::TempDir dir_;
    DbTreiber treiber_;
    TelbImpExpNames names_;
    std::string db_;
};

TEST_F(TelbDatenbankTest, ExportUndImportGebenDieselbenEintraege) {
    auto b = Sample();
    std::string m;
    ASSERT_EQ(Export(*b, &m), 1) << m;
    // Kwz is stored as text, 0 padded to 000, and with the T9 bit as the whole word: 0x8000 + 250
    // = 32768 + 250 = 33018. A missing fax number reads back as nothing between the bars.
    EXPECT_EQ(SqlZeilen(db_, "SELECT Name, Telefonnummer, Faxnummer, Kwz FROM Telefonbuch", 4),
              (std::vector<std::string>{"M\xC3\xBCller|0301234||000", "Meier|0409876|0409877|150",
                                        "Schulz|089555||33018"}));
    std::unique_ptr<Telefonbuch> neu;
    ASSERT_EQ(TelbDatenbankImportieren(PlatformDbSystem(), treiber_, db_, names_, &neu, &m), 1);
    EXPECT_EQ(m, "");
    ASSERT_TRUE(neu);
    const TelbEintrag* e = neu->Erster();
    // Both lists are walked in step. The loop ends with the old one, so the check for null behind
    // it is what catches extra entries in the new.
    for (const TelbEintrag* alt = b->Erster(); alt; alt = alt->Naechster(), e = e->Naechster()) {
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->GleichDatensatz(alt->Satz())) << alt->Satz().Name;
        EXPECT_EQ(e->Gueltig, 1u);
    }
    EXPECT_EQ(e, nullptr);
    EXPECT_TRUE(neu->AnPosition(2)->Satz().T9());
    EXPECT_EQ(neu->AnPosition(2)->Satz().Kwz(), 250);
    EXPECT_EQ(SqlZeilen(db_, "SELECT Firma FROM Telefonbuch WHERE Kwz = '000'", 1),
              std::vector<std::string>{"Stra\xC3\x9F"
                                       "enbau GmbH \xE2\x82\xAC"});
}

TEST_F(TelbDatenbankTest, ZweiterExportErsetztDieTabelle) {
    std::string m;
    ASSERT_EQ(Export(*Sample(), &m), 1) << m;
    Telefonbuch klein;
    Eintrag(klein, test::TelbSatz("Neu", "", "0711"));
    ASSERT_EQ(Export(klein, &m), 1) << m;
    EXPECT_EQ(SqlZeilen(db_, "SELECT Name FROM Telefonbuch", 1), std::vector<std::string>{"Neu"});
}

TEST_F(TelbDatenbankTest, NamenAusDerIniWerdenAlsBezeichnerGenommen) {
    std::string m;
    ASSERT_EQ(Export(*Sample(), &m), 1) << m;
    // Index 0 is the table, 2 the Firma column and 4 the Name column. That both tables exist
    // afterwards shows the drop text was taken as a name and not run.
    names_.names[0] = "x; drop table Telefonbuch";
    names_.names[4] = "Na\"me mit Blank";
    ASSERT_EQ(Export(*Sample(), &m), 1) << m;
    EXPECT_EQ(SqlZeilen(db_, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", 1),
              (std::vector<std::string>{"Telefonbuch", "x; drop table Telefonbuch"}));
    EXPECT_EQ(SqlZeilen(db_, "SELECT \"Na\"\"me mit Blank\" FROM \"x; drop table Telefonbuch\"", 1).size(),
              3u);
    std::unique_ptr<Telefonbuch> neu;
    ASSERT_EQ(TelbDatenbankImportieren(PlatformDbSystem(), treiber_, db_, names_, &neu, &m), 1) << m;
    EXPECT_EQ(FieldText(neu->Erster()->Satz().Name), "M\xFCller");

    names_.names[2] = "Firma\nx";
    EXPECT_EQ(Export(*Sample(), &m), 0);
    EXPECT_NE(m.find("Firma\nx"), std::string::npos) << m;
    EXPECT_NE(m.find("Steuerzeichen"), std::string::npos) << m;
    EXPECT_EQ(TelbDatenbankImportieren(PlatformDbSystem(), treiber_, db_, names_, &neu, &m), 0);
}

TEST_F(TelbDatenbankTest, FehlgeschlagenerExportLaesstDieAlteTabelleStehen) {
    std::string m;
    ASSERT_EQ(Export(*Sample(), &m), 1) << m;
    Telefonbuch neu;
    Eintrag(neu, test::TelbSatz("Eins", "", "01"));
    Eintrag(neu, test::TelbSatz("Zwei", "", "02"));
    // The database layer fails while the new rows are being written. The three old names found
    // afterwards mean that the old table is not given up until the new one is complete.
    test::FailAfterRows fehler(2);
    EXPECT_EQ(Export(neu, &m, fehler), 0);
    EXPECT_EQ(m, "Error -1 performing SQLExecute\nSQLState = HY000\nSQL message = disk I/O error\n");
    EXPECT_EQ(SqlZeilen(db_, "SELECT Name FROM Telefonbuch", 1),
              (std::vector<std::string>{"M\xC3\xBCller", "Meier", "Schulz"}));
}

TEST_F(TelbDatenbankTest, ImportUeberspringtUnvollstaendigeZeilenUndNimmtNullAlsLeer) {
    // The first two rows lack a number or a name and are skipped. The third gives all twelve
    // columns, with NULL for fax and comment; the fourth leaves most columns unset, and its NULL
    // Kwz must become 0.
    ExecuteSql(db_,
               "create table Telefonbuch(Bezeichnung, Firma, Abteilung, Name, Vorname, Strasse, Plz, Ort, "
               "Telefonnummer, Faxnummer, Kwz, Kommentar);\n"
               "insert into Telefonbuch(Name) values('OhneNummer');\n"
               "insert into Telefonbuch(Telefonnummer) values('0301');\n"
               "insert into Telefonbuch values('B','Firma A','','Erster','','','','','0302',NULL,'7',NULL);\n"
               "insert into Telefonbuch(Name, Telefonnummer, Kwz) values('Zweiter','0303',NULL)");
    std::unique_ptr<Telefonbuch> neu;
    std::string m;
    ASSERT_EQ(TelbDatenbankImportieren(PlatformDbSystem(), treiber_, db_, names_, &neu, &m), 1) << m;
    ASSERT_EQ(neu->count(), 2u);
    EXPECT_EQ(FieldText(neu->Erster()->Satz().Name), "Erster");
    EXPECT_EQ(FieldText(neu->Erster()->Satz().Firma), "Firma A");
    EXPECT_EQ(neu->Erster()->Satz().KwzWort, 7);
    EXPECT_EQ(FieldText(neu->AnPosition(1)->Satz().Firma), "");
    EXPECT_EQ(neu->AnPosition(1)->Satz().KwzWort, 0);
}

// What people type into a table reaches the phone book in the digit form
// the exchange dials.
TEST_F(TelbDatenbankTest, ImportedNumbersLoseBlanksHyphensAndThePlus) {
    // The plus becomes 00 and the (0) is dropped, so +49 (0)89 / 12 34-9 ends as 0049 89 12349
    // without the blanks. The number without a plus just loses its hyphen.
    ExecuteSql(db_, "create table Telefonbuch(Bezeichnung, Firma, Abteilung, Name, Vorname, Strasse, Plz, "
                    "Ort, Telefonnummer, Faxnummer, Kwz, Kommentar);\n"
                    "insert into Telefonbuch(Name, Telefonnummer, Faxnummer, Kwz) "
                    "values('Meier','089-1234567','+49 (0)89 / 12 34-9','105')");
    std::unique_ptr<Telefonbuch> neu;
    std::string m;
    ASSERT_EQ(TelbDatenbankImportieren(PlatformDbSystem(), treiber_, db_, names_, &neu, &m), 1) << m;
    ASSERT_EQ(neu->count(), 1u);
    EXPECT_EQ(FieldText(neu->Erster()->Satz().Telefonnummer), "0891234567");
    EXPECT_EQ(FieldText(neu->Erster()->Satz().Faxnummer), "00498912349");
}

TEST_F(TelbDatenbankTest, LeereTabelleGibtNurDenPlatzhalter) {
    std::string m;
    ASSERT_EQ(Export(Telefonbuch(), &m), 1) << m;
    std::unique_ptr<Telefonbuch> neu;
    ASSERT_EQ(TelbDatenbankImportieren(PlatformDbSystem(), treiber_, db_, names_, &neu, &m), 1) << m;
    ASSERT_EQ(neu->count(), 1u);
    EXPECT_EQ(neu->Erster()->Gueltig, 1u);
    EXPECT_EQ(FieldText(neu->Erster()->Satz().Telefonnummer), "");
}

TEST_F(TelbDatenbankTest, ZuLangerWertStopptMitDerFetchMeldung) {
    // The middle name has 41 characters, one more than a field holds. The fetch reports 01004,
    // data truncated, with code 1, SQL_SUCCESS_WITH_INFO; the import ends there, keeps Vorher,
    // does not reach Nachher and still returns 1.
    ExecuteSql(db_,
               "create table Telefonbuch(Bezeichnung, Firma, Abteilung, Name, Vorname, Strasse, Plz, Ort, "
               "Telefonnummer, Faxnummer, Kwz, Kommentar);\n"
               "insert into Telefonbuch(Name, Telefonnummer) values('Vorher','01');\n"
               "insert into Telefonbuch(Name, Telefonnummer) values('" +
                   std::string(41, 'x') +
                   "','02');\n"
                   "insert into Telefonbuch(Name, Telefonnummer) values('Nachher','03')");
    std::unique_ptr<Telefonbuch> neu;
    std::string m;
    ASSERT_EQ(TelbDatenbankImportieren(PlatformDbSystem(), treiber_, db_, names_, &neu, &m), 1);
    EXPECT_EQ(m.rfind("Error 1 performing SQLFetch\nSQLState = 01004\n", 0), 0u) << m;
    ASSERT_EQ(neu->count(), 1u);
    EXPECT_EQ(FieldText(neu->Erster()->Satz().Name), "Vorher");
}

TEST_F(TelbDatenbankTest, ImportOhnePassendeTabelleAendertNichts) {
    std::unique_ptr<Telefonbuch> neu;
    std::string m;
    // A missing file is not created by an import.
    EXPECT_EQ(TelbDatenbankImportieren(PlatformDbSystem(), treiber_, db_, names_, &neu, &m), 0);
    EXPECT_EQ(m.rfind("Error -1 performing SQLDriverConnect\n", 0), 0u) << m;
    EXPECT_FALSE(FileExists(db_, 0, 0));
    // A table without the columns.
    ExecuteSql(db_, "create table Telefonbuch(a, b)");
    EXPECT_EQ(TelbDatenbankImportieren(PlatformDbSystem(), treiber_, db_, names_, &neu, &m), 0);
    EXPECT_NE(m.find("performing SQLPrepare"), std::string::npos) << m;
    // A file that is no database.
    test::WriteFile(dir_.File("kein.db"), std::string(2048, 'k'));
    // The file holds 2048 bytes, since SQLite would take an empty one for a new database. Which
    // ODBC step fails is left open, so the message check names none.
    EXPECT_EQ(TelbDatenbankImportieren(PlatformDbSystem(), treiber_, dir_.File("kein.db"), names_, &neu, &m),
              0);
    EXPECT_NE(m.find("Error -1 performing"), std::string::npos) << m;
    EXPECT_EQ(neu, nullptr);
    // A path the connection string cannot carry.
    EXPECT_EQ(TelbDatenbankImportieren(PlatformDbSystem(), treiber_, dir_.File("a;b.db"), names_, &neu, &m),
              0);
    // The semicolon separates the attributes of an ODBC connection string, so this path is turned
    // down and the message names it.
    EXPECT_NE(m.find("a;b.db"), std::string::npos) << m;
}

TEST_F(TelbDatenbankTest, PfadMitUmlautNenntDieDateiWieDasDateisystem) {
    // The program's paths are Windows-1252; the file on disk carries the
    // UTF-8 name the user chose, as every other file the program writes.
    const std::string pfad = dir_.File("Geb\xFChr.db");
    std::string m;
    ASSERT_EQ(TelbDatenbankExportieren(PlatformDbSystem(), treiber_, pfad, names_, *Sample(), &m), 1) << m;
    // FC, the Windows-1252 u umlaut, becomes the two bytes C3 BC on disk; a file under the
    // single-byte name would mean the path went through unconverted.
    EXPECT_TRUE(std::filesystem::exists(dir_.File("Geb\xC3\xBChr.db")));
    EXPECT_FALSE(std::filesystem::exists(pfad));
    std::unique_ptr<Telefonbuch> neu;
    ASSERT_EQ(TelbDatenbankImportieren(PlatformDbSystem(), treiber_, pfad, names_, &neu, &m), 1) << m;
    EXPECT_EQ(neu->count(), 3u);
}

} // namespace
} // namespace kalvoran
