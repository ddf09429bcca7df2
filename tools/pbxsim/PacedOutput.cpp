#include "pbxsim/PacedOutput.h"

#include <algorithm>

namespace kalvoran::pbxsim {

PacedOutput::PacedOutput(int baud) : byteMicros_(baud > 0 ? 10'000'000 / baud : 0) {}

void PacedOutput::Put(const std::vector<std::uint8_t>& bytes, bool urgent) {
    if (urgent)
        queue_.insert(queue_.begin(), bytes.begin(), bytes.end());
    else
        queue_.insert(queue_.end(), bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> PacedOutput::TakeDue() {
    std::vector<std::uint8_t> out;
    if (byteMicros_ == 0) {
        out.assign(queue_.begin(), queue_.end());
        queue_.clear();
        return out;
    }
    const auto now = ClockType::now();
    if (nextAt_ < now - std::chrono::milliseconds(20))
        nextAt_ = now; // the line was idle: no credit for the quiet time
    while (!queue_.empty() && nextAt_ <= now) {
        out.push_back(queue_.front());
        queue_.pop_front();
        nextAt_ += std::chrono::microseconds(byteMicros_);
    }
    return out;
}

int PacedOutput::MillisToNext() const {
    if (queue_.empty())
        return -1;
    if (byteMicros_ == 0)
        return 0;
    // Rounded up, so the loop sleeps until the byte is due instead of waking
    // early and finding nothing to send.
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(nextAt_ - ClockType::now()).count();
    return us <= 0 ? 0 : static_cast<int>((us + 999) / 1000);
}

} // namespace kalvoran::pbxsim
