/*
 * Accepts local clients, keeps one entry in clients_ for each, and turns their packets into
 * Handler calls and replies that carry the request's id. Listen claims the socket path and starts
 * watching it, OnAccept numbers the accepted clients, and OnClientReadable collects packets and
 * gives them to Handle one by one. Advise sends data the other way, to clients that asked for the
 * item. A handler call can remove entries from clients_, so code that runs after one looks the
 * conversation up by its number again instead of keeping a pointer.
 */
#include "platform/ConversationServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/LocalSocket.h"
#include "platform/RuntimeDir.h"

namespace kalvoran::platform {

namespace {

constexpr int kWriteTimeoutMs = 2000;
constexpr int kFirstBackOffMs = 50;
constexpr int kLongestBackOffMs = 2000;

// accept failures that last until something else in the process (or the
// system) gives resources back.
bool ResourcesExhausted(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

} // namespace

ConversationServer::ConversationServer(EventHost& host, Handler& handler) : host_(host), handler_(handler) {}

ConversationServer::~ConversationServer() {
    Close();
}

bool ConversationServer::Listen(const std::string& service, const std::string& dir, std::string* error) {
    Close();
    std::string where = dir;
    if (where.empty()) {
        where = RuntimeDir(error);
        if (where.empty())
            return false;
    } else if (!EnsurePrivateDir(where, error)) {
        return false;
    }
    const std::string path = ConversationSocketPath(where, service);
    // A connect that succeeds means a live server holds the path, so its socket file stays.
    // Otherwise the file has to go, since bind refuses a path that exists.
    const int probe = ConnectLocal(path);
    if (probe >= 0) {
        ::close(probe);
        if (error)
            *error = "Ein Server f\xFCr " + service + " l\xE4uft bereits (" + path + ")";
        return false;
    }
    ::unlink(path.c_str()); // left behind by a server that ended without closing
    listenFd_ = ListenLocal(path, error);
    if (listenFd_ < 0)
        return false;
    path_ = path;
    backOffMs_ = 0;
    WatchListener();
    return true;
}

void ConversationServer::Close() {
    // Drop erases the entry, which ends the loop. The handler gets no OnDisconnect for
    // conversations closed here.
    while (!clients_.empty())
        Drop(clients_.begin()->first, true);
    // A retry left pending could fire after a later Listen and watch the new listener a second
    // time.
    if (backOff_)
        backOff_->StopTimer(1);
    if (listenFd_ >= 0) {
        host_.Unwatch(listenFd_);
        ::close(listenFd_);
        listenFd_ = -1;
        ::unlink(path_.c_str());
        path_.clear();
    }
}

void ConversationServer::WatchListener() {
    host_.WatchReadable(listenFd_, [this] { OnAccept(); });
}

// While a connection waits that accept cannot take, the listener stays readable and would wake the
// loop without pause. So it is unwatched for a time that doubles with each failure: 50, 100, 200,
// 400, 800, 1600, then 2000 ms. The next accepted client sets the time back to 0.
void ConversationServer::BackOff() {
    host_.Unwatch(listenFd_);
    backOffMs_ = backOffMs_ == 0 ? kFirstBackOffMs : std::min(backOffMs_ * 2, kLongestBackOffMs);
    if (!backOff_) {
        backOff_ = host_.CreateTimers([this](int) {
            if (listenFd_ >= 0)
                WatchListener();
        });
    }
    backOff_->StartTimer(1, backOffMs_);
}

void ConversationServer::OnAccept() {
    // Takes all waiting connections in one go. The loop ends when accept4 finds none left, so the
    // listener must be non-blocking.
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (ResourcesExhausted(errno))
                BackOff();
            return;
        }
        backOffMs_ = 0;
        if (!PeerIsSameUser(fd)) {
            ::close(fd); // another user's process does not talk to the exchange
            continue;
        }
        // The number, not the descriptor, names the client: the system hands out closed
        // descriptors again, and a late lookup would then hit a different client.
        const int conversation = nextConversation_++;
        Client client;
        client.fd = fd;
        clients_.emplace(conversation, std::move(client));
        host_.WatchReadable(fd, [this, conversation] { OnClientReadable(conversation); });
    }
}

void ConversationServer::OnClientReadable(int conversation) {
    std::vector<ConvPacket> packets;
    bool gone = false;
    for (;;) {
        auto it = clients_.find(conversation);
        if (it == clients_.end())
            return;
        const ConvPacketReader::Read r = it->second.reader.ReadFrom(it->second.fd, packets);
        if (r == ConvPacketReader::Read::More)
            continue;
        gone = r == ConvPacketReader::Read::Gone;
        break;
    }
    for (const auto& p : packets) {
        if (!clients_.count(conversation))
            return;
        Handle(conversation, p);
    }
    if (gone && clients_.count(conversation)) {
        // Entry first, handler second: inside OnDisconnect the conversation is already gone from
        // Conversations().
        Drop(conversation, false);
        handler_.OnDisconnect(conversation);
    }
}

