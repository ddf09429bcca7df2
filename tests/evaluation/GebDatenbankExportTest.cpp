/*
 * Exports a container of charge records through ODBC into a SQLite file and reads the table back
 * with SQL to compare it row by row. The fixture holds three records, one of them without a
 * participant, and its Export helper supplies the overwrite answer and logs each question and
 * progress step. The tests cover the row contents, a full container, masked numbers, replacing an
 * existing table, unusual table names and a read-only database. Failures are provoked by passing a
 * different DbSystem in place of the platform's, and the old table must then still be there.
 */
#include "evaluation/GebDatenbankExport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "data/GebDaten.h"
#include "phonebook/TelbDatenbank.h"
#include "settings/Grundeinst.h"
#include "support/DataFileFixtures.h"
#include "support/OdbcTestEnvironment.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::SqlZeilen;

class GebDatenbankExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(test::OdbcTestEnvironment().empty()) << "libsqliteodbc fehlt";
        treiber_ = TreiberWaehlen({"SQLite3"});
        db_ = dir_.File("geb.db");
        daten_ = std::make_unique<GebDaten>();
        Satz(test::Charge(3, 26, 12, 1, 9, 5, 1234, 61, "0301234", 1, 2, 7));
        // Participant 255 means none: this record gets no row, yet it still counts in the
        // progress, which runs to 3/3.
        Satz(test::Charge(255, 26, 12, 1, 9, 6, 99, 1, "0301"));
        // Extreme values: the amount 0xFFFFFFFF comes back as -1 because the column is read as a
        // signed 32-bit number, and the project left at its default comes back as 65535.
        Satz(test::Charge(0xA1, 99, 1, 31, 23, 59, 0xFFFFFFFF, 3600, "004989555"));
    }
    void Satz(const GebSatz& s) { daten_->Satz[daten_->Anzahl++] = s; }

    int Export(const std::string& tabelle, bool overwrite, std::string* m,
               DbSystem& system = PlatformDbSystem()) {
        GebExportPrompts fragen;
        // Logging the table name lets a test tell "not asked" from "asked and refused"; both calls
        // may return without a message.
        fragen.overwrite = [&](const std::string& t) {
            asked_.push_back(t);
            return overwrite;
        };
        fragen.progress = [&](std::size_t pos, std::size_t anzahl) {
            steps_.push_back(std::to_string(pos) + "/" + std::to_string(anzahl));
        };
        return GebDatenbankExportieren(system, treiber_, db_, tabelle, *daten_, fragen, m);
    }

    test::TempDir dir_;
    DbTreiber treiber_;
    std::string db_;
    std::unique_ptr<GebDaten> daten_;
    std::vector<std::string> asked_, steps_;
};

constexpr const char* kAll =
    "SELECT Summe, Dauer, Projekt, Tln, Datum, Uhrzeit, Port, Msn, Rufnummer, typeof(Summe) FROM Gebuehren";

