#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "pbx/link/CtiCodes.h"

namespace kalvoran {

// One message to or from the exchange, in its wire layout:
//   0 length (bytes that follow; over the serial line it also counts the two
//     checksum bytes), 1-2 markers 0xAA 0xE0, 3 sequence number, 4 station,
//   5-6 connection number (LE), 7 command, 8 sub-code, 9 n, 10.. n data bytes.
// Received messages are read only through offsets 4 to 10 + n - 1, with n taken
// from offset 9 and bounded by the buffer, so a peer's wrong length byte cannot
// make a reader leave the 256 bytes.
struct CtiMsg {
    static constexpr std::size_t kSize = 256;
    static constexpr std::size_t kHeaderSize = 10;
    static constexpr std::size_t kMaxData = kSize - kHeaderSize; // 246

    std::array<std::uint8_t, kSize> bytes{};

    std::uint8_t Length() const { return bytes[0]; }
    std::uint8_t Sequence() const { return bytes[3]; }
    std::uint8_t Station() const { return bytes[4]; }
    std::uint16_t ConnectionNumber() const { return static_cast<std::uint16_t>(bytes[5] | (bytes[6] << 8)); }
    std::uint8_t Command() const { return bytes[7]; }
    std::uint8_t SubCode() const { return bytes[8]; }
    bool Is(std::uint8_t command, std::uint8_t subCode) const {
        return Command() == command && SubCode() == subCode;
    }
    bool Is(CtiCode code) const { return Is(code.command, code.subCode); }

    // n from offset 9, never more than the buffer holds.
    std::size_t DataLength() const { return std::min<std::size_t>(bytes[9], kMaxData); }
    const std::uint8_t* Data() const { return bytes.data() + kHeaderSize; }
    // Data byte i, or 0 when i lies beyond the message's data.
    std::uint8_t DataByte(std::size_t i) const { return i < DataLength() ? bytes[kHeaderSize + i] : 0; }
    std::uint16_t DataLE(std::size_t i) const {
        return static_cast<std::uint16_t>(DataByte(i) | (DataByte(i + 1) << 8));
    }
    std::uint16_t DataBE(std::size_t i) const {
        return static_cast<std::uint16_t>((DataByte(i) << 8) | DataByte(i + 1));
    }
};

} // namespace kalvoran
