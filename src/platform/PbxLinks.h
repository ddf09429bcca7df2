#pragma once

#include <memory>
#include <string>

#include "pbx/link/DdeLink.h"
#include "pbx/link/SerialLink.h"
#include "platform/ConversationClient.h"
#include "platform/DeviceSerialPort.h"
#include "platform/EventHost.h"

namespace kalvoran::platform {

// The lookup of section "Com" in the ini file at path, read afresh at every
// Open so an edited mapping applies to the next operation.
ComLookup ComSectionOf(std::string iniPath);

// Both links to the exchange on one event host, with their ports and timers:
// what the application and the command line hand to the connection engine.
class PbxLinks {
public:
    // conversationDir: where the CTI server's socket is; empty = runtime directory.
    PbxLinks(EventHost& host, ComLookup lookup, std::string conversationDir = {});
    ~PbxLinks();
    PbxLinks(const PbxLinks&) = delete;
    PbxLinks& operator=(const PbxLinks&) = delete;

    // The link DdeMode selects right now.
    TkLink* Active();

    SerialLink& Serial() { return *serial_; }
    DdeLink& Dde() { return *dde_; }
    DeviceSerialPort& SerialPortDevice() { return port_; }

private:
    DeviceSerialPort port_;
    std::unique_ptr<TimerHost> serialTimers_;
    std::unique_ptr<SerialLink> serial_;
    ConversationClient client_;
    std::unique_ptr<TimerHost> ddeTimers_;
    std::unique_ptr<DdeLink> dde_;
};

} // namespace kalvoran::platform
