/*
 * Relays messages between a client and the simulated exchange and injects the scenario's faults.
 * OnPoke decodes and counts incoming data for the exchange, whose replies return through Send to
 * the advise callback. Both directions obey silent_, which a line loss clears again by timer.
 */
#include "pbxsim/CtiRelay.h"

namespace kalvoran::pbxsim {

CtiRelay::CtiRelay(const Scenario& s, TimerHost& timers, int timerBase, Advise advise)
    : timers_(timers), base_(timerBase), faults_(s.faults), advise_(std::move(advise)),
      exchange_(s, timers, timerBase + 1, [this](const SimMessage& m) { Send(m); }) {}

void CtiRelay::Send(const SimMessage& m) {
    if (silent_)
        return;
    ++replies_;
    // Counting starts at 1, so a dropTx of 0 drops nothing. A lost reply uses up no item name.
    if (replies_ == faults_.dropTx) {
        Tell("Fehler: Antwort " + std::to_string(replies_) + " geht verloren");
        return;
    }
    const std::string item = "CtiSend" + std::to_string(nextItem_);
    // Item names run from CtiSend0 to CtiSend9 and start over.
    nextItem_ = (nextItem_ + 1) % 10;
    advise_(item, m.Encode());
}

bool CtiRelay::OnPoke(const std::string& item, const std::vector<std::uint8_t>& data) {
    if (item != kPokeItem)
        return false;
    auto m = SimMessage::Decode(data);
    if (!m)
        return false;
    if (silent_)
        return true; // taken, but nobody is there to answer
    ++pokes_;
    if (pokes_ == faults_.dropRx) {
        Tell("Fehler: Nachricht " + std::to_string(pokes_) + " erreicht die Anlage nicht");
        return true;
    }
    exchange_.Receive(*m);
    // The fault strikes after delivery: with silentAfter 3, the exchange still receives message 3.
    if (faults_.silentAfter > 0 && pokes_ >= faults_.silentAfter) {
        Tell("Fehler: die Anlage schweigt ab jetzt");
        silent_ = true;
    } else if (faults_.lineLossAfter > 0 && pokes_ >= faults_.lineLossAfter && !lossDone_) {
        // The flag limits the line loss to one occurrence, as pokes_ stays above the threshold
        // afterwards.
        lossDone_ = true;
        Tell("Fehler: Verbindung zur Anlage verloren fuer " + std::to_string(faults_.lineLossMs / 1000) +
             " s");
        advise_("CtiSend0", {0});
        silent_ = true;
        timers_.StartTimer(base_, faults_.lineLossMs);
    }
    return true;
}

bool CtiRelay::OnTimer(int id) {
    if (id == base_) {
        silent_ = false;
        Tell("Verbindung zur Anlage wieder da");
        advise_("CtiSend0", {1});
        return true;
    }
    return exchange_.OnTimer(id);
}

} // namespace kalvoran::pbxsim
