#pragma once

namespace kalvoran {

// One-shot timers for the core's state machines. A machine asks its host to
// start or stop a timer by id; the host calls the machine back when it
// expires. The application backs this with QTimer, the tests with virtual time
// (tests/support/VirtualTimers.h).
class TimerHost {
public:
    virtual ~TimerHost() = default;
    // (Re)starts timer `id` to expire once after `ms` milliseconds.
    virtual void StartTimer(int id, int ms) = 0;
    virtual void StopTimer(int id) = 0;
};

} // namespace kalvoran
