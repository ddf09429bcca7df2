#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kalvoran {

// Reading every records packet twice: a line error that the frame checksum
// misses rarely strikes the same bytes of two replies. Two equal replies are
// taken; on a difference a third read decides, and three different replies
// mean the line cannot be trusted.
class ReplyVote {
public:
    enum class Result { AskAgain, Agreed, Disagree };

    void Reset() {
        reads_.clear();
        agreed_.clear();
    }

    // The records of a reply to the request for `index`. A reply for another
    // index than the reads kept starts a new vote.
    Result Offer(std::uint16_t index, std::span<const std::uint8_t> records) {
        if (!reads_.empty() && index != index_)
            reads_.clear();
        index_ = index;
        const std::vector<std::uint8_t> read(records.begin(), records.end());
        for (const auto& earlier : reads_) {
            if (earlier == read) {
                agreed_ = read;
                reads_.clear();
                return Result::Agreed;
            }
        }
        reads_.push_back(read);
        if (reads_.size() >= 3) {
            reads_.clear();
            return Result::Disagree;
        }
        return Result::AskAgain;
    }

    // The records two reads agreed on, after Agreed.
    std::span<const std::uint8_t> Agreed() const { return agreed_; }

    // Read twice, the end of an exchange is a reading like any other:
    // "records, then none" for one index is a difference, not an end. True
    // when the empty reply at index stands as the end; otherwise askAgain
    // (the same request once more) or giveUp (the reads differ) was called.
    template <class AskAgain, class GiveUp>
    bool ConfirmEmptyEnd(std::uint16_t index, AskAgain askAgain, GiveUp giveUp) {
        switch (Offer(index, {})) {
        case Result::AskAgain:
            askAgain();
            return false;
        case Result::Disagree:
            giveUp();
            return false;
        case Result::Agreed:
            break;
        }
        return true;
    }

private:
    std::uint16_t index_ = 0;
    std::vector<std::vector<std::uint8_t>> reads_;
    std::vector<std::uint8_t> agreed_;
};

} // namespace kalvoran
