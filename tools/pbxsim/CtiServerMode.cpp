/*
 * Puts a simulated exchange behind a conversation server and runs both on one poll loop until the
 * stop flag is set. A poke in the right format is logged if it decodes and then handed to the
 * relay as raw bytes; what the relay gives back arrives in Advise, is logged and goes out as
 * advise data. Listen must succeed before the socket path is printed and the loop begins.
 */
#include "pbxsim/CtiServerMode.h"

#include <cstdio>
#include <memory>

#include "pbxsim/CtiRelay.h"
#include "pbxsim/MessageLog.h"
#include "pbxsim/Text1252.h"
#include "platform/ConversationServer.h"
#include "platform/PollLoop.h"

namespace kalvoran::pbxsim {

namespace {

constexpr const char* kService = "CtiServer";
constexpr const char* kTopic = "Cti";
constexpr const char* kFormat = "Cti";

class Server final : public platform::ConversationServer::Handler {
public:
    Server(const Scenario& s, MessageLog& log)
        : log_(log), timers_(loop_.CreateTimers([this](int id) { relay_->OnTimer(id); })),
          relay_(std::make_unique<CtiRelay>(
              s, *timers_, 1,
              [this](const std::string& item, const std::vector<std::uint8_t>& data) {
                  Advise(item, data);
              })),
          server_(loop_, *this) {
        relay_->SetNote([this](const std::string& t) { log_.Text("   " + t); });
    }

    bool Listen(const std::string& dir, std::string& error) { return server_.Listen(kService, dir, &error); }
    const std::string& SocketPath() const { return server_.SocketPath(); }
    void RunOnce() { loop_.RunOnce(200); }
    void Close() { server_.Close(); }

    bool OnConnect(int conversation, const std::string& topic) override {
        log_.Text("Gespraech " + std::to_string(conversation) + " Thema \"" + topic + "\"" +
                  (topic == kTopic ? "" : " abgelehnt"));
        return topic == kTopic;
    }
    bool OnAdviseStart(int, const std::string& item, const std::string& format) override {
        // A prefix test: CtiSend0 to CtiSend9 pass, and so does a longer name that starts with
        // CtiSend.
        return format == kFormat && item.rfind("CtiSend", 0) == 0;
    }
    bool OnPoke(int, const std::string& item, const std::string& format,
                const std::vector<std::uint8_t>& data) override {
        if (format != kFormat)
            return false;
        // Decoding here serves the log alone; the relay gets the raw bytes, and its result decides
        // whether the poke counts as taken.
        if (auto m = SimMessage::Decode(data))
            log_.Message(*m, false);
        return relay_->OnPoke(item, data);
    }
    void OnDisconnect(int conversation) override {
        log_.Text("Gespraech " + std::to_string(conversation) + " beendet");
    }

private:
    void Advise(const std::string& item, const std::vector<std::uint8_t>& data) {
        if (auto m = SimMessage::Decode(data))
            log_.Message(*m, true);
        else
            log_.Text("-> " + item + " Verbindungsereignis " + MessageLog::Hex(data));
        server_.AdviseAll(item, kFormat, data);
    }

    MessageLog& log_;
    // Declaration order matters: the timers come from the loop, the relay uses the timers and the
    // server takes the loop, so they are built in this order and destroyed in reverse.
    platform::PollLoop loop_;
    std::unique_ptr<TimerHost> timers_;
    std::unique_ptr<CtiRelay> relay_;
    platform::ConversationServer server_;
};

} // namespace

int RunCtiServer(const Scenario& s, const std::string& dir, MessageLog& log,
                 volatile std::sig_atomic_t& stop) {
    Server server(s, log);
    std::string error;
    if (!server.Listen(dir, error)) {
        // The platform layer words its reasons in Windows-1252.
        std::fprintf(stderr, "pbxsim: CTI-Server nicht zu starten: %s\n", Cp1252ToUtf8(error).c_str());
        return 1;
    }
    std::printf("%s\n", server.SocketPath().c_str());
    // Output to a pipe is buffered, so without the flush a process waiting for the path could wait
    // as long as the server runs.
    std::fflush(stdout);
    log.Text("CTI-Server bereit auf " + server.SocketPath());
    while (!stop)
        server.RunOnce();
    server.Close();
    return 0;
}

} // namespace kalvoran::pbxsim
