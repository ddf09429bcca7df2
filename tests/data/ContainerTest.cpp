/*
 * Pins the state of the charge and call containers and the order in which calls are sorted. Each
 * container holds a fixed array of records and a parallel array of references that point into it,
 * so the init functions have to be able to restore those pointers. Sorting works on the first
 * Anzahl records only and compares their date and time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/AnrDaten.h"
#include "data/GebDaten.h"

namespace kalvoran {
namespace {

// Builds a call whose Dauer carries a marker. The marker is no part of the sort key, so it shows
// afterwards where the record went.
AnrSatz Call(std::uint8_t jahr, std::uint8_t monat, std::uint8_t tag, std::uint8_t stunde,
             std::uint8_t minute, std::uint16_t marke) {
    AnrSatz s;
    s.Jahr = jahr;
    s.Monat = monat;
    s.Tag = tag;
    s.Stunde = stunde;
    s.Minute = minute;
    s.Dauer = marke;
    return s;
}

TEST(GebDaten, NewContainerStateAndReferences) {
    auto d = std::make_unique<GebDaten>();
    EXPECT_EQ(d->VonStunde, 0);
    EXPECT_EQ(d->BisStunde, 23);
    EXPECT_EQ(d->VonMinute, 0);
    EXPECT_EQ(d->BisMinute, 59);
    EXPECT_EQ(d->MinBetragDlg, 0u);
    EXPECT_EQ(d->MinBetrag, 0u);
    EXPECT_EQ(d->Anzahl, 0);
    EXPECT_EQ(d->Satz.size(), 2000u);
    EXPECT_EQ(d->Bezug[1999].Satz, &d->Satz[1999]);
    EXPECT_EQ(d->Bezug[0].Wort, 0xFFFF);
}

TEST(GebDaten, BezugInitRepairsEveryReference) {
    auto d = std::make_unique<GebDaten>();
    d->Bezug[0].Satz = &d->Satz[5];
    d->Bezug[0].Wort = 3;
    d->Bezug[1999].Satz = nullptr;
    // A wrong pointer and a null one are both set back to the record of the same index, and Wort
    // returns to 0xFFFF.
    GebBezugInit(*d);
    EXPECT_EQ(d->Bezug[0].Satz, &d->Satz[0]);
    EXPECT_EQ(d->Bezug[0].Wort, 0xFFFF);
    EXPECT_EQ(d->Bezug[1999].Satz, &d->Satz[1999]);
}

TEST(GebDaten, LeerenRestoresTheNewState) {
    auto d = std::make_unique<GebDaten>();
    d->Anzahl = 7;
    d->BisStunde = 3;
    d->Satz[0].Betrag = 99;
    d->Kennung[0] = 'G';
    d->Gruppe[4] = 2;
    d->marks.unverified = true;
    // Leeren resets the contents and the time range but leaves this mark, which speaks of the last
    // download and not of the records held now.
    d->Leeren();
    EXPECT_EQ(d->Anzahl, 0);
    EXPECT_EQ(d->BisStunde, 23);
    EXPECT_EQ(d->Satz[0].Betrag, 0u);
    EXPECT_EQ(d->Kennung[0], 0);
    EXPECT_EQ(d->Gruppe[4], 0);
    EXPECT_TRUE(d->marks.unverified) << "the last download is still not saved and read back";
}

TEST(AnrDaten, BezugInitKeepsRepetitions) {
    auto d = std::make_unique<AnrDaten>();
    EXPECT_EQ(d->Satz.size(), 150u);
    d->Bezug[3].Satz = nullptr;
    d->Bezug[3].Wiederholungen = 4;
    // Unlike GebBezugInit, which also resets Wort, this repairs only the pointer and keeps the
    // counter.
    AnrBezugInit(*d);
    EXPECT_EQ(d->Bezug[3].Satz, &d->Satz[3]);
    EXPECT_EQ(d->Bezug[3].Wiederholungen, 4);
    EXPECT_EQ(d->Bezug[149].Satz, &d->Satz[149]);
}

TEST(AnrSortieren, OldestFirstWithTheCenturyPivot) {
    auto d = std::make_unique<AnrDaten>();
    d->Satz[0] = Call(0, 1, 1, 0, 0, 1); // 2000
    d->Satz[1] = Call(99, 12, 31, 23, 59, 2);
    d->Satz[2] = Call(98, 3, 5, 9, 5, 3);
    d->Satz[3] = Call(69, 1, 1, 0, 0, 4); // 2069: last
    d->Satz[4] = Call(70, 1, 1, 0, 0, 5); // not in use: must stay put
    d->Anzahl = 4;
    // Two-digit years cannot be compared as plain numbers: 98 and 99 have to come before 0 and 69,
    // so the markers end up as 3, 2, 1, 4.
    AnrSortieren(*d);
    EXPECT_EQ(d->Satz[0].Dauer, 3);
    EXPECT_EQ(d->Satz[1].Dauer, 2);
    EXPECT_EQ(d->Satz[2].Dauer, 1);
    EXPECT_EQ(d->Satz[3].Dauer, 4);
    EXPECT_EQ(d->Satz[4].Dauer, 5);
}

TEST(AnrSortieren, EqualKeysFollowTheExchangeSort) {
    // Keys 2, 2, 1: the exchange sort swaps the 1 into front past the first 2,
    // which then lands behind the second one; a stable sort would keep 2a, 2b.
    auto d = std::make_unique<AnrDaten>();
    // The first two records have the same date and time and differ only in the marker.
    d->Satz[0] = Call(98, 1, 2, 0, 0, 0xA);
    d->Satz[1] = Call(98, 1, 2, 0, 0, 0xB);
    d->Satz[2] = Call(98, 1, 1, 0, 0, 1);
    d->Anzahl = 3;
    AnrSortieren(*d);
    EXPECT_EQ(d->Satz[0].Dauer, 1);
    EXPECT_EQ(d->Satz[1].Dauer, 0xB);
    EXPECT_EQ(d->Satz[2].Dauer, 0xA);
}

} // namespace
} // namespace kalvoran
