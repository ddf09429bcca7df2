#pragma once

#include <chrono>
#include <map>

#include "base/Timers.h"

namespace kalvoran::pbxsim {

// Wall-time one-shot timers for the simulator's event loop.
class RealTimers final : public TimerHost {
public:
    using ClockType = std::chrono::steady_clock;

    void StartTimer(int id, int ms) override { due_[id] = ClockType::now() + std::chrono::milliseconds(ms); }
    void StopTimer(int id) override { due_.erase(id); }

    // Milliseconds until the next timer is due (0 when one is overdue), or
    // `idleMs` when none runs.
    int MillisToNext(int idleMs) const;
    // Removes one due timer and returns its id, or 0 when none is due.
    int TakeDue();

private:
    std::map<int, ClockType::time_point> due_;
};

} // namespace kalvoran::pbxsim
