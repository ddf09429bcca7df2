/*
 * Builds the engine on top of both links and the request builders; the members' declaration order
 * has each exist before the next one refers to it.
 */
#include "platform/ExchangeConnection.h"

#include "base/NativePath.h"
#include "base/StringTable.h"

namespace kalvoran::platform {

ExchangeConnection::ExchangeConnection(EventHost& host, Grundeinst& settings, LinkDisplay& display,
                                       ComLookup lookup, std::string conversationDir)
    : links_(host, std::move(lookup), std::move(conversationDir)),
      link_(requests_, [this] { return links_.Active(); }), engine_(settings, link_, display) {
    link_.Attach(engine_);
    // Evaluated when called, so it follows later changes of DdeOn; settings must outlive it.
    link_.SetDescription([this, &settings] {
        if (settings.DdeOn)
            return FormatId(40307, "CtiServer");
        return FormatId(40306, NativePath(links_.SerialPortDevice().Path()).c_str());
    });
}

} // namespace kalvoran::platform
