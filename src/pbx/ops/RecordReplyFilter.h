#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kalvoran {

struct CtiMsg;

// Decides what a records reply means for a download that reads packets by
// index from one exchange after the other. The exchange repeats a frame whose
// acknowledgement it missed, and the link delivers it again, so a reply is
// taken only as the answer to the request outstanding. A reply from the other
// exchange still means that the exchange being read has no more records, as
// the exchanges signal it, unless it is a repetition of a reply taken before.
// Such a reply that carries records for the index requested may also be our
// own answer with its station byte damaged on the line behind a fitting
// checksum: it is asked for once more (AskAgain), and only a second such
// answer ends the exchange, so a damaged byte cannot end a download early.
class RecordReplyFilter {
public:
    enum class Verdict { Take, EndOfExchange, Ignore, AskAgain };

    void Reset();
    // A request for records from `index` went to `station`.
    void Requested(std::uint8_t station, std::uint16_t index);
    bool Outstanding() const { return outstanding_; }
    Verdict Judge(const CtiMsg& reply);
    // The last EndOfExchange came from the exchange being read, with no
    // records for the index requested (not from the other exchange): a
    // reading that is to be confirmed by a second one.
    bool EndedEmpty() const { return endedEmpty_; }
    std::uint16_t Index() const { return index_; }

private:
    struct Answer {
        bool seen = false;
        std::size_t length = 0;
        std::uint16_t first = 0;
    };
    bool IsRepeat(std::uint8_t station, std::size_t length, std::uint16_t first) const;
    void Remember(std::uint8_t station, std::size_t length, std::uint16_t first);

    bool outstanding_ = false;
    bool askedAgain_ = false; // for the request outstanding, after a foreign reply
    bool endedEmpty_ = false;
    std::uint8_t station_ = 0;
    std::uint16_t index_ = 0;
    std::array<Answer, 2> last_{};
};

} // namespace kalvoran
