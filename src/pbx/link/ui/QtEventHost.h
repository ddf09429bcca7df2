#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <memory>

#include "platform/EventHost.h"

class QSocketNotifier;

namespace kalvoran {

// The links' event loop in the application: timers are single-shot QTimers and
// descriptors are watched by QSocketNotifiers, so everything the links do runs
// on the user-interface thread between the window's own events.
class QtEventHost final : public QObject, public platform::EventHost {
    Q_OBJECT
public:
    explicit QtEventHost(QObject* parent = nullptr);
    ~QtEventHost() override;

    std::unique_ptr<TimerHost> CreateTimers(std::function<void(int id)> onExpiry) override;
    void WatchReadable(int fd, std::function<void()> onReadable) override;
    void Unwatch(int fd) override;

private:
    struct Watch {
        QSocketNotifier* notifier;
        std::shared_ptr<std::function<void()>> callback;
    };
    std::map<int, Watch> watches_;
};

} // namespace kalvoran
