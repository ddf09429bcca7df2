/*
 * Checks how looked-up numbers and speed-dial positions are carried over into a Telefonbuch. The
 * tests fill a book through Neu(), hand over a list of numbers with the own area code, and then
 * read the entries back in list order. Numbers are compared in normalised form, so a local number
 * and its long form meet. The returned count covers entries added or changed, not the items in the
 * list.
 */
#include <gtest/gtest.h>

#include "phonebook/TelbTransfer.h"

namespace kalvoran {
namespace {

// Gueltig is set directly, without the checks of Aendern(). kwz packs two values: 0x8000 | 100 is
// the T9 mark plus speed dial 100.
TelbEintrag* Neu(Telefonbuch& b, const char* name, const char* nummer, std::uint16_t kwz = 0) {
    TelbEintrag* e = b.EintragAnhaengen();
    TelbDatensatz& s = e->SatzAendern();
    SetField(s.Name, name);
    SetField(s.Telefonnummer, nummer);
    s.KwzWort = kwz;
    e->Gueltig = 1;
    return e;
}

TEST(T9Uebernehmen, NewNumbersBecomeMarkedEntriesKnownOnesAddNothing) {
    Telefonbuch b;
    Neu(b, "Bekannt", "0301234");
    const int neu =
        T9Uebernehmen(b, {{"Schmidt,Anna", "0305555"}, {"Doppelt", "0301234"}, {"Solo", "5678"}}, "089");
    EXPECT_EQ(neu, 2);
    const TelbEintrag* e = b.Erster()->Naechster();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(FieldText(e->Satz().Name), "Schmidt");
    EXPECT_EQ(FieldText(e->Satz().Vorname), "Anna");
    EXPECT_TRUE(e->Satz().T9());
    EXPECT_EQ(e->Gueltig, 1u);
    // The number as the look-up left it: a local number gets the area code.
    EXPECT_EQ(FieldText(e->Naechster()->Satz().Telefonnummer), "0895678");
}

TEST(T9Uebernehmen, NumbersTypedIntoTheHandsetBecomeDigits) {
    Telefonbuch b;
    Neu(b, "Bekannt", "0301234");
    EXPECT_EQ(T9Uebernehmen(b, {{"Plus", "+49 89 5555"}, {"Strich", "030-1234"}}, "089"), 1)
        << "030-1234 is the number the book already has";
    EXPECT_EQ(FieldText(b.Erster()->Naechster()->Satz().Telefonnummer), "0049895555");
}

TEST(Kurzwahl, ZielePositionsAndTakingOver) {
    Telefonbuch b;
    Neu(b, "Meier", "0891111", 0x8000 | 100);
    Neu(b, "Huber", "0892222");
    const auto ziele = SpeedDialTargets(b);
    ASSERT_EQ(ziele.size(), 2u);
    EXPECT_EQ(ziele[0].Kwz, 100);
    const std::vector<SpeedDialPosition> gelesen = {
        {100, "0891111", false}, {105, "0892222", false}, {106, "0899999", false}};
    const auto zeilen = KurzwahlZeilen(b, gelesen, "089");
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].Name, "Meier");
    EXPECT_FALSE(zeilen[0].Differs);
    EXPECT_TRUE(zeilen[1].Differs);
    EXPECT_EQ(zeilen[2].Name, "");
    // Position 5 goes with speed dial 105; it is not the row's index, which is 1.
    EXPECT_EQ(zeilen[1].Position, 5);
    // Only Huber changes: Meier already has 100, and 0899999 belongs to no entry.
    EXPECT_EQ(KurzwahlUebernehmen(b, gelesen, "089"), 1);
    EXPECT_EQ(b.Erster()->Naechster()->Satz().Kwz(), 105);
    EXPECT_TRUE(b.Erster()->Satz().T9()); // the mark stays
}

TEST(Kurzwahl, TakingOverKeepsTheT9MarkOfTheEntriesItChanges) {
    Telefonbuch b;
    Neu(b, "Meier", "0891111", 0x8000 | 100);
    Neu(b, "Huber", "0892222", 0x8000);
    // "2222" gets the area code 089 and so finds Huber's 0892222.
    EXPECT_EQ(KurzwahlUebernehmen(b, {{120, "0891111", false}, {121, "2222", false}}, "089"), 2);
    EXPECT_EQ(b.Erster()->Satz().KwzWort, 0x8000 | 120);
    EXPECT_EQ(b.Erster()->Naechster()->Satz().KwzWort, 0x8000 | 121);
}

} // namespace
} // namespace kalvoran
