/*
 * Sets a filter to whole calendar months, from the first day at 00:00 to the last at 23:59.
 */
#include "evaluation/FilterPeriod.h"

namespace kalvoran {

void SetFilterPeriod(FilterState& z, FilterPeriod p, int year, int month) {
    int vonMonat = month, bisMonat = month;
    if (p == FilterPeriod::LastMonth) {
        // January goes back to December of the year before. The year must change before
        // DaysInMonth uses it.
        vonMonat = bisMonat = month == 1 ? 12 : month - 1;
        year = month == 1 ? year - 1 : year;
    } else if (p == FilterPeriod::ThisYear) {
        vonMonat = 1;
        bisMonat = 12;
    }
    z.vonJahr = z.bisJahr = year;
    z.vonMonat = vonMonat;
    z.bisMonat = bisMonat;
    z.vonTag = 1;
    z.bisTag = DaysInMonth(year, bisMonat);
    z.vonStunde = 0;
    z.vonMinute = 0;
    z.bisStunde = 23;
    z.bisMinute = 59;
}

} // namespace kalvoran
