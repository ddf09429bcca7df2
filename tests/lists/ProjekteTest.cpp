/*
 * Checks how a project list gets from record bytes on disk to entries and display texts, and back
 * to a file. ProjekteTest takes a fresh directory, a message box recorder and the saving of the
 * global settings from ListenTest. Most tests write a file from PrjHeader and PrjSatz, load it
 * into a Projektliste and look at the entries, the result code and the recorded boxes. Writing is
 * checked the other way round, by comparing the produced bytes with the same two helpers.
 */
#include "lists/Projekte.h"

#include <gtest/gtest.h>

#include "base/AtomicFile.h"
#include "lists/ListenDatei.h"
#include "lists/ListsFixture.h"

namespace kalvoran {
namespace {

using test::PrjHeader;
using test::PrjSatz;
using test::ReadFile;
using test::WriteFile;

class ProjekteTest : public ::testing::Test, protected test::ListenTest {
protected:
    std::string Pfad() { return dir.File("P.PRJ"); }
    // Appends an entry without going through ProjektUebernehmen, so it has to mark the entry valid
    // itself.
    static ProjektEintrag* Neu(Projektliste& l, std::uint16_t nummer, const char* bezeichnung) {
        ProjektEintrag* e = l.ProjektAnhaengen();
        e->Satz.Projektnummer = nummer;
        SetField(e->Satz.Bezeichnung, bezeichnung);
        e->Gueltig = 1;
        return e;
    }
};

TEST_F(ProjekteTest, ProjektNameGivesTheFirstNameTheNumberOrNothing) {
    Projektliste l;
    Neu(l, 12, "Umbau");
    Neu(l, 12, "Zweites");
    Neu(l, 999, "Letztes");
    EXPECT_EQ(l.ProjektName(12), "Umbau");
    EXPECT_EQ(l.ProjektName(999), "Letztes");
    // An unknown number up to 999 is padded with blanks to three places, so 7 becomes two blanks
    // and a 7; from 1000 on the answer is empty.
    EXPECT_EQ(l.ProjektName(7), "  7");
    EXPECT_EQ(l.ProjektName(0), "  0");
    EXPECT_EQ(l.ProjektName(1000), "");
    EXPECT_EQ(l.ProjektName(0xFFFF), "");
}

TEST_F(ProjekteTest, LoadsRecordsUpToAHundred) {
    // 513 is 0x0201, so exchanged bytes would read as 258. The trailing 'p' must come back too,
    // because the file is compared byte for byte below.
    std::string bytes = PrjHeader() + PrjSatz(513, "Umbau Halle", "Zeile 1\r\nZeile 2", 'p');
    for (int i = 1; i < 120; ++i)
        bytes += PrjSatz(static_cast<std::uint16_t>(i), "P" + std::to_string(i), "");
    WriteFile(Pfad(), bytes);
    Projektliste l;
    ASSERT_EQ(l.ProjekteLaden(Pfad()), 1);
    // The file holds 120 records, the first one and P1 to P119; loading stops at 100, which makes
    // P99 the last.
    ASSERT_EQ(l.count(), 100);
    const ProjektEintrag* e = l.Erster();
    EXPECT_EQ(e->Satz.Projektnummer, 513);
    EXPECT_STREQ(e->Satz.Bezeichnung, "Umbau Halle");
    EXPECT_STREQ(e->Satz.Kommentar, "Zeile 1\r\nZeile 2");
    EXPECT_EQ(e->Gueltig, 1u);
    EXPECT_STREQ(l.Letzter()->Satz.Bezeichnung, "P99");
    // Written back, the first hundred records come out byte for byte.
    EXPECT_EQ(PrjDateiBytes(l), bytes.substr(0, 16 + 100 * 144));
}

TEST_F(ProjekteTest, ShortRecordsSignaturesAndMissingFiles) {
    struct Case {
        const char* was;
        std::string bytes;
        int result;
        int anzahl;
    } faelle[] = {
        {"truncated last", PrjHeader() + PrjSatz(1, "a", "") + PrjSatz(2, "b", "").substr(0, 143), 1, 1},
        {"signature only", PrjHeader(), 1, 0},
        {"unterminated texts", PrjHeader() + std::string(2, '\1') + std::string(142, 'x'), 1, 1},
        {"empty file", "", 0, 0},
        {"wrong signature", "[Projecte.V1.00]" + PrjSatz(1, "a", ""), 0, 0},
    };
    // A record counts only with all its 144 bytes: the one cut to 143 is dropped, and the complete
    // one before it stays.
    for (const Case& f : faelle) {
        WriteFile(Pfad(), f.bytes);
        Projektliste l;
        EXPECT_EQ(l.ProjekteLaden(Pfad()), f.result) << f.was;
        EXPECT_EQ(l.count(), f.anzahl) << f.was;
    }
    // A wrong signature or an empty file is told by the result 0 alone; a box appears only for the
    // file that is not there.
    EXPECT_TRUE(boxen.Boxes().empty());
    Projektliste l;
    EXPECT_EQ(l.ProjekteLaden(dir.File("fehlt.PRJ")), 0);
    ASSERT_EQ(boxen.Boxes().size(), 1u);
    EXPECT_EQ(TextDerBox(0), "Fehler bein\xF6"
                             "ffnen des Files " +
                                 dir.File("fehlt.PRJ"));
}

TEST_F(ProjekteTest, UnterminatedTextsAreCutAtTheirLimits) {
    // Two number bytes and 142 text bytes fill one record of 144 without a single zero byte.
    WriteFile(Pfad(), PrjHeader() + std::string(2, '\1') + std::string(142, 'x'));
    Projektliste l;
    ASSERT_EQ(l.ProjekteLaden(Pfad()), 1);
    // The last byte of each field is given up for the terminator: 13 bytes leave 12 characters,
    // 128 leave 127.
    EXPECT_EQ(std::string(l.Erster()->Satz.Bezeichnung), std::string(12, 'x'));
    EXPECT_EQ(std::string(l.Erster()->Satz.Kommentar), std::string(127, 'x'));
}

TEST_F(ProjekteTest, ConstructionFallsBackToTheDefaultProject) {
    Projektliste liste;
    // The three names stand for no file, a missing file and a wrong signature. The same list
    // serves all passes, so a count of 1 also shows that the earlier content is replaced.
    for (const std::string& datei : {std::string(), dir.File("fehlt.PRJ"), Pfad()}) {
        WriteFile(Pfad(), "[Falsche Signat]");
        Settings().ProjectFile = datei;
        ProjekteErzeugen(liste);
        ASSERT_EQ(liste.count(), 1) << datei;
        EXPECT_STREQ(liste.Erster()->Satz.Bezeichnung, "[Neu]");
        EXPECT_EQ(liste.Erster()->Gueltig, 1u);
    }
    EXPECT_TRUE(boxen.Boxes().empty());
    // The settings still name this file from the last pass of the loop.
    WriteFile(Pfad(), PrjHeader());
    ProjekteErzeugen(liste);
    EXPECT_EQ(liste.count(), 0); // a file without projects is a list without projects
    WriteFile(Pfad(), PrjHeader() + PrjSatz(4, "Vier", ""));
    ProjekteErzeugen(liste);
    EXPECT_EQ(liste.ProjektName(4), "Vier");
}

TEST_F(ProjekteTest, TheFormDecidesValidity) {
    struct Case {
        const char* nummer;
        const char* bezeichnung;
        bool gueltig;
        std::uint16_t nr;
    } faelle[] = {
        {"12", "Umbau", true, 12}, {"12", "", false, 12}, {"12", "[Neu]", false, 12},
        {"abc", "X", true, 0},     {"12a", "X", true, 0}, {" 999 ", "[neu]", true, 999},
    };
    // The name alone decides validity, and "[Neu]" is compared with its case. A number with other
    // characters in it becomes 0 as a whole, so "12a" does not give 12, while blanks around it do
    // no harm.
    for (const Case& f : faelle) {
        ProjektEintrag e;
        EXPECT_EQ(ProjektUebernehmen(e, {f.nummer, f.bezeichnung, "K"}), f.gueltig) << f.bezeichnung;
        EXPECT_EQ(e.Satz.Projektnummer, f.nr) << f.nummer;
        EXPECT_STREQ(e.Satz.Kommentar, "K");
    }
    ProjektEintrag e;
    e.Satz.Projektnummer = 7;
    EXPECT_EQ(ProjektTabText(e), "[Neu]");
    SetField(e.Satz.Bezeichnung, "Bau");
    EXPECT_EQ(ProjektTabText(e), "Bau");
    EXPECT_EQ(ProjektTabTip(e), "7,Bau");
    EXPECT_EQ(ProjektBaumText(e), "7, Bau");
}

TEST_F(ProjekteTest, AFailedWriteLeavesTheOldFile) {
    WriteFile(Pfad(), "alt");
    Projektliste l;
    Neu(l, 1, "Eins");
    {
        // The fault lasts until the end of the block, so the second write to the same path goes
        // through.
        ScopedWriteFault fehler(16);
        EXPECT_FALSE(l.ProjekteSchreiben(Pfad()));
    }
    EXPECT_EQ(ReadFile(Pfad()), "alt");
    ASSERT_TRUE(l.ProjekteSchreiben(Pfad()));
    EXPECT_EQ(ReadFile(Pfad()), PrjHeader() + PrjSatz(1, "Eins", ""));
    Projektliste leer;
    ASSERT_TRUE(leer.ProjekteSchreiben(Pfad()));
    EXPECT_EQ(ReadFile(Pfad()), PrjHeader());
}

} // namespace
} // namespace kalvoran
