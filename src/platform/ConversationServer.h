#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ConversationWire.h"
#include "platform/EventHost.h"

namespace kalvoran::platform {

// The server side of the conversation: listens on the socket of a service in
// the runtime directory, accepts clients of the same user only, answers their
// connect, advise and poke requests through a handler, and sends advise data
// to the conversations that hold a hot advise loop on an item. Runs on its
// event host's thread. Used by the simulator's CTI-server mode and the tests.
class ConversationServer {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual bool OnConnect(int conversation, const std::string& topic) {
            (void)conversation;
            (void)topic;
            return true;
        }
        virtual bool OnAdviseStart(int conversation, const std::string& item, const std::string& format) {
            (void)conversation;
            (void)item;
            (void)format;
            return true;
        }
        virtual bool OnPoke(int conversation, const std::string& item, const std::string& format,
                            const std::vector<std::uint8_t>& data) = 0;
        virtual void OnDisconnect(int conversation) { (void)conversation; }
    };

    ConversationServer(EventHost& host, Handler& handler);
    ~ConversationServer();
    ConversationServer(const ConversationServer&) = delete;
    ConversationServer& operator=(const ConversationServer&) = delete;

    // Listens for service in dir (empty = the runtime directory, made private
    // if needed). Fails when another server of the service is running there;
    // a socket left behind by a server that died is replaced.
    bool Listen(const std::string& service, const std::string& dir = {}, std::string* error = nullptr);
    // Ends every conversation (the clients see the server's end) and stops listening.
    void Close();
    bool Listening() const { return listenFd_ >= 0; }
    const std::string& SocketPath() const { return path_; }

    // Sends data to conversation when it holds a hot advise loop on item.
    bool Advise(int conversation, const std::string& item, const std::string& format,
                const std::vector<std::uint8_t>& data);
    // Sends data to every conversation with a hot advise loop on item.
    void AdviseAll(const std::string& item, const std::string& format, const std::vector<std::uint8_t>& data);
    // The server ends one conversation.
    void Disconnect(int conversation);

    std::vector<int> Conversations() const;
    bool HasAdviseLoop(int conversation, const std::string& item) const;

private:
    struct Client {
        int fd = -1;
        bool connected = false;
        std::set<std::string> loops;
        ConvPacketReader reader;
    };

    void OnAccept();
    void BackOff();
    void WatchListener();
    void OnClientReadable(int conversation);
    void Handle(int conversation, const ConvPacket& packet);
    bool SendTo(int conversation, const ConvPacket& packet);
    void Drop(int conversation, bool tellPeer);

    EventHost& host_;
    Handler& handler_;
    int listenFd_ = -1;
    std::string path_;
    // While accept fails for want of descriptors or memory the listening
    // socket stays readable; it is not watched for a while instead of
    // being asked again at once, for ever.
    std::unique_ptr<TimerHost> backOff_;
    int backOffMs_ = 0;
    int nextConversation_ = 1;
    std::map<int, Client> clients_;
};

} // namespace kalvoran::platform
