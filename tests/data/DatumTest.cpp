/*
 * Checks how dates become numbers and back: a sort key in seconds, a 16-bit day number and a
 * four-byte packed word. Key and day number count a month as 31 days and so a year as 372, which
 * keeps the order but not true distances. They split the centuries at different years, 70 and 50,
 * so their values must not be mixed. Packing takes the year from the clock, which a FakeClock
 * fixes here.
 */
#include <gtest/gtest.h>

#include <array>

#include "data/DatumPacken.h"
#include "data/DatumsSchluessel.h"
#include "support/FakeClock.h"

namespace kalvoran {
namespace {

TEST(DatumsSchluessel, ValueAndCenturyPivot) {
    // (98 - 70) * 32140800 + ((3 * 31 + 5) * 24 + 9) * 3600 + 5 * 60
    EXPECT_EQ(DatumsSchluessel(98, 3, 5, 9, 5), 908442300u);
    EXPECT_EQ(DatumsSchluessel(70, 0, 0, 0, 0), 0u);
    EXPECT_LT(DatumsSchluessel(99, 12, 31, 23, 59), DatumsSchluessel(0, 1, 1, 0, 0));
    // Years below 70 get 100 added: 69 lies 99 years after 1970, and the key still fits in 32
    // bits.
    EXPECT_GT(DatumsSchluessel(69, 1, 1, 0, 0), DatumsSchluessel(99, 12, 31, 23, 59)) << "69 counts as 169";
    EXPECT_LT(DatumsSchluessel(70, 1, 1, 0, 0), DatumsSchluessel(99, 1, 1, 0, 0));
    EXPECT_LT(DatumsSchluessel(98, 3, 5, 9, 5), DatumsSchluessel(98, 3, 5, 9, 6));
    EXPECT_LT(DatumsSchluessel(98, 3, 5, 23, 59), DatumsSchluessel(98, 3, 6, 0, 0));
}

TEST(Tagesnummer, PivotAtFiftyAndSixteenBits) {
    EXPECT_EQ(Tagesnummer(55, 3, 5), 55 * 372 + 3 * 31 + 5) << "55 counts as 55 here";
    EXPECT_EQ(Tagesnummer(49, 12, 31), 149 * 372 + 12 * 31 + 31) << "49 counts as 149";
    // The turn of the century leaves no gap: 37231 is followed by 37232.
    EXPECT_LT(Tagesnummer(99, 12, 31), Tagesnummer(0, 1, 1));
    EXPECT_GT(DatumsSchluessel(55, 1, 1, 0, 0), DatumsSchluessel(99, 1, 1, 0, 0)) << "but 155 in the key";
    // A year byte of 255 (the "re-initialise" mark) must wrap, not overflow.
    EXPECT_EQ(Tagesnummer(255, 12, 31), static_cast<std::uint16_t>(255 * 372 + 12 * 31 + 31));
}

TEST(UnpackDate, BitFieldsOfThePackedWord) {
    // 2026-12-24 18:30: year since 1900 = 126 in bits 0-10.
    const std::array<std::uint8_t, 4> b = {0x7E, 0x60, 0x4C, 0x7A};
    const EntpacktesDatum d = UnpackDate(b.data());
    EXPECT_EQ(d.Jahr, 26) << "the year keeps its last two digits";
    EXPECT_EQ(d.Monat, 12);
    EXPECT_EQ(d.Tag, 24);
    EXPECT_EQ(d.Stunde, 18);
    EXPECT_EQ(d.Minute, 30);
    const std::array<std::uint8_t, 4> y98 = {0x62, 0x98, 0x82, 0x04}; // 98-03-05 04:01
    const EntpacktesDatum e = UnpackDate(y98.data());
    EXPECT_EQ(e.Jahr, 98);
    EXPECT_EQ(e.Monat, 3);
    EXPECT_EQ(e.Tag, 5);
    EXPECT_EQ(e.Stunde, 4);
    EXPECT_EQ(e.Minute, 1);
}

TEST(DatumPacken, YearFromTodayOrTheYearBefore) {
    test::FakeClock clock({2026, 3, 15, 10, 0, 0, 0});
    struct Case {
        std::uint8_t monat;
        std::uint8_t jahr;
    } cases[] = {{12, 25}, {4, 25}, {3, 26}, {2, 26}, {1, 26}};
    for (const Case& c : cases) {
        // Month, day, hour and minute go in, and packing overwrites them in place. Day 24 of March
        // lies after today's 15th yet stays in 2026, as just the months are compared.
        std::array<std::uint8_t, 4> b = {c.monat, 24, 18, 30};
        DatumPacken(b.data());
        const EntpacktesDatum d = UnpackDate(b.data());
        EXPECT_EQ(d.Jahr, c.jahr) << int(c.monat);
        EXPECT_EQ(d.Monat, c.monat);
        EXPECT_EQ(d.Tag, 24);
        EXPECT_EQ(d.Stunde, 18);
        EXPECT_EQ(d.Minute, 30);
    }
}

TEST(DatumPacken, ExactWordAndTheTurnOfTheCentury) {
    {
        // December is the current month here, so the year stays 2026. The stored year is 26, not
        // 126 as in the hand-laid word above; unpacking gives 26 for both.
        test::FakeClock clock({2026, 12, 1, 0, 0, 0, 2});
        std::array<std::uint8_t, 4> b = {12, 24, 18, 30};
        DatumPacken(b.data());
        // 26 | 12 << 11 | 24 << 15 | 18 << 21 | 30 << 26 = 0x7A4C601A
        EXPECT_EQ(b, (std::array<std::uint8_t, 4>{0x1A, 0x60, 0x4C, 0x7A}));
    }
    {
        test::FakeClock clock({2000, 1, 10, 0, 0, 0, 1});
        std::array<std::uint8_t, 4> b = {12, 31, 23, 59};
        DatumPacken(b.data());
        EXPECT_EQ(UnpackDate(b.data()).Jahr, 99) << "December read in January 2000 is 1999";
    }
}

} // namespace
} // namespace kalvoran
