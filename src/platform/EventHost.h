#pragma once

#include <functional>
#include <memory>

#include "base/Timers.h"

namespace kalvoran::platform {

// The event loop the links run on: one-shot timers and readiness of file
// descriptors, both called back on the loop's (the user-interface) thread.
// PollLoop implements it for the command line, the simulator and the tests; the
// application implements it with QTimer and QSocketNotifier.
class EventHost {
public:
    virtual ~EventHost() = default;

    // A set of timers with ids of its own; expiries are called back with the
    // id. A timer stopped before it fires is never called back.
    virtual std::unique_ptr<TimerHost> CreateTimers(std::function<void(int id)> onExpiry) = 0;

    // Calls onReadable whenever fd has input, a hang-up or an error to report,
    // until Unwatch(fd). onReadable may call Unwatch and WatchReadable.
    virtual void WatchReadable(int fd, std::function<void()> onReadable) = 0;
    virtual void Unwatch(int fd) = 0;
};

} // namespace kalvoran::platform
