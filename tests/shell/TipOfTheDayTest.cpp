/*
 * Follows the tips from single lines up to the running sequence. The line and escape functions are
 * tested alone, TipListe::Build on a whole text, and TipOfTheDay as the user of such a text.
 * AusText or AusDatei must fill a TipOfTheDay first; Naechster then hands out the tips in a
 * circle, and Close drops the list and returns the zero-based number of the tip that would come
 * next.
 */
#include "shell/TipOfTheDay.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/TempDir.h"

namespace kalvoran {
namespace {

std::vector<std::string> Tips(const TipListe& l) {
    std::vector<std::string> v;
    for (ListEintrag* e = l.first(); e; e = e->next)
        v.push_back(TipListe::Tip(e)->text);
    return v;
}

TEST(TipDatei, LinesHoldTheTextBehindTheFirstComma) {
    struct Case {
        const char* zeile;
        bool hatTip;
        const char* tip;
    } faelle[] = {
        {"1,Erster Tip", true, "Erster Tip"},
        {"Tip2,mit, Komma", true, "mit, Komma"},
        {",", true, ""},
        {"; 3,Kommentar", false, ""},
        {"Nr=4,kein Tip", false, ""},
        {"ohne Komma", false, ""},
        {"", false, ""},
        {"5,a=b", true, "a=b"},
    };
    for (const Case& f : faelle) {
        // The preset shows that the line "," really writes an empty text instead of leaving the
        // string alone.
        std::string tip = "unverändert";
        EXPECT_EQ(TipAusZeile(f.zeile, &tip), f.hatTip) << f.zeile;
        if (f.hatTip) {
            EXPECT_EQ(tip, f.tip) << f.zeile;
        }
    }
}

TEST(TipDatei, EscapesBecomeLineBreaksTabsAndTheCharacterItself) {
    // A backslash at the very end has nothing to escape and stays.
    EXPECT_EQ(ReplaceTipEscapes("a\\nb\\tc\\\\d\\,e\\"), "a\nb\tc\\d,e\\");
}

TEST(TipDatei, EveryKindOfLineBreakEndsALine) {
    TipListe l;
    // Both two-character breaks count as one, and the empty line between 4 and 5 adds no tip.
    l.Build("1,a\r\n2,b\n\r3,c\r4,d\n\n5,e", 0);
    EXPECT_EQ(Tips(l), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(l.geladen);
}

TEST(TipOfTheDay, SecondTipFirstOnTwoLinesThenFirstIsNext) {
    TipOfTheDay t;
    t.AusText("; Kalvoran Tips\r\n1,Der erste Tip.\r\n2,Zweiter Tip\\nmit zweiter Zeile\r\n", 1);
    EXPECT_EQ(t.Naechster(), "Zweiter Tip\nmit zweiter Zeile");
    EXPECT_EQ(t.Close(), 0);
    EXPECT_FALSE(t.HatListe());
    // With the list gone the text shown stays.
    EXPECT_EQ(t.Naechster(), "Zweiter Tip\nmit zweiter Zeile");
}

TEST(TipOfTheDay, StartNumberBeyondTheTipsStartsAtTheFirst) {
    TipOfTheDay t;
    t.AusText("1,A\n2,B\n3,C\n", 7);
    EXPECT_EQ(t.Naechster(), "A");
    EXPECT_EQ(t.Naechster(), "B");
    EXPECT_EQ(t.Naechster(), "C");
    EXPECT_EQ(t.Naechster(), "A");
    // A, B, C and A again were shown, so B, number 1, is next.
    EXPECT_EQ(t.Close(), 1);
}

TEST(TipOfTheDay, StartNumberPicksThatTip) {
    TipOfTheDay t;
    t.AusText("1,A\n2,B\n3,C\n", 2);
    EXPECT_EQ(t.Naechster(), "C");
    EXPECT_EQ(t.Close(), 0);
}

TEST(TipOfTheDay, FileWithoutTipsShowsEmptyText) {
    TipOfTheDay t;
    // Neither line has a comma, so the list exists but is empty, and start number 3 must not
    // matter.
    t.AusText("; nur Kommentar\nkein Tip\n", 3);
    EXPECT_TRUE(t.HatListe());
    EXPECT_EQ(t.Naechster(), "");
    EXPECT_EQ(t.Close(), 0);
}

TEST(TipOfTheDay, MissingFileShowsNothing) {
    test::TempDir dir;
    TipOfTheDay t;
    EXPECT_FALSE(t.AusDatei(dir.File("Kalvoran.Tip"), 0));
    test::WriteFile(dir.File("Kalvoran.Tip"), "1,Da\n");
    EXPECT_TRUE(t.AusDatei(dir.File("Kalvoran.Tip"), 0));
    EXPECT_EQ(t.Naechster(), "Da");
}

} // namespace
} // namespace kalvoran
