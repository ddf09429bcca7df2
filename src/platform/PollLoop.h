#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "platform/EventHost.h"

namespace kalvoran::platform {

// A single-threaded poll(2) loop with monotonic one-shot timers.
class PollLoop final : public EventHost {
public:
    PollLoop();
    ~PollLoop() override;
    PollLoop(const PollLoop&) = delete;
    PollLoop& operator=(const PollLoop&) = delete;

    std::unique_ptr<TimerHost> CreateTimers(std::function<void(int id)> onExpiry) override;
    void WatchReadable(int fd, std::function<void()> onReadable) override;
    void Unwatch(int fd) override;

    // Waits at most maxWaitMs for input or a due timer and handles all that is
    // ready (every due timer, every readable descriptor once).
    void RunOnce(int maxWaitMs);
    // Runs until done() holds (checked after every round) or timeoutMs passed;
    // returns done().
    bool RunUntil(const std::function<bool()>& done, int timeoutMs);
    void RunFor(int ms);

    // Milliseconds on the loop's monotonic clock.
    static std::int64_t NowMs();

private:
    class Timers;
    struct Due {
        std::int64_t at;
        std::uint64_t order;
        Timers* owner;
        int id;
        bool operator<(const Due& o) const { return at != o.at ? at < o.at : order < o.order; }
    };

    void Start(Timers* owner, int id, int ms);
    void Stop(Timers* owner, int id);
    void Forget(Timers* owner);
    void FireDueTimers();

    std::set<Due> due_;
    std::map<std::pair<Timers*, int>, std::set<Due>::iterator> running_;
    std::uint64_t order_ = 0;
    std::map<int, std::shared_ptr<std::function<void()>>> watchers_;
};

} // namespace kalvoran::platform
