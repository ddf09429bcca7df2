#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Timers.h"
#include "pbxsim/Exchange.h"
#include "pbxsim/Scenario.h"

namespace kalvoran::pbxsim {

// What the CTI server does between its conversation and the exchange: every
// message poked on "CtiSend0" goes to the exchange; every message of the
// exchange goes back as advise data of one item, "CtiSend0" to "CtiSend9" in
// turn. Without a serial line in between, the line faults become their
// nearest equivalents: a poke or a reply that is lost, silence, and a loss
// of the exchange reported as advise data whose byte 0 is 0, its return as 1.
class CtiRelay {
public:
    using Advise = std::function<void(const std::string& item, const std::vector<std::uint8_t>& data)>;
    using Note = std::function<void(const std::string& text)>;

    static constexpr const char* kPokeItem = "CtiSend0";

    // Timers: timerBase (line loss), timerBase + 1 .. + 2 for the exchange.
    CtiRelay(const Scenario& s, TimerHost& timers, int timerBase, Advise advise);

    void SetNote(Note note) { note_ = std::move(note); }
    // Returns false when the poke was not taken (another item, no message).
    bool OnPoke(const std::string& item, const std::vector<std::uint8_t>& data);
    bool OnTimer(int id);

    Exchange& Ex() { return exchange_; }

private:
    void Send(const SimMessage& m);
    void Tell(const std::string& t) const {
        if (note_)
            note_(t);
    }

    TimerHost& timers_;
    int base_;
    Faults faults_;
    Advise advise_;
    Note note_;
    Exchange exchange_;
    int pokes_ = 0;
    int replies_ = 0;
    int nextItem_ = 0;
    bool silent_ = false;
    bool lossDone_ = false;
};

} // namespace kalvoran::pbxsim
