/*
 * Carries requests and replies over a local socket, with at most one connection open at a time.
 * Initialize has to come before Connect, which opens the socket, checks the peer's user and sends
 * the first request; only then is the socket watched on the event host. Requests go through
 * Transact, which numbers them and keeps calling ReadAvailable until the reply with that number
 * comes or the time runs out. ReadAvailable also serves the event host, passes advise data to the
 * callback and ends a broken connection through Lost.
 */
#include "platform/ConversationClient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/LocalSocket.h"
#include "platform/RuntimeDir.h"

namespace kalvoran::platform {

namespace {

constexpr int kWriteTimeoutMs = 10000;
constexpr int kConnectTimeoutMs = 10000;

} // namespace

ConversationClient::ConversationClient(EventHost& host, std::string dir)
    : host_(host), dir_(std::move(dir)) {}

ConversationClient::~ConversationClient() {
    Uninitialize();
}

bool ConversationClient::Initialize(Callback* callback) {
    callback_ = callback;
    initialized_ = true;
    return true;
}

void ConversationClient::Uninitialize() {
    // No OnDisconnect comes from here: Disconnect() closes without a callback. Afterwards Connect
    // refuses until Initialize is called again.
    Disconnect();
    callback_ = nullptr;
    initialized_ = false;
}

bool ConversationClient::Connect(const std::string& service, const std::string& topic) {
    if (!initialized_)
        return false;
    Disconnect();
    const std::string dir = dir_.empty() ? RuntimeDir() : dir_;
    if (dir.empty())
        return false;
    const int fd = ConnectLocal(ConversationSocketPath(dir, service));
    if (fd < 0)
        return false;
    if (!PeerIsSameUser(fd)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    // State the reader holds from an earlier socket must not carry over to the new server's bytes.
    reader_ = ConvPacketReader();
    ConvPacket request;
    request.type = ConvPacket::Connect;
    request.name = topic;
    // Transact polls the socket itself, so the handshake needs no watch yet. If it already went
    // through Lost(), fd_ is -1 and Disconnect does nothing.
    if (!Transact(std::move(request), kConnectTimeoutMs)) {
        Disconnect();
        return false;
    }
    host_.WatchReadable(fd_, [this] { OnReadable(); });
    return true;
}

void ConversationClient::Disconnect() {
    if (fd_ < 0)
        return;
    ConvPacket bye;
    bye.type = ConvPacket::Disconnect;
    const auto bytes = EncodePacket(bye);
    WriteAll(fd_, bytes.data(), bytes.size(), 1000);
    host_.Unwatch(fd_);
    ::close(fd_);
    fd_ = -1;
}

void ConversationClient::Lost() {
    if (fd_ < 0)
        return;
    host_.Unwatch(fd_);
    ::close(fd_);
    // Cleared before the callback runs, so that Connected() is already false inside OnDisconnect.
    fd_ = -1;
    if (callback_)
        callback_->OnDisconnect();
}

bool ConversationClient::StartAdvise(const std::string& item, const std::string& format, int timeoutMs) {
    ConvPacket request;
    request.type = ConvPacket::AdviseStart;
    request.name = item;
    request.format = format;
    return Transact(std::move(request), timeoutMs);
}

bool ConversationClient::Poke(const std::string& item, const std::string& format, const std::uint8_t* data,
                              std::size_t size, int timeoutMs) {
    ConvPacket request;
    request.type = ConvPacket::Poke;
    request.name = item;
    request.format = format;
    request.data.assign(data, data + size);
    return Transact(std::move(request), timeoutMs);
}

bool ConversationClient::Transact(ConvPacket request, int timeoutMs) {
    if (fd_ < 0)
        return false;
    request.id = nextId_++;
    const auto bytes = EncodePacket(request);
    if (!WriteAll(fd_, bytes.data(), bytes.size(), kWriteTimeoutMs)) {
        Lost();
        return false;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (fd_ >= 0) {
        // Reading comes before the time check, so even a timeout of 0 gets one look at the socket.
        // A reply that arrives together with the server's end still counts, because it is compared
        // before fd_ is tested.
        for (const auto& reply : ReadAvailable())
            if (reply.id == request.id)
                return reply.ok;
        if (fd_ < 0)
            break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        // The result of poll is not needed: data, a signal or the timeout all lead back to the
        // read above, and the remaining time is worked out anew.
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(left));
    }
    return false;
}

std::vector<ConvPacket> ConversationClient::ReadAvailable() {
    std::vector<ConvPacket> replies;
    std::vector<ConvPacket> packets;
    bool gone = false;
    // Bounded like the serial port's reads: a server that never stops
    // sending must not keep the loop from its timers (what is left wakes it
    // again at once).
    constexpr int kReadsPerCall = 16;
    for (int reads = 0; reads < kReadsPerCall && fd_ >= 0; ++reads) {
        const ConvPacketReader::Read r = reader_.ReadFrom(fd_, packets);
        if (r == ConvPacketReader::Read::More)
            continue;
        gone = r == ConvPacketReader::Read::Gone;
        break;
    }
    // Packets are handled only after reading has stopped. callback_ is tested for each advise
    // packet, since a callback may call Uninitialize() and clear it.
    for (auto& p : packets) {
        if (p.type == ConvPacket::Reply) {
            replies.push_back(std::move(p));
        } else if (p.type == ConvPacket::AdviseData) {
            if (callback_)
                callback_->OnAdviseData(p.name, p.data.data(), p.data.size());
        } else if (p.type == ConvPacket::Disconnect) {
            gone = true;
        }
    }
    // Comes last, so that advise data received ahead of the end reaches the callback before
    // OnDisconnect.
    if (gone)
        Lost();
    return replies;
}

void ConversationClient::OnReadable() {
    // Replies that come after their transaction gave up are dropped here.
    ReadAvailable();
}

bool ConversationClient::StartProgram(const std::string& program) {
    const std::string path = FindOnPath(program);
    return !path.empty() && StartDetached(path);
}

void ConversationClient::Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string FindOnPath(const std::string& program) {
    const char* env = std::getenv("PATH");
    const char* p = env ? env : "";
    for (;;) {
        const char* colon = std::strchr(p, ':');
        const std::size_t length = colon ? static_cast<std::size_t>(colon - p) : std::strlen(p);
        // An empty entry stands for the current directory: with PATH "/usr/bin::/bin" and program
        // "x" the candidates are "/usr/bin/x", "./x" and "/bin/x". An unset PATH counts as one
        // empty entry.
        std::string candidate;
        if (length == 0)
            candidate.append(".");
        else
            candidate.append(p, length);
        candidate.push_back('/');
        candidate.append(program);
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (!colon)
            return {};
        p = colon + 1;
    }
}

bool StartDetached(const std::string& path) {
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The grandchild runs the program; the child ends at once, so the
        // program is nobody's zombie and we do not wait for it.
        ::setsid();
        if (::fork() != 0)
            ::_exit(0);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // True says that the first child ended with 0. The outcome of execl in the grandchild, 127 on
    // failure, is not seen here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace kalvoran::platform
