#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kalvoran::pbxsim {

// One message as the exchange sees it: header fields, command, sub-code and
// data. On the line it is the same layout the program uses (length byte,
// two markers, sequence number, station, connection number, command,
// sub-code, data length, data).
struct SimMessage {
    std::uint8_t sequence = 0;
    std::uint8_t station = 0;
    std::uint16_t connection = 0;
    std::uint8_t command = 0;
    std::uint8_t sub = 0;
    std::vector<std::uint8_t> data;

    // Bytes from offset 0 (the length byte, 9 + data length) on.
    std::vector<std::uint8_t> Encode() const;

    // Reads a message from bytes laid out from offset 0. The length byte and
    // the markers are not trusted; the data length at offset 9 is bounded by
    // the bytes present. Fewer than 10 bytes give nothing.
    static std::optional<SimMessage> Decode(const std::vector<std::uint8_t>& bytes);
};

constexpr std::uint8_t kMarker1 = 0xAA;
constexpr std::uint8_t kMarker2 = 0xE0;

// "10/02" style text of command and sub-code and a short name of the message
// in the direction given, for the log.
std::string DescribeMessage(const SimMessage& m, bool fromExchange);

} // namespace kalvoran::pbxsim
