#include "calllist/CallList.h"

#include <gtest/gtest.h>

#include "data/RufnummerText.h"
#include "evaluation/AuswertungSources.h"
#include "phonebook/Telefonbuch.h"
#include "settings/Grundeinst.h"
#include "support/TelbFixtures.h"

namespace kalvoran {
namespace {

AnrSatz Call(std::uint8_t tln, const std::string& nummer, std::uint8_t tag, std::uint16_t dauer = 60) {
    AnrSatz s;
    s.Tln = tln;
    s.Nummer = RufnummerPacken(nummer);
    if (nummer.empty())
        s.Nummer.fill(0xFF);
    s.Jahr = 26;
    s.Monat = 12;
    s.Tag = tag;
    s.Stunde = 8;
    s.Minute = 5;
    s.Dauer = dauer;
    s.Port = 1;
    return s;
}

class CallListTest : public ::testing::Test {
protected:
    AnrDaten d;
    Auswertung a;
    CallList l{a};
    AuswertungSources q;
    void Fill(const std::vector<AnrSatz>& v) {
        d.Leeren();
        for (const AnrSatz& s : v)
            d.Satz[d.Anzahl++] = s;
    }
    std::string Cell(std::size_t z, int s) { return CallCellText(l, d, q, z, s); }
};

TEST_F(CallListTest, ShortenedFormCountsPerNumber) {
    Fill({Call(0x21, "030111", 1), Call(0x22, "089222", 2), Call(0x21, "030111", 3), Call(0x23, "030111", 4),
          Call(0x24, "", 5), Call(0x24, "", 6)});
    l.shortened = true;
    PrepareCallList(l, d);
    ASSERT_EQ(l.zeilen, (std::vector<std::uint16_t>{1, 3, 5}));
    EXPECT_EQ(Cell(0, 5), "001");
    EXPECT_EQ(Cell(1, 5), "003");
    EXPECT_EQ(Cell(2, 5), "002"); // two calls without a number count as one number
    EXPECT_EQ(Cell(2, 4), "Rufnummer unbekannt");
    EXPECT_EQ(l.summe, 6u);
    EXPECT_EQ(CallStatusTexts(l)[2], "     Summe der Anrufe     6");
    // 0x21 had all its calls absorbed into later rows: not in the tree.
    const auto baum = BuildCallTree(l, q);
    ASSERT_EQ(baum.size(), 5u);
    EXPECT_EQ(baum[2].text, "Tln 22");
    EXPECT_EQ(baum[4].text, "Tln 24");
    // The printout follows the count column.
    CallListPrint print(l, d, q);
    EXPECT_EQ(print.Zeile(1, 80), "       Tln 23 | 04.12.26   8:05 |                   030111 |   3");
}

TEST_F(CallListTest, SelectingParticipantSwitchesShortenedOff) {
    Fill({Call(0x21, "030111", 1), Call(0xAA, "030111", 2), Call(255, "040", 3)});
    l.shortened = true;
    PrepareCallList(l, d);
    a.treeBuilt = true;
    ASSERT_EQ(l.zeilen.size(), 1u);
    a.Auswahl = 0; // the only place: 0xAA (the call of 0x21 was absorbed)
    FillCallList(l, d);
    EXPECT_FALSE(l.shortened);
    EXPECT_FALSE(l.shorteningPossible);
    ASSERT_EQ(l.zeilen.size(), 1u);
    EXPECT_EQ(Cell(0, 1), "AVA");
    EXPECT_EQ(Cell(0, 5), "001");
    EXPECT_EQ(CallStatusTexts(l)[0], "Teilnehmer: AA");
    a.Auswahl = auswahl::kAll;
    FillCallList(l, d);
    EXPECT_TRUE(l.shorteningPossible);
    EXPECT_FALSE(l.shortened);
    EXPECT_EQ(l.zeilen.size(), 2u); // Tln 255 never shows
    EXPECT_EQ(CallStatusTexts(l)[0], "Liste : Alles");
}

TEST_F(CallListTest, CellsAndSorting) {
    Fill({Call(0x21, "030111", 3, 3725), Call(0x22, "089", 1, 5), Call(0x23, "040", 2, 70)});
    PrepareCallList(l, d);
    EXPECT_EQ(Cell(0, 3), " 1.02:05");
    EXPECT_EQ(Cell(0, 2), "03.12.26    8:05");
    EXPECT_EQ(Cell(0, 1), "21");
    // The first click sorts descending, the second ascending.
    CallHeaderClick(l, d, 3);
    EXPECT_EQ(l.zeilen, (std::vector<std::uint16_t>{0, 2, 1}));
    CallHeaderClick(l, d, 3);
    EXPECT_EQ(l.zeilen, (std::vector<std::uint16_t>{1, 2, 0}));
    CallHeaderClick(l, d, 2);
    EXPECT_EQ(l.zeilen, (std::vector<std::uint16_t>{0, 2, 1}));
    CallHeaderClick(l, d, 4);
    EXPECT_EQ(l.zeilen, (std::vector<std::uint16_t>{1, 2, 0}));
}

// The number as NummerNachschlagen leaves it: the name of a known number, the
// own area code in front of a local number nobody knows, others unchanged;
// in the column, the callers' field and the printout alike.
TEST_F(CallListTest, NumbersShowAsThePhoneBooksLookUpLeavesThem) {
    const Grundeinst alteEinstellungen = Settings();
    Settings().EigeneOkz = "089";
    auto buch = std::make_unique<Telefonbuch>();
    buch->EintragAnhaengen()->DatensatzUebernehmen(test::TelbSatz("Meier", "Hans", "0891234"));
    PhoneBookSlot telefonbuch;
    telefonbuch.Replace(std::move(buch));
    SetTelefonbuchSources(q, telefonbuch);

    Fill({Call(0x21, "1234", 1), Call(0x22, "5555", 2), Call(0x23, "030111", 3)});
    PrepareCallList(l, d);
    EXPECT_EQ(Cell(0, 4), "Meier,Hans");
    EXPECT_EQ(Cell(1, 4), "0895555");
    EXPECT_EQ(Cell(2, 4), "030111");
    EXPECT_EQ(CallNumberText(d.Satz[1], q), "0895555");
    CallListPrint print(l, d, q);
    EXPECT_EQ(print.Zeile(1, 80), "       Tln 22 | 02.12.26   8:05 |                  0895555 |   1");

    Settings() = alteEinstellungen;
}

TEST_F(CallListTest, CallerLines) {
    Fill({Call(0x21, "030111", 1), Call(0xAA, "030111", 2), Call(0x22, "089", 3)});
    EXPECT_EQ(CallerLines(d, 1),
              (std::vector<std::string>{" 21 \t01.12.26\t 8:05", " AVA\t02.12.26\t 8:05"}));
}

} // namespace
} // namespace kalvoran
