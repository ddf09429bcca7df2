#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kalvoran {

// Read-only view of one received message buffer (256 bytes). Only offsets 4
// to 10 + n - 1 carry meaning; every read is bounded by the buffer.
class LinkMessage {
public:
    static constexpr std::size_t kBufferSize = 256;
    static constexpr std::size_t kDataOffset = 10;
    static constexpr std::size_t kMaxData = kBufferSize - kDataOffset;

    explicit LinkMessage(const std::uint8_t* buffer) : b_(buffer) {}

    std::uint8_t Station() const { return b_[4]; }
    std::uint16_t ConnectionNumber() const { return static_cast<std::uint16_t>(b_[5] | (b_[6] << 8)); }
    std::uint8_t Command() const { return b_[7]; }
    std::uint8_t SubCode() const { return b_[8]; }
    // Data length as the message claims it, cut to what the buffer holds.
    std::size_t DataLength() const { return b_[9] < kMaxData ? b_[9] : kMaxData; }
    const std::uint8_t* Data() const { return b_ + kDataOffset; }
    // Data byte i, 0 beyond the data.
    std::uint8_t DataByte(std::size_t i) const { return i < DataLength() ? b_[kDataOffset + i] : 0; }
    std::uint16_t DataLe16(std::size_t i) const {
        return static_cast<std::uint16_t>(DataByte(i) | (DataByte(i + 1) << 8));
    }
    // Zero-terminated text from data byte i on, never beyond the data.
    std::string DataText(std::size_t i) const {
        std::string text;
        for (std::size_t k = i; k < DataLength() && b_[kDataOffset + k] != 0; ++k)
            text.push_back(static_cast<char>(b_[kDataOffset + k]));
        return text;
    }
    bool Is(std::uint8_t command, std::uint8_t subCode) const {
        return Command() == command && SubCode() == subCode;
    }

private:
    const std::uint8_t* b_;
};

} // namespace kalvoran
