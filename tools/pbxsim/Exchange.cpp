/*
 * Answers whole request messages from the scenario's data. Receive counts each request and picks a
 * handler by command and sub; the handlers answer through Reply and Emit, which numbers a message
 * and either sends it or adds it to a batch held back for the late fault. OnTimer sends those
 * batches and polls the open connection. Growth and deletions change the exchange's own copy of
 * the scenario, so later answers show them; speed dial writes go to a separate map.
 */
#include "pbxsim/Exchange.h"

#include <algorithm>

namespace kalvoran::pbxsim {

namespace {

constexpr std::size_t kChargesPerReply = 8;
constexpr std::size_t kCallsPerReply = 10;
constexpr int kSpeedDialPositions = 200;

// Low byte first: 0x2C 0x01 reads as 300. Data that is too short reads as 0, so a record request
// without an index starts at the first record.
std::uint16_t Le16(const std::vector<std::uint8_t>& d, std::size_t at) {
    if (d.size() < at + 2)
        return 0;
    return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

std::uint16_t Be16(const std::vector<std::uint8_t>& d, std::size_t at) {
    if (d.size() < at + 2)
        return 0;
    return static_cast<std::uint16_t>(d[at] << 8 | d[at + 1]);
}

void PutLe16(std::vector<std::uint8_t>& d, std::uint16_t v) {
    d.push_back(static_cast<std::uint8_t>(v & 0xFF));
    d.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutBe16(std::vector<std::uint8_t>& d, std::uint16_t v) {
    d.push_back(static_cast<std::uint8_t>(v >> 8));
    d.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

void PutPacked(std::vector<std::uint8_t>& d, const std::string& digits) {
    const PackedNumber n = PackNumber(digits);
    d.insert(d.end(), n.begin(), n.end());
}

} // namespace

Exchange::Exchange(Scenario scenario, TimerHost& timers, int timerBase, Sender send)
    : s_(std::move(scenario)), timers_(timers), timerBase_(timerBase), send_(std::move(send)) {
    // An absent station that still answers reports the type of exchange A.
    emptyB_.type = s_.a.type;
    refusalsLeft_ = s_.refusals;
    for (const auto& [pos, digits] : s_.speedDial)
        speedDial_[pos] = PackSpeedDial(digits);
}

// The number is given here, not when the message leaves. A poll sent while replies are held back
// therefore overtakes them with a higher number. It wraps from 255 to 0.
void Exchange::Emit(SimMessage m) {
    m.sequence = sequence_++;
    if (collecting_)
        collecting_->push_back(std::move(m));
    else
        send_(m);
}

// Stamps the connection number valid at the moment of the call, so callers must set connection_
// before an answer that opens a connection and clear it only after one that ends it.
void Exchange::Reply(const SimMessage& request, std::uint8_t cmd, std::uint8_t sub,
                     std::vector<std::uint8_t> data) {
    SimMessage m;
    m.station = request.station;
    m.connection = connection_;
    m.command = cmd;
    m.sub = sub;
    m.data = std::move(data);
    Emit(std::move(m));
}

void Exchange::StartKeepAlive() {
    unansweredPolls_ = 0;
    if (s_.keepAliveSeconds > 0)
        timers_.StartTimer(timerBase_, s_.keepAliveSeconds * 1000);
}

bool Exchange::OnTimer(int id) {
    if (id == timerBase_) {
        // Not restarting the timer here is what ends the polling after the endAfter fault, which
        // clears the connection but leaves the timer running.
        if (connection_ == 0)
            return true;
        // With keepAliveMisses 3, three expiries send a poll each and the fourth, if none was
        // answered, drops the connection without a message.
        if (unansweredPolls_ >= s_.keepAliveMisses) {
            // The program has gone away without a word; forget the connection.
            connection_ = 0;
            return true;
        }
        ++unansweredPolls_;
        SimMessage poll;
        poll.connection = connection_;
        poll.command = 0x10;
        poll.sub = 0x20;
        Emit(std::move(poll));
        timers_.StartTimer(timerBase_, s_.keepAliveSeconds * 1000);
        return true;
    }
    if (id == timerBase_ + 1) {
        if (!late_.empty()) {
            // Straight to send_, since these messages already have their sequence numbers.
            for (const SimMessage& m : late_.front())
                send_(m);
            late_.pop_front();
        }
        // One batch per expiry: with lateMs 1000, requests at 0 and 100 ms are answered at about
        // 1000 and 2000 ms.
        if (!late_.empty())
            timers_.StartTimer(timerBase_ + 1, s_.faults.lateMs);
        return true;
    }
    return false;
}

void Exchange::Receive(const SimMessage& r) {
    // The answer to a keep-alive poll. It returns before the counting, so polls do not shift the
    // request numbers that growAt, lateFrom and endAfter refer to.
    if (r.command == 0x18 && r.sub == 0x20) {
        unansweredPolls_ = 0;
        return;
    }
    ++requests_;
    // Before the dispatch, so that request number growAt itself already sees the new records.
    Grow();
    std::vector<SimMessage> held;
    const bool late = s_.faults.lateMs > 0 && requests_ >= s_.faults.lateFrom;
    if (late)
        collecting_ = &held;

    // Filled in by StationPresent, which must come first in each condition: a false result leaves
    // it null and the request unanswered.
    const ExchangeConfig* ex = nullptr;
    switch (r.command) {
    case 0x10:
        if (r.sub == 0x00 || r.sub == 0x03)
            HandleConnection(r);
        else if (r.sub == 0x02 && StationPresent(r, ex))
            HandleStation(r, *ex, r.station);
        else if (r.sub >= 0x14 && r.sub <= 0x17)
            HandleSpeedDial(r);
        break;
    case 0x11:
    case 0x13:
        HandleConnection(r);
        break;
    case 0x20:
        // Country and area code belong to no station, so they are answered even when the request
        // names an absent one.
        if ((r.sub == 0x00 || r.sub == 0x01))
            HandleLocation(r);
        else if (StationPresent(r, ex))
            HandleStation(r, *ex, r.station);
        break;
    case 0x30:
        if (r.sub == 0x02)
            HandleLocation(r);
        else if (StationPresent(r, ex))
            HandleStation(r, *ex, r.station);
        break;
    case 0x40:
    case 0x41:
    case 0x43:
        HandleSpeedDial(r);
        break;
    case 0xB0:
    case 0xB3:
        if (StationPresent(r, ex))
            HandleStation(r, *ex, r.station);
        break;
    default:
        break; // an exchange keeps quiet about what it does not know
    }

    // Connecting and disconnecting do not count. With endAfter 5 the fifth request after the
    // connect still gets its normal answer, then 0x1B ends the connection. endDone_ limits this to
    // once per Exchange, so the next connection lasts.
    if (connection_ != 0 && !(r.command == 0x10 && r.sub == 0x00) && !(r.command == 0x13)) {
        ++requestsInConnection_;
        if (!endDone_ && s_.faults.endAfter > 0 && requestsInConnection_ >= s_.faults.endAfter) {
            endDone_ = true;
            Reply(r, 0x1B, 0x00, {});
            connection_ = 0;
        }
    }

    // held dies with this call, so the pointer must be cleared before returning; otherwise a later
    // poll would be written into it.
    collecting_ = nullptr;
    if (late && !held.empty()) {
        late_.push_back(std::move(held));
        // With more than one batch waiting the timer already runs, and OnTimer restarts it for the
        // next.
        if (late_.size() == 1)
            timers_.StartTimer(timerBase_ + 1, s_.faults.lateMs);
    }
}

// requests_ only counts up, so the equality adds one charge and one call per station, at a single
// request.
void Exchange::Grow() {
    for (int st = 0; st < 2; ++st) {
        ExchangeConfig& ex = s_.Station(st);
        if (ex.growAt != requests_ || (st == 1 && !s_.networked))
            continue;
        // A record after the last one, a minute later: distinct from all others.
        ChargeRecord charge = ex.charges.empty() ? ChargeRecord{} : ex.charges.back();
        // Minute 59 becomes 0 and no other time field moves on; the amount still tells the copy
        // from its model.
        charge.minute = (charge.minute + 1) % 60;
        charge.amount += 10;
        ex.charges.push_back(charge);
        CallRecord call = ex.calls.empty() ? CallRecord{} : ex.calls.back();
        call.minute = (call.minute + 1) % 60;
        ex.calls.push_back(call);
    }
}

// Station 0 is A, and 1 is B when networked. Any other number is absent: depending on absentB it
// gets no answer at all or is answered from emptyB_.
bool Exchange::StationPresent(const SimMessage& r, const ExchangeConfig*& ex) {
    if (r.station == 0) {
        ex = &s_.a;
        return true;
    }
    if (r.station == 1 && s_.networked) {
        ex = &s_.b;
        return true;
    }
    if (s_.absentB == AbsentB::Silent)
        return false;
    ex = &emptyB_;
    return true;
}

void Exchange::HandleConnection(const SimMessage& r) {
    if (r.command == 0x10 && r.sub == 0x00) {
        if (refusalsLeft_ > 0) {
            --refusalsLeft_;
            // Cleared before the reply, so a refusal carries connection 0.
            connection_ = 0;
            Reply(r, 0x1C, 0x00, {});
            return;
        }
        connection_ = nextConnection_++;
        requestsInConnection_ = 0;
        const std::uint8_t echo = r.data.empty() ? 0 : r.data[0];
        Reply(r, 0x18, 0x00, {echo, 0});
        StartKeepAlive();
        return;
    }
    if (r.command == 0x10 && r.sub == 0x03) {
        // Only generation 3 knows the version query: the program takes any
        // answer for generation 3, so a generation-2 exchange stays silent.
        if (s_.generation != '3')
            return;
        std::vector<std::uint8_t> d = {static_cast<std::uint8_t>(s_.generation - '0'), 0, 0, 0};
        d.insert(d.end(), s_.version.begin(), s_.version.end());
        d.push_back(0);
        Reply(r, 0x18, 0x03, std::move(d));
        return;
    }
    if (r.command == 0x11 && r.sub == 0x1D) {
        // The code ends at the first zero byte or at the end of the data, so it matches with or
        // without padding.
        std::string code;
        for (std::uint8_t b : r.data) {
            if (b == 0)
                break;
            code += static_cast<char>(b);
        }
        if (code == s_.releaseCode) {
            Reply(r, 0x19, 0x1D, {});
            remoteQuery_ = true;
            // A second message after the acceptance announces the remote query; a wrong code gets
            // 0x1D alone and leaves remoteQuery_ as it was.
            Reply(r, 0x19, 0x23, {});
        } else {
            Reply(r, 0x1D, 0x1D, {});
        }
        return;
    }
    if (r.command == 0x11 && r.sub == 0x1E) {
        Reply(r, 0x19, 0x1E, {});
        if (remoteQuery_) {
            remoteQuery_ = false;
            Reply(r, 0x1B, 0x23, {});
        }
        return;
    }
    if (r.command == 0x13 && r.sub == 0x00) {
        // Sent before the connection is cleared, so that it still carries the number of the one
        // being closed.
        Reply(r, 0x19, 0x18, {});
        connection_ = 0;
        timers_.StopTimer(timerBase_);
    }
}

void Exchange::HandleLocation(const SimMessage& r) {
    std::vector<std::uint8_t> d = {0, 0, 0};
    if (r.command == 0x20 && r.sub == 0x00) {
        PutPacked(d, s_.country);
        Reply(r, 0x28, 0x00, std::move(d));
    } else if (r.command == 0x20 && r.sub == 0x01) {
        PutPacked(d, s_.area); // an empty code packs to 0xFF: none
        Reply(r, 0x28, 0x01, std::move(d));
    } else {
        Reply(r, 0x38, 0x02, {0, s_.unitPrice});
    }
}

void Exchange::HandleStation(const SimMessage& r, const ExchangeConfig& ex, int station) {
    // Only the record replies tell B from A by their command; the counts under sub 0x0F use 0xB8
    // for both.
    const std::uint8_t recordsCmd = station == 1 ? 0xBC : 0xB8;
    if (r.command == 0x10 && r.sub == 0x02) {
        Reply(r, 0x18, 0x02, {0, static_cast<std::uint8_t>(ex.type)});
    } else if (r.command == 0x20 && r.sub == 0x0C) {
        // S0 ports count from 1, so a missing port byte becomes 0 and is refused with the
        // request's data echoed.
        const int p = r.data.size() >= 2 ? r.data[1] : 0;
        if (r.data.empty() || r.data[0] != 0x40 || p < 1 || p > ex.S0Count()) {
            Reply(r, 0x2C, 0x0C, r.data);
            return;
        }
        const auto it = ex.s0.find(p);
        Reply(r, 0x28, 0x0C,
              {0x40, static_cast<std::uint8_t>(p), it == ex.s0.end() ? std::uint8_t{0} : it->second.mode});
    } else if (r.command == 0x20 && r.sub == 0x0B) {
        const std::uint8_t kind = r.data.empty() ? 0 : r.data[0];
        // Analog ports count from 0, so a missing byte must become -1 to be refused. With 8 analog
        // and 2 door ports, 0 to 9 are accepted.
        const int p = r.data.size() >= 2 ? r.data[1] : -1;
        if (kind == 0x20 && p >= 0 && p < ex.AnalogCount() + ex.DoorCount()) {
            const auto it = ex.analog.find(p);
            Reply(r, 0x28, 0x0B,
                  {0x20, static_cast<std::uint8_t>(p),
                   it == ex.analog.end() ? std::uint8_t{0xFF} : it->second});
        } else if (kind == 0x40 && p >= 1 && p <= ex.S0Count()) {
            std::vector<std::uint8_t> d = {0x40, static_cast<std::uint8_t>(p)};
            const auto it = ex.s0.find(p);
            // The reply has ten two-byte entries whatever is configured, 22 bytes in all; free
            // ones hold 0xFF.
            for (std::size_t i = 0; i < 10; ++i) {
                const bool has = it != ex.s0.end() && i < it->second.tln.size();
                d.push_back(has ? it->second.tln[i] : 0xFF);
                d.push_back(0);
            }
            Reply(r, 0x28, 0x0B, std::move(d));
        } else {
            Reply(r, 0x2C, 0x0B, r.data);
        }
    } else if (r.command == 0x30 && r.sub == 0x0B) {
        const std::uint8_t t = r.data.empty() ? 0xFF : r.data[0];
        const auto all = ex.Participants();
        if (std::find(all.begin(), all.end(), t) == all.end()) {
            Reply(r, 0x3C, 0x0B, r.data);
            return;
        }
        const auto f = ex.factors.find(t);
        std::vector<std::uint8_t> d = {t, 0};
        // A participant without a factor of its own reports 100.
        PutBe16(d, f == ex.factors.end() ? std::uint16_t{100} : f->second);
        Reply(r, 0x38, 0x0B, std::move(d));
    } else if (r.command == 0xB0 && r.sub == 0x0F) {
        if (!ex.statistics)
            return;
        std::vector<std::uint8_t> d;
        PutLe16(d, static_cast<std::uint16_t>(ex.charges.size()));
        PutLe16(d, static_cast<std::uint16_t>(ex.calls.size()));
        d.push_back(0);
        Reply(r, 0xB8, 0x0F, std::move(d));
    } else if (r.command == 0xB0 && r.sub == 0x0B) {
        const std::uint16_t first = Le16(r.data, 0);
        std::vector<std::uint8_t> d;
        PutLe16(d, first);
        // With 20 charges, index 16 returns the last four and index 20 returns just the echoed
        // index, with no records.
        for (std::size_t i = first; i < ex.charges.size() && i < first + kChargesPerReply; ++i)
            EncodeCharge(ex.charges[i], s_.layout, d);
        Reply(r, recordsCmd, 0x0B, std::move(d));
    } else if (r.command == 0xB0 && r.sub == 0x04) {
        const std::uint16_t first = Le16(r.data, 0);
        std::vector<std::uint8_t> d;
        PutLe16(d, first);
        for (std::size_t i = first; i < ex.calls.size() && i < first + kCallsPerReply; ++i)
            EncodeCall(ex.calls[i], d);
        Reply(r, recordsCmd, 0x04, std::move(d));
    } else if (r.command == 0xB3 && (r.sub == 0x0B || r.sub == 0x04) && ex.refuseDelete) {
        Reply(r, 0x1C, r.sub, {});
    } else if (r.command == 0xB3 && (r.sub == 0x0B || r.sub == 0x04)) {
        // ex is read-only here, so the writable object is looked up again. The address decides,
        // because an absent station's number must not lead to a real station's records.
        ExchangeConfig& mutableEx = &ex == &emptyB_ ? emptyB_ : s_.Station(station);
        const std::uint16_t which = Le16(r.data, 0);
        std::size_t removed = 0;
        if (r.sub == 0x0B) {
            // 0xFFFF deletes all, any other value is an index. With 12 charges, 0xFFFF reports 12
            // removed, 5 reports 1 and 12 reports 0. The count is taken before the list changes,
            // and later records move down by one.
            removed = which == 0xFFFF ? mutableEx.charges.size() : (which < mutableEx.charges.size() ? 1 : 0);
            if (which == 0xFFFF)
                mutableEx.charges.clear();
            else if (removed)
                mutableEx.charges.erase(mutableEx.charges.begin() + which);
        } else {
            removed = which == 0xFFFF ? mutableEx.calls.size() : (which < mutableEx.calls.size() ? 1 : 0);
            if (which == 0xFFFF)
                mutableEx.calls.clear();
            else if (removed)
                mutableEx.calls.erase(mutableEx.calls.begin() + which);
        }
        std::vector<std::uint8_t> d;
        PutLe16(d, static_cast<std::uint16_t>(removed));
        Reply(r, 0xBB, r.sub, std::move(d));
    }
}

void Exchange::HandleSpeedDial(const SimMessage& r) {
    if (r.command == 0x10) {
        // Nothing is remembered about these steps: reads and writes work without them, and only
        // 0x14 and 0x16 can be refused.
        const bool refuse = (r.sub == 0x14 && s_.speedDialRefusal == SpeedDialRefusal::Begin) ||
                            (r.sub == 0x16 && s_.speedDialRefusal == SpeedDialRefusal::Prepare);
        Reply(r, refuse ? 0x1C : 0x18, r.sub, {});
        return;
    }
    if (r.sub != 0x05)
        return;
    if (r.command == 0x40) {
        const std::uint16_t first = Be16(r.data, 2);
        std::vector<std::uint8_t> d = {3, 0};
        PutBe16(d, first);
        // Ten positions, each a length byte and its packed digits; an unused one is a lone 0. If
        // only one of them is set, with 4 bytes, the reply has 4 + 5 + 9 = 18 bytes.
        for (int k = 0; k < 10; ++k) {
            const auto it = speedDial_.find(first + k);
            if (it == speedDial_.end()) {
                d.push_back(0);
                continue;
            }
            d.push_back(static_cast<std::uint8_t>(it->second.size()));
            d.insert(d.end(), it->second.begin(), it->second.end());
        }
        Reply(r, 0x48, 0x05, std::move(d));
    } else if (r.command == 0x41) {
        // Counted before the checks, so refused writes count too: speedDialFail 3 fails the third
        // write alone, and 0 fails none.
        ++speedDialWrites_;
        const std::uint16_t pos = Be16(r.data, 2);
        const std::size_t k = r.data.size() > 4 ? r.data[4] : 0;
        std::vector<std::uint8_t> d = {3, 0};
        PutBe16(d, pos);
        // The entry starts at byte 5 after its length in byte 4, so 12 bytes, the longest allowed,
        // need 17 in total. The size check also refuses data too short to hold a length.
        if (speedDialWrites_ == s_.speedDialFail || pos >= kSpeedDialPositions || k > 12 ||
            r.data.size() < 5 + k) {
            Reply(r, 0x4D, 0x05, std::move(d));
            return;
        }
        speedDial_[pos].assign(r.data.begin() + 5, r.data.begin() + 5 + static_cast<std::ptrdiff_t>(k));
        Reply(r, 0x49, 0x05, std::move(d));
    } else if (r.command == 0x43) {
        const std::uint16_t first = Be16(r.data, 2), last = Be16(r.data, 4);
        // Both ends of the range are included; erase returns the next entry, so the loop advances
        // only when it keeps one.
        for (auto it = speedDial_.begin(); it != speedDial_.end();) {
            if (it->first >= first && it->first <= last)
                it = speedDial_.erase(it);
            else
                ++it;
        }
        Reply(r, 0x4B, 0x05, r.data);
    }
}

} // namespace kalvoran::pbxsim
