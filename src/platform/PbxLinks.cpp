#include "platform/PbxLinks.h"

#include "settings/Grundeinst.h"
#include "settings/ProfileFile.h"

namespace kalvoran::platform {

ComLookup ComSectionOf(std::string iniPath) {
    return [iniPath = std::move(iniPath)](const std::string& key) {
        ProfileFile profile;
        profile.Load(iniPath);
        return profile.GetString("Com", key, "", 255);
    };
}

// The timer callbacks reach the links through this, as each link is created after the timers it
// needs.
PbxLinks::PbxLinks(EventHost& host, ComLookup lookup, std::string conversationDir)
    : port_(host, std::move(lookup)),
      serialTimers_(host.CreateTimers([this](int id) { serial_->OnTimer(id); })),
      serial_(std::make_unique<SerialLink>(port_, *serialTimers_)), client_(host, std::move(conversationDir)),
      ddeTimers_(host.CreateTimers([this](int id) { dde_->OnTimer(id); })),
      dde_(std::make_unique<DdeLink>(client_, *ddeTimers_)) {}

// Closes both links while their ports and timers still exist.
PbxLinks::~PbxLinks() {
    serial_->Close();
    dde_->Close();
}

TkLink* PbxLinks::Active() {
    if (DdeMode)
        return dde_.get();
    return serial_.get();
}

} // namespace kalvoran::platform
