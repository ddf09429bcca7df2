#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pbx/link/DdeClient.h"
#include "platform/ConversationWire.h"
#include "platform/EventHost.h"

namespace kalvoran::platform {

// The client side of the conversation with the CTI server over the local
// socket of the service in the runtime directory. Transactions wait for their
// reply on the calling thread (advise data arriving meanwhile is handed to the
// callback at once); between transactions the socket is watched on the event
// host. A server that runs as another user is not talked to.
class ConversationClient : public DdeClient {
public:
    // dir: where the servers' sockets are; empty = the runtime directory.
    explicit ConversationClient(EventHost& host, std::string dir = {});
    ~ConversationClient() override;
    ConversationClient(const ConversationClient&) = delete;
    ConversationClient& operator=(const ConversationClient&) = delete;

    bool Initialize(Callback* callback) override;
    void Uninitialize() override;
    bool Connect(const std::string& service, const std::string& topic) override;
    void Disconnect() override;
    bool Connected() const override { return fd_ >= 0; }
    bool StartAdvise(const std::string& item, const std::string& format, int timeoutMs) override;
    bool Poke(const std::string& item, const std::string& format, const std::uint8_t* data, std::size_t size,
              int timeoutMs) override;
    bool StartProgram(const std::string& program) override;
    void Pause(int ms) override;

private:
    bool Transact(ConvPacket request, int timeoutMs);
    // Reads what is there; handles advise data and the server's end. Returns
    // the packets that are replies.
    std::vector<ConvPacket> ReadAvailable();
    void Lost();
    void OnReadable();

    EventHost& host_;
    std::string dir_;
    Callback* callback_ = nullptr;
    bool initialized_ = false;
    int fd_ = -1;
    std::uint32_t nextId_ = 1;
    ConvPacketReader reader_;
};

// The first executable file named `program` in the directories of PATH.
std::string FindOnPath(const std::string& program);

// Starts path detached (its own session, standard streams on /dev/null) and
// does not wait for it.
bool StartDetached(const std::string& path);

} // namespace kalvoran::platform
