#include "platform/ExchangeConnection.h"

#include "shell/settings/Grundeinst.h"
#include "shell/settings/ProfileFile.h"

namespace kalvoran::platform {

ExchangeConnection::ExchangeConnection(EventHost& host, Grundeinst& settings, LinkDisplay& display,
                                       ComLookup lookup)
    : host_(host),
      serial_(host, std::move(lookup)),
      link_(requests_, [this] { return ChooseLink(); }),
      engine_(settings, link_, display) {
    link_.Attach(engine_);
}

TkLink* ExchangeConnection::ChooseLink() { return DdeMode ? conversation_ : &serial_.Link(); }

ComLookup IniComLookup(const std::string& iniPath) {
    return [iniPath](const std::string& key) {
        ProfileFile ini;
        ini.Load(iniPath);
        return ini.GetString("Com", key, "", 255);
    };
}

} // namespace kalvoran::platform
