#include "platform/ExchangeConnection.h"

namespace kalvoran::platform {

ExchangeConnection::ExchangeConnection(EventHost& host, Grundeinst& settings, LinkDisplay& display,
                                       ComLookup lookup, std::string conversationDir)
    : links_(host, std::move(lookup), std::move(conversationDir)),
      link_(requests_, [this] { return links_.Active(); }), engine_(settings, link_, display) {
    link_.Attach(engine_);
}

} // namespace kalvoran::platform
