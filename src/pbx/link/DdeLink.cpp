/*
 * Carries messages over a conversation with the CTI server. Open connects, starting the server if
 * nobody answers, and then sets up the advise loops; Send pokes one message. Incoming data and the
 * server's disconnect are not passed on inside the client's callback: Post queues them and OnTimer
 * delivers them in order from a zero-length timer.
 */
#include "pbx/link/DdeLink.h"

#include <algorithm>
#include <new>

namespace kalvoran {

DdeLink::DdeLink(DdeClient& client, TimerHost& timers) : client_(client), timers_(timers) {}

DdeLink::~DdeLink() {
    Close();
}

bool DdeLink::ConnectWithRetries() {
    for (int i = 0; i < kAttemptsPerSeries; ++i)
        if (client_.Connect(kService, kTopic))
            return true;
    // No server answers: start it and give it time to come up.
    client_.StartProgram(kServerProgram);
    // The pause follows a successful attempt too, which gives a new server 2 s before the advise
    // loops are requested. Five failures add 5 × 2000 ms = 10 s of pauses.
    for (int i = 0; i < kAttemptsPerSeries; ++i) {
        const bool connected = client_.Connect(kService, kTopic);
        client_.Pause(kPauseMs);
        if (connected)
            return true;
    }
    return false;
}

bool DdeLink::Open(TkLinkTarget* target, int, int) {
    if (open_)
        return false;
    target_ = target;
    if (!client_.Initialize(this))
        return false;
    if (!ConnectWithRetries()) {
        client_.Uninitialize();
        return false;
    }
    bool lastStarted = false;
    for (int number = 0; number < kAdviseItems; ++number) {
        bool started = false;
        for (int attempt = 0; attempt < kAdviseAttempts && !started; ++attempt)
            started = client_.StartAdvise(AdviseItem(number), kFormat, kTransactionTimeoutMs);
        // Overwritten for each item, so after the loop it holds the result for CtiSend9.
        lastStarted = started;
    }
    // Only the last item must work; the server may refuse the others.
    if (!lastStarted) {
        client_.Disconnect();
        client_.Uninitialize();
        // Advise data may already have arrived on items that did start; it must not reach the
        // target of a link that failed to open.
        notices_.clear();
        return false;
    }
    open_ = true;
    return true;
}

bool DdeLink::Close() {
    // Done even when the link is not open, so nothing queued is delivered after Close.
    notices_.clear();
    timers_.StopTimer(kDeliverTimer);
    if (!open_)
        return false;
    open_ = false;
    client_.Disconnect();
    client_.Uninitialize();
    return true;
}

bool DdeLink::Send(const CtiMsg& msg) {
    if (!open_ || !client_.Connected())
        return false;
    // Length() leaves out the byte at offset 0, hence the one added.
    return client_.Poke(kPokeItem, kFormat, msg.bytes.data(), static_cast<std::size_t>(msg.Length()) + 1,
                        kTransactionTimeoutMs);
}

void DdeLink::OnAdviseData(const std::string&, const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return;
    std::unique_ptr<CtiMsg> buffer(new (std::nothrow) CtiMsg());
    if (!buffer)
        return;
    // A message is at most 256 bytes; longer data is cut.
    std::copy(data, data + std::min(size, kMaxData), buffer->bytes.begin());
    // The notice keeps the target of this moment, so a later SetTarget does not redirect messages
    // already queued.
    Post({target_, false, std::move(buffer)});
}

void DdeLink::OnDisconnect() {
    Post({target_, true, nullptr});
}

void DdeLink::Post(Notice notice) {
    notices_.push_back(std::move(notice));
    timers_.StartTimer(kDeliverTimer, 0);
}

void DdeLink::OnTimer(int id) {
    if (id != kDeliverTimer)
        return;
    while (!notices_.empty()) {
        // Taken off the queue before the target is called, since the target may close the link and
        // so clear the queue during the call.
        Notice n = std::move(notices_.front());
        notices_.pop_front();
        if (!n.target)
            continue;
        if (n.close) {
            n.target->OnLinkClosed();
        } else {
            // Read before the call, because the buffer may be moved away before the other argument
            // is evaluated.
            const unsigned param = n.buffer->bytes[0];
            n.target->OnLinkMessage(param, std::move(n.buffer));
        }
    }
}

} // namespace kalvoran
