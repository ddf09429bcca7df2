#pragma once

#include <deque>
#include <memory>
#include <string>

#include "base/Timers.h"
#include "pbx/link/DdeClient.h"
#include "pbx/link/TkLink.h"

namespace kalvoran {

// The link through the CTI server program: each message is one poke on
// "CtiSend0"; every message from the exchange arrives as advise data of one of
// the items "CtiSend0" to "CtiSend9"; the server's end of the conversation
// becomes the close notice. Open may block for about ten seconds while it
// waits for a server it has just started.
//
// Notifications are posted through a zero-length timer of `timers`, whose
// host must call OnTimer for it.
class DdeLink final : public TkLink, private DdeClient::Callback {
public:
    static constexpr const char* kService = "CtiServer";
    static constexpr const char* kTopic = "Cti";
    static constexpr const char* kFormat = "Cti";
    static constexpr const char* kPokeItem = "CtiSend0";
    static constexpr const char* kServerProgram = "KORMI.EXE";
    static constexpr int kAdviseItems = 10;
    static constexpr int kAttemptsPerSeries = 5;
    static constexpr int kPauseMs = 2000;
    static constexpr int kTransactionTimeoutMs = 10000;
    static constexpr int kAdviseAttempts = 5;
    static constexpr std::size_t kMaxData = 256;
    static constexpr int kDeliverTimer = 1;

    DdeLink(DdeClient& client, TimerHost& timers);
    ~DdeLink() override;
    DdeLink(const DdeLink&) = delete;
    DdeLink& operator=(const DdeLink&) = delete;

    // The port number and the baud index are not used.
    bool Open(TkLinkTarget* target, int portNumber = 0, int baudIndex = 0) override;
    bool Close() override;
    bool Send(const CtiMsg& msg) override;
    void SetTarget(TkLinkTarget* target) override { target_ = target; }

    void OnTimer(int id);
    bool IsOpen() const { return open_; }

    static std::string AdviseItem(int number) { return "CtiSend" + std::to_string(number); }

private:
    struct Notice {
        TkLinkTarget* target;
        bool close;
        std::unique_ptr<CtiMsg> buffer;
    };

    void OnAdviseData(const std::string& item, const std::uint8_t* data, std::size_t size) override;
    void OnDisconnect() override;
    void Post(Notice notice);
    bool ConnectWithRetries();

    DdeClient& client_;
    TimerHost& timers_;
    TkLinkTarget* target_ = nullptr;
    bool open_ = false;
    std::deque<Notice> notices_;
};

} // namespace kalvoran
