#pragma once

#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "base/Timers.h"

namespace kalvoran {

// One-shot timers on Qt's event loop for the core's state machines. Needs
// only Qt Core, so the command line uses it as well.
class QtTimerHost final : public TimerHost {
public:
    using Expiry = std::function<void(int id)>;
    explicit QtTimerHost(Expiry onExpiry) : onExpiry_(std::move(onExpiry)) {}

    void StartTimer(int id, int ms) override {
        auto& timer = timers_[id];
        if (!timer) {
            timer = std::make_unique<QTimer>();
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer.get(), &QTimer::timeout, [this, id] { onExpiry_(id); });
        }
        timer->start(ms);
    }
    void StopTimer(int id) override {
        auto it = timers_.find(id);
        if (it != timers_.end())
            it->second->stop();
    }
    bool IsRunning(int id) const {
        auto it = timers_.find(id);
        return it != timers_.end() && it->second->isActive();
    }

private:
    Expiry onExpiry_;
    std::map<int, std::unique_ptr<QTimer>> timers_;
};

} // namespace kalvoran
