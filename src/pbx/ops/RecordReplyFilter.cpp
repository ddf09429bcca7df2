#include "pbx/ops/RecordReplyFilter.h"

#include "pbx/link/CtiMsg.h"

namespace kalvoran {

void RecordReplyFilter::Reset() {
    *this = RecordReplyFilter{};
}

void RecordReplyFilter::Requested(std::uint8_t station, std::uint16_t index) {
    if (station != station_ || index != index_)
        askedAgain_ = false;
    outstanding_ = true;
    station_ = station;
    index_ = index;
}

bool RecordReplyFilter::IsRepeat(std::uint8_t station, std::size_t length, std::uint16_t first) const {
    if (station >= last_.size() || !last_[station].seen)
        return false;
    const Answer& a = last_[station];
    // Without an index (n below 2) only the length tells replies apart.
    return length < 2 ? a.length < 2 : (a.length >= 2 && a.first == first);
}

void RecordReplyFilter::Remember(std::uint8_t station, std::size_t length, std::uint16_t first) {
    if (station < last_.size())
        last_[station] = Answer{true, length, first};
}

RecordReplyFilter::Verdict RecordReplyFilter::Judge(const CtiMsg& reply) {
    if (!outstanding_)
        return Verdict::Ignore;
    const std::size_t n = reply.DataLength();
    const std::uint16_t first = n >= 2 ? reply.DataLE(0) : 0;
    const std::uint8_t station = reply.Station();
    endedEmpty_ = false;
    if (station != station_) {
        if (IsRepeat(station, n, first))
            return Verdict::Ignore;
        outstanding_ = false;
        if (n > 2 && first == index_ && !askedAgain_) {
            askedAgain_ = true;
            return Verdict::AskAgain;
        }
        Remember(station, n, first);
        return Verdict::EndOfExchange;
    }
    // Only a reply that brings records must answer the index requested: an
    // index-only reply adds nothing that could be doubled, and it ends this
    // exchange whatever index the exchange puts into it.
    if (n > 2 && first != index_)
        return Verdict::Ignore;
    outstanding_ = false;
    Remember(station, n, first);
    endedEmpty_ = n <= 2;
    return n <= 2 ? Verdict::EndOfExchange : Verdict::Take;
}

} // namespace kalvoran