TEST_F(GebDatenbankExportTest, ZeilenSindDieSaetzeOhneTln255) {
    std::string m;
    ASSERT_EQ(Export("Gebuehren", false, &m), 1) << m;
    EXPECT_EQ(SqlZeilen(db_, kAll, 10),
              (std::vector<std::string>{"1234|61|7|03|01.12.26|09:05|1|2|0301234|integer",
                                        "-1|3600|65535|A1|31.01.99|23:59|0|0|004989555|integer"}));
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(steps_, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
}

// The database is handed to people too: with the masking set, the dialled
// numbers go out masked like in every other output.
// A full container goes in many rows to a statement: every row, in
// container order, and the progress after every record, whatever the batch
// it went with.
TEST_F(GebDatenbankExportTest, VolleTabelleZeileFuerZeile) {
    daten_->Anzahl = 0;
    std::vector<std::string> expected;
    for (unsigned i = 0; i < GebDaten::kCapacity; ++i) {
        // Every seventh record, starting with the fourth, has no participant, so the gaps fall at
        // shifting places within the batches. The other participants run from 0x10 to 0xD7.
        const auto tln = static_cast<std::uint8_t>(i % 7 == 3 ? 255 : 0x10 + i % 200);
        const auto tag = static_cast<std::uint8_t>(1 + i % 28), stunde = static_cast<std::uint8_t>(i % 24);
        const std::string nummer = "089" + std::to_string(1000 + i);
        Satz(test::Charge(tln, 26, 12, tag, stunde, 30, i * 7, i, nummer, i % 4, i % 12,
                          static_cast<std::uint16_t>(i % 5 ? 0xFFFF : i)));
        if (tln == 255)
            continue;
        char zeile[128];
        std::snprintf(zeile, sizeof zeile, "%u|%u|%u|%02X|%02u.12.26|%02u:30|%u|%u|%s|integer", i * 7, i,
                      i % 5 ? 0xFFFFu : i, tln, tag, stunde, i % 4, i % 12, nummer.c_str());
        expected.push_back(zeile);
    }
    std::string m;
    ASSERT_EQ(Export("Gebuehren", false, &m), 1) << m;
    // In SQLite the rowid grows with each insert here, so this order shows the sequence in which
    // the rows were written.
    EXPECT_EQ(SqlZeilen(db_, std::string(kAll) + " ORDER BY rowid", 10), expected);
    ASSERT_EQ(steps_.size(), GebDaten::kCapacity);
    for (std::size_t i = 0; i < steps_.size(); ++i)
        ASSERT_EQ(steps_[i], std::to_string(i + 1) + "/2000");
    // A failing batch still leaves the old table as it was.
    test::FailAfterRows fehler(3);
    EXPECT_EQ(Export("Gebuehren", true, &m, fehler), 0);
    EXPECT_EQ(SqlZeilen(db_, kAll, 10).size(), expected.size());
}

TEST_F(GebDatenbankExportTest, RufnummernWerdenWieEingestelltGekuerzt) {
    // The setting is global. It is put back before the first assertion, since a failing ASSERT
    // leaves the function and would carry the masking into later tests.
    const auto vorher = Settings().ShortenRufnummer;
    Settings().ShortenRufnummer = 3;
    std::string m;
    const int ok = Export("Gebuehren", false, &m);
    Settings().ShortenRufnummer = vorher;
    ASSERT_EQ(ok, 1) << m;
    EXPECT_EQ(SqlZeilen(db_, "SELECT Rufnummer FROM Gebuehren", 1),
              (std::vector<std::string>{"0301xxx", "004989xxx"}));
}

TEST_F(GebDatenbankExportTest, VorhandeneTabelleNurNachJa) {
    std::string m;
    ASSERT_EQ(Export("Gebuehren", false, &m), 1) << m;
    // With one record left, the row count tells the outcomes apart: 2 means the old table was
    // kept, 1 that it was replaced, and 3 would mean the row had been appended.
    daten_->Anzahl = 1;
    EXPECT_EQ(Export("Gebuehren", false, &m), 0);
    // A refusal returns 0 like an error does, but with an empty message, so the caller can stay
    // silent.
    EXPECT_EQ(m, "");
    EXPECT_EQ(asked_, std::vector<std::string>{"Gebuehren"});
    EXPECT_EQ(SqlZeilen(db_, kAll, 10).size(), 2u);
    ASSERT_EQ(Export("Gebuehren", true, &m), 1) << m;
    EXPECT_EQ(SqlZeilen(db_, kAll, 10).size(), 1u);
}

TEST_F(GebDatenbankExportTest, FehlerBeimEinfuegenLaesstDieAlteTabelleStehen) {
    std::string m;
    ASSERT_EQ(Export("Gebuehren", false, &m), 1) << m;
    // The failure comes after the overwrite was agreed to, so the old rows can only survive if
    // replacing them is undone as a whole.
    test::FailAfterRows fehler(2);
    EXPECT_EQ(Export("Gebuehren", true, &m, fehler), 0);
    EXPECT_EQ(m.rfind("Error -1 performing SQLExecute\n", 0), 0u) << m;
    EXPECT_EQ(SqlZeilen(db_, kAll, 10).size(), 2u);
}

TEST_F(GebDatenbankExportTest, TabellennameWirdZitiertUndGekuerzt) {
    EXPECT_EQ(TakeExpTabName("1234567890123456789"), "1234567890123456789");
    // Names are cut to 19 characters: the twentieth, the final 0, is dropped.
    EXPECT_EQ(TakeExpTabName("12345678901234567890"), "1234567890123456789");
    std::string m;
    ASSERT_EQ(Export("Gebuehren", false, &m), 1) << m;
    // The whole string has to end up as one table name. If the part after the semicolon ran as a
    // statement, Gebuehren would be absent from the list below.
    ASSERT_EQ(Export("x; drop table Gebuehren", false, &m), 1) << m;
    ASSERT_EQ(Export("O'Neil \"Tab\"", false, &m), 1) << m;
    EXPECT_EQ(SqlZeilen(db_, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", 1),
              (std::vector<std::string>{"Gebuehren", "O'Neil \"Tab\"", "x; drop table Gebuehren"}));
    EXPECT_EQ(Export("Tab\x01", false, &m), 0);
    EXPECT_NE(m.find("Steuerzeichen"), std::string::npos) << m;
}

TEST_F(GebDatenbankExportTest, SchreibgeschuetzteDatenbankMeldetDenFehler) {
    std::string m;
    ASSERT_EQ(Export("Gebuehren", false, &m), 1) << m;
    const std::string nur = dir_.File("nur.db");
    // The export goes to a copy, so the write protection does not touch the first database file.
    test::WriteFile(nur, test::ReadFile(db_));
    db_ = nur;
    ASSERT_EQ(::chmod(nur.c_str(), 0444), 0);
    // The permission bits do not stop root, so the export would succeed and the test would prove
    // nothing.
    if (::access(nur.c_str(), W_OK) == 0)
        GTEST_SKIP() << "root schreibt auch in schreibgeschuetzte Dateien";
    EXPECT_EQ(Export("Neu", false, &m), 0);
    EXPECT_NE(m.find("performing"), std::string::npos) << m;
}

} // namespace
} // namespace kalvoran
