#pragma once

#include <cstdint>

namespace kalvoran {

// The command and sub-code of every message the system sends to the exchange
// or understands from it, in one place for the builders, the readers, the
// operations and their tests.
struct CtiCode {
    std::uint8_t command;
    std::uint8_t subCode;
};

namespace cti {

// ---- Requests ----
inline constexpr CtiCode kConnect{0x10, 0x00};
inline constexpr CtiCode kTypeQuery{0x10, 0x02};
inline constexpr CtiCode kVersionQuery{0x10, 0x03};
inline constexpr CtiCode kSpeedDialBegin{0x10, 0x14};
inline constexpr CtiCode kSpeedDialRelease{0x10, 0x15};
inline constexpr CtiCode kSpeedDialPrepare{0x10, 0x16};
inline constexpr CtiCode kSpeedDialFinish{0x10, 0x17};
inline constexpr CtiCode kSetReleaseCode{0x11, 0x1D};
inline constexpr CtiCode kClearReleaseCode{0x11, 0x1E};
inline constexpr CtiCode kRelease{0x13, 0x00};
inline constexpr CtiCode kKeepAliveAnswer{0x18, 0x20};
inline constexpr CtiCode kCountryCodeQuery{0x20, 0x00};
inline constexpr CtiCode kAreaCodeQuery{0x20, 0x01};
inline constexpr CtiCode kPortNumbersQuery{0x20, 0x0B};
inline constexpr CtiCode kPortSettingsQuery{0x20, 0x0C};
inline constexpr CtiCode kPttFactorQuery{0x30, 0x02};
inline constexpr CtiCode kChargeFactorQuery{0x30, 0x0B};
inline constexpr CtiCode kSpeedDialRead{0x40, 0x05};
inline constexpr CtiCode kSpeedDialWrite{0x41, 0x05};
inline constexpr CtiCode kSpeedDialDelete{0x43, 0x05};

// The record group: requests carry the station given by their caller.
inline constexpr std::uint8_t kRecordQuery = 0xB0;
inline constexpr std::uint8_t kRecordDelete = 0xB3;
// Sub-codes of the record group, in requests and replies alike.
inline constexpr std::uint8_t kStatistics = 0x0F;
inline constexpr std::uint8_t kChargeRecords = 0x0B;
inline constexpr std::uint8_t kCallRecords = 0x04;
inline constexpr CtiCode kRecordStatistics{kRecordQuery, kStatistics};
inline constexpr CtiCode kChargeRecordsQuery{kRecordQuery, kChargeRecords};
inline constexpr CtiCode kCallRecordsQuery{kRecordQuery, kCallRecords};
inline constexpr CtiCode kDeleteChargeRecords{kRecordDelete, kChargeRecords};
inline constexpr CtiCode kDeleteCallRecords{kRecordDelete, kCallRecords};

// ---- Replies and unsolicited messages ----
inline constexpr CtiCode kKeepAlivePoll{0x10, 0x20};
inline constexpr CtiCode kAccepted{0x18, 0x00};
inline constexpr CtiCode kExchangeType{0x18, 0x02};
inline constexpr CtiCode kSoftwareVersion{0x18, 0x03};
inline constexpr CtiCode kAcknowledged{0x19, 0x18};
inline constexpr CtiCode kReleaseCodeAccepted{0x19, 0x1D};
inline constexpr CtiCode kRemoteQueryEnded{0x19, 0x1E};
inline constexpr CtiCode kRemoteQueryActive{0x19, 0x23};
inline constexpr CtiCode kConnectionEnded{0x1B, 0x00};
inline constexpr CtiCode kRemoteQueryInactive{0x1B, 0x23};
inline constexpr CtiCode kRefused{0x1C, 0x00};
inline constexpr CtiCode kReleaseCodeRejected{0x1D, 0x1D};
inline constexpr CtiCode kCountryCode{0x28, 0x00};
inline constexpr CtiCode kAreaCode{0x28, 0x01};
inline constexpr CtiCode kPortNumbers{0x28, 0x0B};
inline constexpr CtiCode kPortMode{0x28, 0x0C};
inline constexpr CtiCode kPttFactor{0x38, 0x02};
inline constexpr CtiCode kChargeFactor{0x38, 0x0B};
inline constexpr CtiCode kSpeedDialPositions{0x48, 0x05};
// Records replies come as either command; the statistics reply of the
// record statistics operation only as the first.
inline constexpr std::uint8_t kRecordReply = 0xB8;
inline constexpr std::uint8_t kRecordReplyAlt = 0xBC;

// The answer to a delete request: 0xBB with the request's sub-code, data
// bytes 0-1 the number of records the exchange removed (LE). A refusal comes
// as 0x1C with the request's sub-code.
inline constexpr std::uint8_t kRecordDeleted = 0xBB;
inline constexpr std::uint8_t kRecordRefused = 0x1C;

inline constexpr bool IsRecordReply(std::uint8_t command) {
    return command == kRecordReply || command == kRecordReplyAlt;
}

} // namespace cti

// The exchange a record request goes to: A, or B of a networked pair. A type
// of its own, like the index below, so that the two arguments of a records
// request cannot be swapped unnoticed.
enum class Station : std::uint8_t { A = 0, B = 1 };

inline constexpr Station StationOf(std::uint8_t byte) {
    return byte ? Station::B : Station::A;
}
inline constexpr std::uint8_t StationByte(Station s) {
    return static_cast<std::uint8_t>(s);
}

// The index of the first record a records request asks for.
class RecordIndex {
public:
    constexpr explicit RecordIndex(std::uint16_t value) : value_(value) {}
    constexpr std::uint16_t Value() const { return value_; }
    constexpr bool operator==(const RecordIndex&) const = default;

private:
    std::uint16_t value_;
};

} // namespace kalvoran
