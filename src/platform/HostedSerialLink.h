#pragma once

#include <memory>

#include "pbx/link/SerialLink.h"
#include "platform/DeviceSerialPort.h"
#include "platform/EventHost.h"

namespace kalvoran::platform {

// A SerialLink with its device port and its timers on an event host: what the
// application, the command line and the tests open as the serial TkLink.
class HostedSerialLink {
public:
    explicit HostedSerialLink(EventHost& host, ComLookup lookup = {})
        : port_(host, std::move(lookup)), timers_(host.CreateTimers([this](int id) { link_->OnTimer(id); })),
          link_(std::make_unique<SerialLink>(port_, *timers_)) {}
    ~HostedSerialLink() { link_->Close(); }
    HostedSerialLink(const HostedSerialLink&) = delete;
    HostedSerialLink& operator=(const HostedSerialLink&) = delete;

    SerialLink& Link() { return *link_; }
    DeviceSerialPort& Port() { return port_; }

private:
    DeviceSerialPort port_;
    std::unique_ptr<TimerHost> timers_;
    std::unique_ptr<SerialLink> link_;
};

} // namespace kalvoran::platform
