/*
 * Runs timers and descriptor callbacks on one thread. Timers objects enter their deadlines in
 * due_, sorted by time, and in running_, which finds them by owner and id; both must change
 * together. RunOnce sleeps in poll until input or the earliest deadline, calls the watchers, then
 * fires due timers; RunUntil and RunFor repeat it. Callbacks may change timers and watchers while
 * it runs.
 */
#include "platform/PollLoop.h"

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <vector>

namespace kalvoran::platform {

class PollLoop::Timers final : public TimerHost {
public:
    Timers(PollLoop& loop, std::function<void(int)> onExpiry) : loop_(loop), onExpiry_(std::move(onExpiry)) {}
    // Removes its pending entries, whose owner pointer would otherwise dangle. The loop must
    // outlive its Timers.
    ~Timers() override { loop_.Forget(this); }
    void StartTimer(int id, int ms) override { loop_.Start(this, id, ms); }
    void StopTimer(int id) override { loop_.Stop(this, id); }
    void Fire(int id) {
        if (onExpiry_)
            onExpiry_(id);
    }

private:
    PollLoop& loop_;
    std::function<void(int)> onExpiry_;
};

PollLoop::PollLoop() = default;
PollLoop::~PollLoop() = default;

std::int64_t PollLoop::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<TimerHost> PollLoop::CreateTimers(std::function<void(int id)> onExpiry) {
    return std::make_unique<Timers>(*this, std::move(onExpiry));
}

void PollLoop::Start(Timers* owner, int id, int ms) {
    // Starting a running id again replaces its deadline instead of adding a second one.
    Stop(owner, id);
    // order_ keeps timers with equal deadlines distinct and firing in start order. Set iterators
    // stay valid until their element is erased, so running_ can store them.
    auto it = due_.insert(Due{NowMs() + ms, order_++, owner, id}).first;
    running_[{owner, id}] = it;
}

void PollLoop::Stop(Timers* owner, int id) {
    auto it = running_.find({owner, id});
    if (it == running_.end())
        return;
    due_.erase(it->second);
    running_.erase(it);
}

void PollLoop::Forget(Timers* owner) {
    for (auto it = running_.begin(); it != running_.end();) {
        if (it->first.first == owner) {
            due_.erase(it->second);
            it = running_.erase(it);
        } else {
            ++it;
        }
    }
}

void PollLoop::FireDueTimers() {
    // Read once, so a timer restarted by its callback with 1 ms or more waits for a later round.
    const std::int64_t now = NowMs();
    while (!due_.empty() && due_.begin()->at <= now) {
        // Copied and removed before firing, since the callback may restart this id or destroy the
        // owner.
        const Due d = *due_.begin();
        due_.erase(due_.begin());
        running_.erase({d.owner, d.id});
        d.owner->Fire(d.id);
    }
}

void PollLoop::WatchReadable(int fd, std::function<void()> onReadable) {
    watchers_[fd] = std::make_shared<std::function<void()>>(std::move(onReadable));
}

void PollLoop::Unwatch(int fd) {
    watchers_.erase(fd);
}

void PollLoop::RunOnce(int maxWaitMs) {
    int wait = maxWaitMs;
    if (!due_.empty()) {
        // With maxWaitMs 50 and a timer due in 20 ms the wait is 20; an overdue timer makes it 0.
        const std::int64_t untilDue = due_.begin()->at - NowMs();
        if (untilDue < wait)
            wait = untilDue < 0 ? 0 : static_cast<int>(untilDue);
    }
    std::vector<pollfd> fds;
    for (const auto& [fd, cb] : watchers_)
        fds.push_back(pollfd{fd, POLLIN, 0});
    const int ready = ::poll(fds.data(), fds.size(), wait);
    if (ready > 0) {
        for (const auto& p : fds) {
            if (p.revents == 0)
                continue;
            // The watcher may have gone or been replaced by an earlier callback.
            auto it = watchers_.find(p.fd);
            if (it == watchers_.end())
                continue;
            // This shared copy keeps the function alive if it unwatches its own descriptor.
            auto callback = it->second;
            (*callback)();
        }
    }
    FireDueTimers();
}

bool PollLoop::RunUntil(const std::function<bool()>& done, int timeoutMs) {
    const std::int64_t end = NowMs() + timeoutMs;
    while (!done()) {
        const std::int64_t left = end - NowMs();
        if (left <= 0)
            return done();
        // Rounds last at most 50 ms of waiting, so done() is also rechecked when no event arrives.
        RunOnce(static_cast<int>(left < 50 ? left : 50));
    }
    return true;
}

void PollLoop::RunFor(int ms) {
    const std::int64_t end = NowMs() + ms;
    for (std::int64_t left = ms; left > 0; left = end - NowMs())
        RunOnce(static_cast<int>(left));
}

} // namespace kalvoran::platform
