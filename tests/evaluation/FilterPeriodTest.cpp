/*
 * Runs SetFilterPeriod over a table of periods and current months and checks the first and last
 * day it puts into the filter state. The cases pick out the places where month arithmetic can go
 * wrong: January stepping back to December of the year before, and February with 28 or 29 days.
 */
#include "evaluation/FilterPeriod.h"

#include <gtest/gtest.h>

namespace kalvoran {
namespace {

TEST(FilterPeriods, WholeMonthsAndYearsAroundToday) {
    struct Case {
        FilterPeriod p;
        int year, month;
        int vonJahr, vonMonat, bisJahr, bisMonat, bisTag;
    } const cases[] = {
        {FilterPeriod::LastMonth, 2027, 1, 2026, 12, 2026, 12, 31}, // over the year's end
        {FilterPeriod::LastMonth, 2028, 3, 2028, 2, 2028, 2, 29},   // a leap February
        {FilterPeriod::LastMonth, 2027, 3, 2027, 2, 2027, 2, 28},
        {FilterPeriod::ThisMonth, 2026, 4, 2026, 4, 2026, 4, 30},
        {FilterPeriod::ThisYear, 2026, 7, 2026, 1, 2026, 12, 31},
    };
    for (const Case& c : cases) {
        FilterState z;
        // Values left from an earlier filter: hours and minutes must be overwritten to give 0:00
        // and 23:59, while minBetrag must survive.
        z.vonStunde = 8;
        z.bisMinute = 3;
        z.minBetrag = 77;
        SetFilterPeriod(z, c.p, c.year, c.month);
        EXPECT_EQ(z.vonJahr, c.vonJahr) << c.year << "-" << c.month;
        EXPECT_EQ(z.vonMonat, c.vonMonat) << c.year << "-" << c.month;
        EXPECT_EQ(z.vonTag, 1);
        EXPECT_EQ(z.bisJahr, c.bisJahr) << c.year << "-" << c.month;
        EXPECT_EQ(z.bisMonat, c.bisMonat) << c.year << "-" << c.month;
        EXPECT_EQ(z.bisTag, c.bisTag) << c.year << "-" << c.month;
        EXPECT_EQ(z.vonStunde * 60 + z.vonMinute, 0);
        EXPECT_EQ(z.bisStunde * 60 + z.bisMinute, 23 * 60 + 59);
        EXPECT_EQ(z.minBetrag, 77u) << "the minimum is not the period's";
    }
}

} // namespace
} // namespace kalvoran
