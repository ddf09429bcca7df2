#include "base/Clock.h"

#include <ctime>

namespace kalvoran {

namespace {
class SystemClockImpl final : public Clock {
public:
    LocalDateTime Now() const override {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        LocalDateTime d;
        d.year = tm.tm_year + 1900;
        d.month = tm.tm_mon + 1;
        d.day = tm.tm_mday;
        d.hour = tm.tm_hour;
        d.minute = tm.tm_min;
        d.second = tm.tm_sec;
        d.dayOfWeek = tm.tm_wday;
        return d;
    }
};

// The wall clock is the system's, one for the process; a test's fake stands
// in for it while it lives.
const SystemClockImpl g_system;
const Clock* g_current = &g_system;
} // namespace

const Clock& CurrentClock() {
    return *g_current;
}

void SetCurrentClock(const Clock* clock) {
    g_current = clock ? clock : &g_system;
}

} // namespace kalvoran
