#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "pbx/ops/RecordPlausibility.h"
#include "pbx/ops/RecordReplyFilter.h"
#include "pbx/ops/ReplyVote.h"

namespace kalvoran {

// When the two downloads ask for the same records once more: the double
// reading's vote on every reply and on an empty end of an exchange, and the
// repeats of a reply whose records are implausible. Each download passes its
// own request (askAgain, for the index just asked on the exchange being
// read) and its own end of a garbled reading (giveUp).
class ReplyRepeats {
public:
    void Reset() {
        vote_.Reset();
        garbled_ = 0;
    }

    // A reply the filter took. Read twice (doubleRead), the vote decides; the
    // records to store, or none when askAgain or giveUp was called.
    template <class AskAgain, class GiveUp>
    std::optional<std::span<const std::uint8_t>> Vote(bool doubleRead, std::uint16_t index,
                                                      std::span<const std::uint8_t> records,
                                                      AskAgain askAgain, GiveUp giveUp) {
        if (!doubleRead)
            return records;
        switch (vote_.Offer(index, records)) {
        case ReplyVote::Result::AskAgain:
            askAgain();
            return std::nullopt;
        case ReplyVote::Result::Disagree:
            giveUp();
            return std::nullopt;
        case ReplyVote::Result::Agreed:
            break;
        }
        return vote_.Agreed();
    }

    // The filter saw the end of the exchange being read. True when it stands;
    // read twice, an empty reply is voted on as any other.
    template <class AskAgain, class GiveUp>
    bool ConfirmEnd(bool doubleRead, const RecordReplyFilter& replies, AskAgain askAgain, GiveUp giveUp) {
        if (!doubleRead || !replies.EndedEmpty())
            return true;
        return vote_.ConfirmEmptyEnd(replies.Index(), askAgain, giveUp);
    }

    // The stored reply was plausible (true) or not: an implausible one is asked
    // for again kGarbledRepeats times in a row before giveUp.
    template <class AskAgain, class GiveUp> void Stored(bool plausible, AskAgain askAgain, GiveUp giveUp) {
        if (plausible) {
            garbled_ = 0;
        } else if (garbled_ < kGarbledRepeats) {
            ++garbled_;
            askAgain();
        } else {
            giveUp();
        }
    }

private:
    ReplyVote vote_;
    int garbled_ = 0; // repeats of the index being read
};

} // namespace kalvoran
