#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pbx/link/CtiMsg.h"

namespace kalvoran {

// Readers of the replies and unsolicited messages the system understands. Each
// returns nothing when the message has another command or sub-code; values are
// read only from the message's own data (n at offset 9), missing bytes as 0.

// 0x18/0x00: the header's new connection number and the echoed random byte.
struct CtiAcceptance {
    std::uint16_t connection = 0;
    std::uint8_t echoedByte = 0;
};
std::optional<CtiAcceptance> ReadAcceptance(const CtiMsg& msg);

// 0x10/0x20: the exchange's keep-alive poll; the connection number it carries.
std::optional<std::uint16_t> ReadKeepAlivePoll(const CtiMsg& msg);

// 0x18/0x02: the exchange type character (data byte 1).
std::optional<char> ReadExchangeType(const CtiMsg& msg);

// 0x18/0x03: the software version text from data byte 4 up to its zero byte.
std::optional<std::string> ReadSoftwareVersion(const CtiMsg& msg);

// 0x28/0x00: the country code digits, packed from data byte 3.
std::optional<std::string> ReadCountryCode(const CtiMsg& msg);

// 0x28/0x01: the area code digits, packed from data byte 3; an empty text when
// the exchange has none (0xFF there).
std::optional<std::string> ReadAreaCode(const CtiMsg& msg);

// 0x38/0x02: the charge-unit price factor (data byte 1).
std::optional<std::uint8_t> ReadPttFactor(const CtiMsg& msg);

// 0x38/0x0B: a participant's charge factor.
struct CtiChargeFactor {
    std::uint8_t participant = 0; // packed two digits
    std::uint16_t factor = 0;     // data bytes 2-3, high byte first
};
std::optional<CtiChargeFactor> ReadChargeFactor(const CtiMsg& msg);

// 0x28/0x0B: the participant numbers of a port (packed two digits each; 0xFF
// marks an empty place of an S0 port).
struct CtiPortNumbers {
    std::uint8_t kind = 0; // 0x20 analogue or door port, 0x40 S0 port
    std::uint8_t port = 0; // index from 0 (0x20) or S0 number from 1 (0x40)
    std::vector<std::uint8_t> participants;
};
std::optional<CtiPortNumbers> ReadPortNumbers(const CtiMsg& msg);

// 0x28/0x0C: the mode of an S0 port (data byte 1 the port, byte 2 the mode).
struct CtiPortMode {
    std::uint8_t port = 0;
    std::uint8_t mode = 0;
};
std::optional<CtiPortMode> ReadPortMode(const CtiMsg& msg);

// 0xB8 or 0xBC / 0x0F: the record statistics. `command` tells which of the
// two it came as, for the callers that accept only 0xB8.
struct CtiRecordCounts {
    std::uint8_t command = 0;
    std::uint16_t chargeRecords = 0;
    std::uint16_t callRecords = 0;
};
std::optional<CtiRecordCounts> ReadRecordStatistics(const CtiMsg& msg);

// 0xB8 or 0xBC with sub-code 0x0B (charge records) or 0x04 (call records): the
// index of the first record and the record bytes that follow it (a view into
// msg, valid as long as msg is).
struct CtiRecordBlock {
    std::uint16_t firstIndex = 0;
    std::span<const std::uint8_t> records;
};
std::optional<CtiRecordBlock> ReadChargeRecords(const CtiMsg& msg);
std::optional<CtiRecordBlock> ReadCallRecords(const CtiMsg& msg);

// 0x48/0x05: up to ten speed-dial positions from the first one given in data
// bytes 2-3 (BE); each entry is a length byte L and L bytes of packed digits.
// An entry that would run past the data ends the list.
struct CtiSpeedDialPositions {
    std::uint16_t firstPosition = 0;
    std::vector<std::string> numbers;
};
std::optional<CtiSpeedDialPositions> ReadSpeedDialPositions(const CtiMsg& msg);

} // namespace kalvoran
