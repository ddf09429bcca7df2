/*
 * Runs timer and descriptor callbacks from Qt's event loop. A timer is created the first time its
 * id is started and then reused, each expiry passing the id to the single callback of its set. A
 * descriptor has one notifier at a time, and its callback may end its own watch while running.
 */
#include "pbx/link/ui/QtEventHost.h"

#include <QSocketNotifier>
#include <QTimer>

namespace kalvoran {

namespace {

class QtTimers final : public TimerHost {
public:
    explicit QtTimers(std::function<void(int)> onExpiry) : onExpiry_(std::move(onExpiry)) {}
    ~QtTimers() override {
        // The map owns the timers, and their lambdas hold a plain this, so they must go with the
        // set.
        for (auto& [id, timer] : timers_)
            delete timer;
    }

    void StartTimer(int id, int ms) override {
        QTimer*& timer = timers_[id];
        if (!timer) {
            timer = new QTimer();
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(timer, &QTimer::timeout, [this, id] {
                if (onExpiry_)
                    onExpiry_(id);
            });
        }
        // Starting an id that is already running drops its earlier deadline: one expiry follows,
        // counted from now.
        timer->start(ms);
    }

    void StopTimer(int id) override {
        auto it = timers_.find(id);
        if (it != timers_.end())
            it->second->stop();
    }

private:
    std::function<void(int)> onExpiry_;
    std::map<int, QTimer*> timers_;
};

} // namespace

QtEventHost::QtEventHost(QObject* parent) : QObject(parent) {}

QtEventHost::~QtEventHost() {
    for (auto& [fd, watch] : watches_)
        delete watch.notifier;
}

std::unique_ptr<TimerHost> QtEventHost::CreateTimers(std::function<void(int id)> onExpiry) {
    return std::make_unique<QtTimers>(std::move(onExpiry));
}

void QtEventHost::WatchReadable(int fd, std::function<void()> onReadable) {
    // Without this, a second watch on the same descriptor would overwrite the map entry and leave
    // the old notifier firing.
    Unwatch(fd);
    auto callback = std::make_shared<std::function<void()>>(std::move(onReadable));
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [callback] {
        // Held by value: the callback may unwatch (and so release) itself.
        auto keep = callback;
        (*keep)();
    });
    watches_[fd] = Watch{notifier, callback};
}

void QtEventHost::Unwatch(int fd) {
    auto it = watches_.find(fd);
    if (it == watches_.end())
        return;
    // The notifier may be the one whose signal is running right now.
    it->second.notifier->setEnabled(false);
    it->second.notifier->deleteLater();
    watches_.erase(it);
}

} // namespace kalvoran
