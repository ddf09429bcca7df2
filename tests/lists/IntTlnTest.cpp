/*
 * Checks the list of internal subscribers, from its binary file to the fields of its dialog. A
 * file is a header followed by fixed records, and the number 255 marks both the end of reading and
 * an entry never filled in, so such entries must not be written. Entries are changed through
 * pointers into the list, and the dialog fields pass a check that accepts them or says why not.
 * Loading also reports through its path argument, which is cleared when the file cannot be opened
 * but kept when only its content is wrong.
 */
#include "lists/IntTln.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "base/AtomicFile.h"
#include "lists/ListsFixture.h"

namespace kalvoran {
namespace {

using test::ReadFile;
using test::TlnHeader;
using test::TlnSatz;
using test::WriteFile;

class IntTlnTest : public ::testing::Test, protected test::ListenTest {
protected:
    std::string Pfad(const std::string& name = "A.TLN") { return dir.File(name); }

    // Fills a list from the given fields, every entry accepted.
    IntTlnEintrag* Neu(IntTlnListe& l, std::uint8_t tln, const char* name) {
        IntTlnEintrag* e = l.TlnAnhaengen();
        e->Tln = tln;
        SetField(e->Name, name);
        e->Gueltig = 1;
        return e;
    }
};

TEST_F(IntTlnTest, LoadsRecordsFieldByField) {
    // All 13 bytes of the field are used, so the loader has to end the text itself: 12 characters
    // remain. The department is likewise cut from 25 to 24.
    const std::string name13 = "ABCDEFGHIJKLM"; // no terminator inside its field
    WriteFile(Pfad(), TlnHeader() + TlnSatz(0x21, 0x0102, 3, "M\xFCller", "Vertrieb", "Innen", "Export") +
                          TlnSatz(0x05, 121, 0, name13, std::string(25, 'x')));
    IntTlnListe l;
    // Loading may clear the path it is given, so it needs a variable of its own.
    std::string pfad = Pfad();
    ASSERT_TRUE(l.TlnLaden(pfad));
    ASSERT_EQ(l.count(), 2);
    const IntTlnEintrag* a = l.Erster();
    EXPECT_EQ(a->Gueltig, 1u);
    // The two bytes differ, so a swapped order would show as 0x0201.
    EXPECT_EQ(a->Verrechnungsfaktor, 0x0102);
    EXPECT_EQ(a->Tln, 0x21);
    EXPECT_EQ(a->Gruppe, 3);
    EXPECT_STREQ(a->Name, "M\xFCller");
    EXPECT_STREQ(a->Abteilung, "Vertrieb");
    EXPECT_STREQ(a->Unterabteilung, "Innen");
    EXPECT_STREQ(a->Sachgebiet, "Export");
    const IntTlnEintrag* b = IntTlnListe::Naechster(a);
    EXPECT_STREQ(b->Name, "ABCDEFGHIJKL");
    EXPECT_EQ(std::string(b->Abteilung), std::string(24, 'x'));
    EXPECT_TRUE(boxen.Boxes().empty());
}

// A correct header is enough for success, even with no record behind it. A record cut at 91 bytes
// is dropped whole, and the one behind a 255 record is not read although it is complete.
TEST_F(IntTlnTest, ReadingEndsAtTln255ATruncatedRecordOrTheFileEnd) {
    struct Case {
        const char* was;
        std::string bytes;
        bool ok;
        int anzahl;
    } faelle[] = {
        {"third record 255",
         TlnHeader() + TlnSatz(1, 1, 0, "a") + TlnSatz(2, 1, 0, "b") + TlnSatz(255, 1, 0, "c") +
             TlnSatz(3, 1, 0, "d"),
         true, 2},
        {"truncated last", TlnHeader() + TlnSatz(1, 1, 0, "a") + TlnSatz(2, 1, 0, "b").substr(0, 91), true,
         1},
        {"header only", TlnHeader(), true, 0},
        {"empty file", "", false, 0},
        {"short header", TlnHeader().substr(0, 10), false, 0},
        {"wrong header", std::string("InterneTln V1.0\0", 16) + TlnSatz(1, 1, 0, "a"), false, 0},
    };
    for (const Case& f : faelle) {
        WriteFile(Pfad(), f.bytes);
        IntTlnListe l;
        std::string pfad = Pfad();
        EXPECT_EQ(l.TlnLaden(pfad), f.ok) << f.was;
        EXPECT_EQ(l.count(), f.anzahl) << f.was;
        // The name stays even when loading fails, unlike with a file that cannot be opened.
        EXPECT_EQ(pfad, Pfad()) << f.was;
    }
    EXPECT_TRUE(boxen.Boxes().empty()); // none of these says a word
}

TEST_F(IntTlnTest, MissingFileDirectoryOrPipeClearsTheNameWithMessage) {
    std::filesystem::create_directory(Pfad("Ordner.TLN"));
    // Opening a pipe for reading waits for a writer, and none ever comes here.
    ASSERT_EQ(mkfifo(Pfad("Rohr.TLN").c_str(), 0600), 0); // reading it would block for ever
    for (const std::string& name : {Pfad("fehlt.TLN"), Pfad("Ordner.TLN"), Pfad("Rohr.TLN")}) {
        IntTlnListe l;
        std::string pfad = name;
        EXPECT_FALSE(l.TlnLaden(pfad));
        // The empty name tells the caller to forget the file.
        EXPECT_EQ(pfad, "");
    }
    ASSERT_EQ(boxen.Boxes().size(), 3u);
    EXPECT_EQ(TextDerBox(0), "Teilnehmerdatenfile nicht gefunden, lesen der Daten abgebrochen");
    EXPECT_EQ(boxen.Boxes()[0].title, "Fehler");
}

TEST_F(IntTlnTest, WritesHeaderAndEveryFilledEntryAndReadsThemBack) {
    IntTlnListe l;
    IntTlnEintrag* a = Neu(l, 0x21, "Meier");
    // 300 does not fit in one byte, so both bytes of the field are needed.
    a->Verrechnungsfaktor = 300;
    a->Gruppe = 2;
    SetField(a->Sachgebiet, "Technik");
    l.TlnAnhaengen(); // never filled in: a 255 record would end the file here
    IntTlnEintrag* abgelehnt = l.TlnAnhaengen();
    // Gueltig is still 0 here. What decides about writing is the number, not that flag.
    abgelehnt->Tln = 0x23; // filled, then refused: written as it is
    SetField(abgelehnt->Name, "Zweiter");
    Neu(l, 0x2A, "Hinten");
    l.TlnAnhaengen();
    ASSERT_TRUE(l.TlnSchreiben(Pfad()));
    const std::string bytes = ReadFile(Pfad());
    // Five entries give three records; the two with 255 leave no gap.
    EXPECT_EQ(bytes, TlnHeader() + TlnSatz(0x21, 300, 2, "Meier", "", "", "Technik") +
                         TlnSatz(0x23, 0, 0, "Zweiter") + TlnSatz(0x2A, 0, 0, "Hinten"));

    IntTlnListe wieder;
    std::string pfad = Pfad();
    ASSERT_TRUE(wieder.TlnLaden(pfad));
    EXPECT_EQ(wieder.count(), 3);
    // The list read back must give the same bytes, which covers each field without naming it.
    EXPECT_EQ(TlnDateiBytes(wieder), bytes);
}

// Unfilled entries stand at the front, in the middle and at the end, so each way of unlinking is
// used.
TEST_F(IntTlnTest, OnlyEntriesNeverFilledInAreRemoved) {
    IntTlnListe l;
    l.TlnAnhaengen();
    Neu(l, 0x21, "Meier");
    l.TlnAnhaengen();
    IntTlnEintrag* abgelehnt = l.TlnAnhaengen();
    abgelehnt->Tln = 0x22;
    l.TlnAnhaengen();
    RemoveNeverFilled(l);
    ASSERT_EQ(l.count(), 2);
    EXPECT_STREQ(l.Erster()->Name, "Meier");
    // The same address as before: removing others must not move an entry, since callers hold
    // pointers to it.
    EXPECT_EQ(l.Letzter(), abgelehnt);
}

TEST_F(IntTlnTest, AFailedWriteLeavesTheOldFile) {
    WriteFile(Pfad(), "alt");
    IntTlnListe l;
    Neu(l, 0x21, "Meier");
    {
        // The fault ends with this block, so the second write below fails only because its folder
        // is missing.
        ScopedWriteFault fehler(20);
        EXPECT_FALSE(l.TlnSchreiben(Pfad()));
    }
    // A write that breaks off must not touch the target, so the old content is still complete.
    EXPECT_EQ(ReadFile(Pfad()), "alt");
    EXPECT_FALSE(l.TlnSchreiben(dir.File("fehlt/A.TLN")));
    ASSERT_EQ(boxen.Boxes().size(), 2u);
    EXPECT_EQ(TextDerBox(0), "Fehler beim Schreiben des Files " + Pfad());
    EXPECT_EQ(TextDerBox(1), "Fehler bein Erzeugen des Files " + dir.File("fehlt/A.TLN"));
}

// The format serves only when no entry is found, and then the number itself is shown: 0x07 with
// "%2X" gives " 7", padded to two places.
TEST_F(IntTlnTest, LookUpsTakeTheFirstEntryWithTheNumber) {
    IntTlnListe l;
    IntTlnEintrag* a = Neu(l, 0x21, "Meier");
    SetField(a->Abteilung, "Einkauf");
    SetField(a->Unterabteilung, "Lager");
    SetField(a->Sachgebiet, "Holz");
    Neu(l, 0x22, "Schmidt");
    Neu(l, 0x21, "Zweiter");
    EXPECT_EQ(l.TlnSuchen(0x21), a);
    EXPECT_EQ(l.TlnSuchen(0x30), nullptr);
    EXPECT_EQ(l.TlnBezeichnung("%2X", 0x21), "Meier");
    EXPECT_EQ(l.TlnBezeichnung("%2X", 0x07), " 7");
    EXPECT_EQ(l.TlnBezeichnung("Tln %2X", 0x30), "Tln 30");
    EXPECT_EQ(l.TlnAbteilung(0x21), "Einkauf");
    EXPECT_EQ(l.TlnUnterabteilung(0x21), "Lager");
    EXPECT_EQ(l.TlnSachgebiet(0x21), "Holz");
    EXPECT_EQ(l.TlnAbteilung(0x30), "");
    EXPECT_EQ(l.TlnPosition(0x22), 1);
    // Positions count from 0, so "not found" needs a value outside the list, here 65535.
    EXPECT_EQ(l.TlnPosition(0x30), 65535);
}

// Bad input in the number or the factor is replaced, not refused. A factor outside 1 to 9999, or
// one that is no number, becomes the 121 passed in.
TEST_F(IntTlnTest, TakingTheFieldsIntoAnEntry) {
    struct Case {
        const char* nummer;
        const char* faktor;
        int gruppe;
        std::uint8_t tln;
        std::uint16_t factor;
        std::uint8_t groupAfter;
    } faelle[] = {
        {"7", "250", 3, 0x07, 250, 1},    // below 10: the group buttons are not read
        {"21", "250", 3, 0x21, 250, 3},   //
        {"", "1", 4, 0x00, 1, 1},         // an empty number gives 0
        {"21", "0", 0, 0x21, 121, 0},     // factor 0 takes PTTFaktor
        {"21", "10000", 2, 0x21, 121, 2}, //
        {"21", "9999", 2, 0x21, 9999, 2}, //
        {"10", "x1", 2, 0x10, 121, 2},    // no number: 0
        {"2A", "1", 2, 0x2A, 1, 2},       // hex digits, as "%2X" shows them
        {"aa", "1", 2, 0xAA, 1, 2},       //
        {" 7x", "1", 2, 0x07, 1, 1},      // the number ends at the first other character
        {"FF", "1", 2, 0x00, 1, 1},       // 255 would mean "no number": as an empty field
    };
    for (const Case& f : faelle) {
        IntTlnListe l;
        IntTlnEintrag* e = l.TlnAnhaengen();
        // A group set beforehand shows whether the field was used: for "7" it stays 1, though 3
        // was chosen.
        e->Gruppe = 1;
        // The name is trimmed, and the 30 characters at the end are cut to 24.
        TlnFields fields{f.nummer, f.faktor, "  Meier ", f.gruppe, "Abt", "Uabt", std::string(30, 's')};
        ASSERT_EQ(TlnUebernehmen(l, *e, fields, false, 121), TlnCheck::Accepted) << f.nummer;
        EXPECT_EQ(e->Gueltig, 1u);
        EXPECT_EQ(e->Tln, f.tln) << f.nummer;
        EXPECT_EQ(e->Verrechnungsfaktor, f.factor) << f.faktor;
        EXPECT_EQ(e->Gruppe, f.groupAfter) << f.nummer;
        EXPECT_STREQ(e->Name, "Meier");
        EXPECT_STREQ(e->Abteilung, "Abt");
        EXPECT_EQ(std::string(e->Sachgebiet), std::string(24, 's'));
    }
    EXPECT_TRUE(boxen.Boxes().empty());
}

// What the dialog shows comes back unchanged when it takes the fields.
TEST_F(IntTlnTest, TheShownNumberIsReadBackUnchanged) {
    // The values cover a single digit, plain decimal digits and hex letters. Reading "21" as
    // decimal would give 0x15.
    for (std::uint8_t tln : {0x07, 0x21, 0x2A, 0xAA, 0x99}) {
        IntTlnListe l;
        IntTlnEintrag* e = Neu(l, tln, "Meier");
        const TlnFields fields = TlnFieldsOf(*e);
        // The entry is in the list with this same number, so the check for duplicates must pass
        // over the entry itself.
        ASSERT_EQ(TlnUebernehmen(l, *e, fields, false, 121), TlnCheck::Accepted);
        EXPECT_EQ(e->Tln, tln) << fields.Nummer;
    }
}

// The flag chooses the second line of the message: false asks for a correction, true says that the
// entry was deleted. The result is the same either way.
TEST_F(IntTlnTest, RejectedEntriesSayWhyInTheRightWording) {
    IntTlnListe l;
    Neu(l, 0x21, "Meier");
    IntTlnEintrag* e = l.TlnAnhaengen();
    TlnFields leer;
    EXPECT_EQ(TlnUebernehmen(l, *e, leer, true, 121), TlnCheck::Leer); // never filled in: silent
    EXPECT_TRUE(boxen.Boxes().empty());

    // 21 belongs to Meier, and a number already taken is refused although the name is filled in.
    TlnFields doppelt{"21", "100", "Schulz", 0, "", "", ""};
    EXPECT_EQ(TlnUebernehmen(l, *e, doppelt, false, 121), TlnCheck::NummerDoppelt);
    EXPECT_EQ(e->Gueltig, 0u);
    EXPECT_EQ(TlnUebernehmen(l, *e, doppelt, true, 121), TlnCheck::NummerDoppelt);
    // The number is free here, so only the name of blanks is at fault.
    TlnFields ohneName{"22", "100", "   ", 0, "", "", ""};
    EXPECT_EQ(TlnUebernehmen(l, *e, ohneName, false, 121), TlnCheck::OhneName);
    EXPECT_EQ(TlnUebernehmen(l, *e, ohneName, true, 121), TlnCheck::OhneName);
    ASSERT_EQ(boxen.Boxes().size(), 4u);
    EXPECT_EQ(TextDerBox(0), "Teilnehmernummer bereits vorhanden\nBitte korrigieren Sie den Eintrag");
    EXPECT_EQ(TextDerBox(1), "Teilnehmernummer bereits vorhanden\nEintrag gel\xF6scht");
    EXPECT_EQ(TextDerBox(2), "Teilnehmername fehlt\nBitte korrigieren Sie den Eintrag");
    EXPECT_EQ(TextDerBox(3), "Teilnehmername fehlt\nEintrag gel\xF6scht");
    EXPECT_EQ(boxen.Boxes()[0].title, "Info");
    // The mask leaves just the icon bits, so button flags do not disturb the comparison.
    EXPECT_EQ(boxen.Boxes()[0].flags & MB_ICONMASK, MB_ICONINFORMATION);
}

TEST_F(IntTlnTest, ConstructionHoldsOneNewEntryWhenNothingWasLoaded) {
    IntTlnListe liste;
    Settings().IntTlnFile = Pfad("fehlt.TLN");
    // A failed load also clears the name in the settings. The one entry left is unfilled, with 255
    // and Gueltig 0.
    IntTlnErzeugen(liste);
    EXPECT_EQ(Settings().IntTlnFile, "");
    ASSERT_EQ(liste.count(), 1);
    EXPECT_EQ(liste.Erster()->Tln, 255);
    EXPECT_EQ(liste.Erster()->Gueltig, 0u);

    WriteFile(Pfad(), TlnHeader() + TlnSatz(0x21, 1, 0, "Meier"));
    Settings().IntTlnFile = Pfad();
    // The list still holds the unfilled entry from the first call. It must be replaced, or the
    // count would be 2 and Meier would not stand at position 0.
    IntTlnErzeugen(liste);
    EXPECT_EQ(liste.count(), 1);
    EXPECT_EQ(liste.TlnBezeichnung("%2X", 0x21), "Meier");
    EXPECT_EQ(liste.TlnPosition(0x21), 0);
    IntTlnLoeschen(liste);
    EXPECT_EQ(liste.TlnSuchen(0x21), nullptr); // freed: the empty list a fresh program starts with
}

} // namespace
} // namespace kalvoran
