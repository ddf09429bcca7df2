#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "base/Timers.h"
#include "pbxsim/Scenario.h"
#include "pbxsim/SimMessage.h"

namespace kalvoran::pbxsim {

// The exchange's side of the conversation: answers every request of the
// program as an ORMALIX exchange A (and, networked, B) of the scenario would,
// polls a connection to keep it alive, refuses connections and ends them on
// demand. It sees whole messages; the line below it is someone else's.
class Exchange {
public:
    using Sender = std::function<void(const SimMessage&)>;

    // Timers are started on `timers` with the ids timerBase and timerBase + 1;
    // the owner passes their expiry to OnTimer.
    Exchange(Scenario scenario, TimerHost& timers, int timerBase, Sender send);

    void Receive(const SimMessage& request);
    // Returns false when the id is not one of this exchange's timers.
    bool OnTimer(int id);

    const Scenario& State() const { return s_; }
    const std::map<int, std::vector<std::uint8_t>>& SpeedDial() const { return speedDial_; }
    std::uint16_t Connection() const { return connection_; }
    bool RemoteQueryActive() const { return remoteQuery_; }

private:
    void Reply(const SimMessage& request, std::uint8_t cmd, std::uint8_t sub, std::vector<std::uint8_t> data);
    void Emit(SimMessage m);
    void HandleConnection(const SimMessage& r);
    void HandleStation(const SimMessage& r, const ExchangeConfig& ex, int station);
    void HandleSpeedDial(const SimMessage& r);
    void HandleLocation(const SimMessage& r);
    bool StationPresent(const SimMessage& r, const ExchangeConfig*& ex);
    void StartKeepAlive();
    void Grow();

    Scenario s_;
    TimerHost& timers_;
    int timerBase_;
    Sender send_;
    ExchangeConfig emptyB_;
    std::map<int, std::vector<std::uint8_t>> speedDial_;
    std::uint8_t sequence_ = 0;
    std::uint16_t connection_ = 0;
    std::uint16_t nextConnection_ = 0x0201;
    int refusalsLeft_ = 0;
    int requestsInConnection_ = 0;
    bool endDone_ = false;
    int requests_ = 0;
    int unansweredPolls_ = 0;
    int speedDialWrites_ = 0;
    bool remoteQuery_ = false;
    // Replies held back by the "late" fault, oldest first.
    std::deque<std::vector<SimMessage>> late_;
    std::vector<SimMessage>* collecting_ = nullptr;
};

} // namespace kalvoran::pbxsim
