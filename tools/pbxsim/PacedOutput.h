#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

namespace kalvoran::pbxsim {

// Bytes waiting for the line. Without a baud rate everything goes out at
// once; with one, strictly as a line of that rate carries them (ten bits a
// byte, back to back, each handed over when its last bit has passed), and a
// line that was idle gives no credit for the quiet time. Urgent bytes go
// ahead of the bytes still waiting.
class PacedOutput {
public:
    using ClockType = std::chrono::steady_clock;

    explicit PacedOutput(int baud = 0);

    void Put(const std::vector<std::uint8_t>& bytes, bool urgent);
    bool Pending() const { return !queue_.empty(); }
    // Bytes that may be written now; they count as written.
    std::vector<std::uint8_t> TakeDue();
    // Milliseconds until the next byte may go out (0 = now), -1 when empty.
    int MillisToNext() const;
    // The same in microseconds, for a loop that can wait that finely: a wait
    // rounded up to whole milliseconds would hold every handshake byte back.
    std::int64_t MicrosToNext() const;
    int ByteMicros() const { return byteMicros_; }

private:
    int byteMicros_ = 0;
    std::deque<std::uint8_t> queue_;
    ClockType::time_point nextAt_{};
};

} // namespace kalvoran::pbxsim
