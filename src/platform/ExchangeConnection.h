#pragma once

#include <string>

#include "pbx/link/CtiRequests.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/TkExchangeLink.h"
#include "platform/EventHost.h"
#include "platform/PbxLinks.h"

namespace kalvoran::platform {

// The connection engine with everything it talks through: the request
// builders, both links on one event host (`DdeMode` chooses at every start)
// and the engine's link over them. The application and the command line each
// hold one for the run.
class ExchangeConnection {
public:
    // `lookup` maps "COMn" to a device (the "Com" section of the ini file).
    ExchangeConnection(EventHost& host, Grundeinst& settings, LinkDisplay& display, ComLookup lookup,
                       std::string conversationDir = {});
    ExchangeConnection(const ExchangeConnection&) = delete;
    ExchangeConnection& operator=(const ExchangeConnection&) = delete;

    ConnectionEngine& Engine() { return engine_; }
    CtiRequests& Requests() { return requests_; }
    PbxLinks& Links() { return links_; }

private:
    PbxLinks links_;
    CtiRequests requests_;
    TkExchangeLink link_;
    ConnectionEngine engine_;
};

} // namespace kalvoran::platform
