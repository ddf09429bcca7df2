#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "base/Timers.h"

namespace kalvoran::test {

// Virtual time for the core's state machines: timers expire only when the test
// advances the clock, exactly at their due time, in due order.
class VirtualTimers final : public TimerHost {
public:
    using Expiry = std::function<void(int id)>;

    explicit VirtualTimers(Expiry onExpiry = {}) : onExpiry_(std::move(onExpiry)) {}
    void SetExpiry(Expiry onExpiry) { onExpiry_ = std::move(onExpiry); }

    void StartTimer(int id, int ms) override { due_[id] = now_ + static_cast<std::int64_t>(ms); }
    void StopTimer(int id) override { due_.erase(id); }

    bool IsRunning(int id) const { return due_.count(id) != 0; }
    // Milliseconds until timer id expires, or -1 when it is not running.
    std::int64_t Remaining(int id) const {
        auto it = due_.find(id);
        return it == due_.end() ? -1 : it->second - now_;
    }
    std::int64_t Now() const { return now_; }

    // Moves time forward by ms, firing every timer that falls due on the way.
    void Advance(std::int64_t ms) {
        const std::int64_t end = now_ + ms;
        for (;;) {
            int nextId = 0;
            std::int64_t nextDue = 0;
            bool found = false;
            for (const auto& [id, due] : due_) {
                if (due <= end && (!found || due < nextDue)) {
                    nextId = id;
                    nextDue = due;
                    found = true;
                }
            }
            if (!found)
                break;
            now_ = nextDue;
            due_.erase(nextId);
            if (onExpiry_)
                onExpiry_(nextId);
        }
        now_ = end;
    }

private:
    std::int64_t now_ = 0;
    std::map<int, std::int64_t> due_;
    Expiry onExpiry_;
};

} // namespace kalvoran::test
