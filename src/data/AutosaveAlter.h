#pragma once

#include <optional>
#include <string_view>

namespace kalvoran {

struct CalendarDay {
    int jahr = 0; // four digits (AutosaveDatum: two, see there)
    int monat = 0;
    int tag = 0;
};

// The day in the name of an automatic save ("181226.Gds", "181226-2.ANR",
// "181226 FERN.Gds"), with the year's two digits as the name has them; none
// for any other name, so that nothing else is ever taken for old data.
std::optional<CalendarDay> AutosaveDatum(std::string_view dateiname);

// Whether a file of that day lies more than `months` calendar months before
// today. The two-digit year is taken in today's century unless that lies more
// than 50 years ahead (then in the century before); a day after today is a
// date in the future, never older than anything (a clock set wrong, a file
// copied from another machine: deleting it would lose data).
bool OlderThanMonths(CalendarDay datei, CalendarDay heute, int months);

} // namespace kalvoran