void ConversationServer::Handle(int conversation, const ConvPacket& packet) {
    // The handler may end the conversation from inside its call, so the
    // client is looked up again after each one.
    auto client = [&]() -> Client* {
        auto it = clients_.find(conversation);
        return it == clients_.end() ? nullptr : &it->second;
    };
    ConvPacket reply;
    reply.type = ConvPacket::Reply;
    reply.id = packet.id;
    switch (packet.type) {
    case ConvPacket::Connect:
        // A second Connect is refused without asking the handler. The connected flag is set only
        // after OnConnect agreed, so inside that call Conversations() does not list the client
        // yet.
        reply.ok = !client()->connected && handler_.OnConnect(conversation, packet.name);
        if (reply.ok && client())
            client()->connected = true;
        break;
    case ConvPacket::AdviseStart:
        // The item enters loops only after the handler said yes; an Advise for a new item from
        // inside OnAdviseStart therefore finds no loop and returns false.
        reply.ok = client()->connected && handler_.OnAdviseStart(conversation, packet.name, packet.format);
        if (reply.ok && client())
            client()->loops.insert(packet.name);
        break;
    case ConvPacket::AdviseStop:
        reply.ok = client()->loops.erase(packet.name) > 0;
        break;
    case ConvPacket::Poke:
        reply.ok =
            client()->connected && handler_.OnPoke(conversation, packet.name, packet.format, packet.data);
        break;
    case ConvPacket::Disconnect:
        Drop(conversation, false);
        handler_.OnDisconnect(conversation);
        return;
    default:
        return; // a client does not send replies or advise data
    }
    // A reply that cannot be written ends the conversation, unless the handler has ended it
    // already.
    if (client() && !SendTo(conversation, reply) && client()) {
        Drop(conversation, false);
        handler_.OnDisconnect(conversation);
    }
}

bool ConversationServer::SendTo(int conversation, const ConvPacket& packet) {
    auto it = clients_.find(conversation);
    if (it == clients_.end())
        return false;
    const auto bytes = EncodePacket(packet);
    return WriteAll(it->second.fd, bytes.data(), bytes.size(), kWriteTimeoutMs);
}

bool ConversationServer::Advise(int conversation, const std::string& item, const std::string& format,
                                const std::vector<std::uint8_t>& data) {
    if (!HasAdviseLoop(conversation, item))
        return false;
    ConvPacket packet;
    packet.type = ConvPacket::AdviseData;
    packet.name = item;
    packet.format = format;
    packet.data = data;
    if (SendTo(conversation, packet))
        return true;
    Drop(conversation, false);
    handler_.OnDisconnect(conversation);
    return false;
}

void ConversationServer::AdviseAll(const std::string& item, const std::string& format,
                                   const std::vector<std::uint8_t>& data) {
    // Conversations() returns a copy, so a failed Advise may erase from clients_ during the loop;
    // a number erased meanwhile is turned away by HasAdviseLoop.
    for (int conversation : Conversations())
        Advise(conversation, item, format, data);
}

void ConversationServer::Disconnect(int conversation) {
    // Ended from this side, so the peer is told and the handler gets no OnDisconnect.
    if (clients_.count(conversation))
        Drop(conversation, true);
}

void ConversationServer::Drop(int conversation, bool tellPeer) {
    auto it = clients_.find(conversation);
    if (it == clients_.end())
        return;
    if (tellPeer) {
        ConvPacket bye;
        bye.type = ConvPacket::Disconnect;
        const auto bytes = EncodePacket(bye);
        WriteAll(it->second.fd, bytes.data(), bytes.size(), 500);
    }
    // Unwatched before the close, because the descriptor number may be given to another file right
    // after it.
    host_.Unwatch(it->second.fd);
    ::close(it->second.fd);
    clients_.erase(it);
}

std::vector<int> ConversationServer::Conversations() const {
    std::vector<int> out;
    for (const auto& [id, client] : clients_)
        if (client.connected)
            out.push_back(id);
    return out;
}

bool ConversationServer::HasAdviseLoop(int conversation, const std::string& item) const {
    auto it = clients_.find(conversation);
    return it != clients_.end() && it->second.loops.count(item) != 0;
}

} // namespace kalvoran::platform
