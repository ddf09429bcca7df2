#pragma once

#include <memory>

#include "pbx/link/CtiRequests.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/TkExchangeLink.h"
#include "platform/EventHost.h"
#include "platform/HostedSerialLink.h"

namespace kalvoran::platform {

// The connection engine with everything it talks through: the request
// builders, the serial link on its device and timers, and the engine's link
// over them, on one event host. The application and the command line each
// hold one for the run.
class ExchangeConnection {
public:
    // `lookup` maps "COMn" to a device (the "Com" section of the ini file).
    ExchangeConnection(EventHost& host, Grundeinst& settings, LinkDisplay& display, ComLookup lookup);
    ExchangeConnection(const ExchangeConnection&) = delete;
    ExchangeConnection& operator=(const ExchangeConnection&) = delete;

    ConnectionEngine& Engine() { return engine_; }
    CtiRequests& Requests() { return requests_; }
    HostedSerialLink& Serial() { return serial_; }
    EventHost& Host() { return host_; }

    // The link to the CTI server, when the program has one; without it an
    // operation with `DdeOn` set cannot start its link.
    void SetConversationLink(TkLink* link) { conversation_ = link; }

private:
    TkLink* ChooseLink();

    EventHost& host_;
    HostedSerialLink serial_;
    TkLink* conversation_ = nullptr;
    CtiRequests requests_;
    TkExchangeLink link_;
    ConnectionEngine engine_;
};

// The "Com" section of the ini file at iniPath, read when a port is opened.
ComLookup IniComLookup(const std::string& iniPath);

} // namespace kalvoran::platform
