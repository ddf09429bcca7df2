#pragma once

#include <cstdint>

namespace kalvoran {

struct LocalDateTime {
    int year = 1970; // four digits
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 4; // 0 = Sunday
};

// Wall-clock time as the user's calendar shows it. Injected so that "today" in
// file names, the date rules of old files and the status-bar clock can be
// tested at any date.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
};

// The clock the program uses; the system clock unless a test installed another.
const Clock& CurrentClock();

// Installs a clock for tests (nullptr restores the system clock).
void SetCurrentClock(const Clock* clock);

} // namespace kalvoran
