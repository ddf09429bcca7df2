#include "pbxsim/PacedOutput.h"

#include <algorithm>

namespace kalvoran::pbxsim {

PacedOutput::PacedOutput(int baud) : byteMicros_(baud > 0 ? 10'000'000 / baud : 0) {}

void PacedOutput::Put(const std::vector<std::uint8_t>& bytes, bool urgent) {
    // An idle line starts the first byte when it is put, never earlier: the
    // quiet time before gives no credit.
    if (queue_.empty() && byteMicros_ > 0) {
        const auto now = ClockType::now();
        if (nextAt_ < now)
            nextAt_ = now;
    }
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
    // A byte is handed over once its ten bits have passed the line, as the
    // far side of a real line would have it.
    const auto now = ClockType::now();
    const auto byte = std::chrono::microseconds(byteMicros_);
    while (!queue_.empty() && nextAt_ + byte <= now) {
        out.push_back(queue_.front());
        queue_.pop_front();
        nextAt_ += byte;
    }
    return out;
}

std::int64_t PacedOutput::MicrosToNext() const {
    if (queue_.empty())
        return -1;
    if (byteMicros_ == 0)
        return 0;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        nextAt_ + std::chrono::microseconds(byteMicros_) - ClockType::now())
                        .count();
    return us <= 0 ? 0 : us;
}

int PacedOutput::MillisToNext() const {
    // Rounded up, so the loop sleeps until the byte is due instead of waking
    // early and finding nothing to send.
    const std::int64_t us = MicrosToNext();
    return us <= 0 ? static_cast<int>(us) : static_cast<int>((us + 999) / 1000);
}

} // namespace kalvoran::pbxsim
