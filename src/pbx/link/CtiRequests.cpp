#include "pbx/link/CtiRequests.h"

#include <ctime>
#include <vector>

#include "pbx/link/CtiDigits.h"
#include "pbx/link/TkLink.h"

namespace kalvoran {

namespace {

std::uint8_t Hi(std::uint16_t v) {
    return static_cast<std::uint8_t>(v >> 8);
}
std::uint8_t Lo(std::uint16_t v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}

} // namespace

CtiRequests::CtiRequests(SecondsSource seconds) : seconds_(std::move(seconds)) {
    if (!seconds_)
        seconds_ = [] { return static_cast<std::uint32_t>(std::time(nullptr)); };
}

bool CtiRequests::Build(std::uint8_t station, std::uint8_t command, std::uint8_t subCode,
                        const std::uint8_t* data, std::size_t n) {
    if (n > CtiMsg::kMaxData)
        n = CtiMsg::kMaxData;
    buffer_.bytes.fill(0);
    buffer_.bytes[0] = static_cast<std::uint8_t>(9 + n);
    buffer_.bytes[1] = 0xAA;
    buffer_.bytes[2] = 0xE0;
    buffer_.bytes[3] = sequence_++;
    buffer_.bytes[4] = station;
    buffer_.bytes[5] = Lo(headerConnection_);
    buffer_.bytes[6] = Hi(headerConnection_);
    buffer_.bytes[7] = command;
    buffer_.bytes[8] = subCode;
    buffer_.bytes[9] = static_cast<std::uint8_t>(n);
    for (std::size_t i = 0; i < n; ++i)
        buffer_.bytes[CtiMsg::kHeaderSize + i] = data[i];
    return link_ != nullptr && link_->Send(buffer_);
}

void CtiRequests::MatchConnection(std::uint16_t number, std::uint8_t echoedByte) {
    headerConnection_ = (echoedByte == sentRandomByte_ || number == 0) ? number : 0;
}

bool CtiRequests::CtiConnect() {
    if (random_ == 0)
        random_ = static_cast<std::uint16_t>(seconds_() & 0xFFFF);
    // A 16-bit linear congruential step: every value has a successor, so the
    // state only returns to 0 (and is seeded again) after a full period.
    random_ = static_cast<std::uint16_t>(random_ * 25173u + 13849u);
    sentRandomByte_ = Lo(random_);
    headerConnection_ = 0;
    const std::uint8_t data[] = {sentRandomByte_, 14};
    return Build(0x10, 0x00, data, sizeof data);
}

bool CtiRequests::CtiTypeQuery() {
    return Build(0x10, 0x02);
}
bool CtiRequests::CtiVersionQuery() {
    return Build(0x10, 0x03);
}
bool CtiRequests::CtiSpeedDialBegin() {
    return Build(0x10, 0x14);
}
bool CtiRequests::CtiSpeedDialRelease() {
    return Build(0x10, 0x15);
}
bool CtiRequests::CtiSpeedDialPrepare() {
    return Build(0x10, 0x16);
}
bool CtiRequests::CtiSpeedDialFinish() {
    return Build(0x10, 0x17);
}

bool CtiRequests::CtiSetReleaseCode(std::string_view code) {
    if (code.size() > CtiMsg::kMaxData - 1)
        code = code.substr(0, CtiMsg::kMaxData - 1);
    std::vector<std::uint8_t> data(code.begin(), code.end());
    data.push_back(0);
    return Build(0x11, 0x1D, data.data(), data.size());
}

bool CtiRequests::CtiClearReleaseCode() {
    return Build(0x11, 0x1E);
}

bool CtiRequests::CtiRelease() {
    const bool sent = Build(0x13, 0x00);
    headerConnection_ = 0;
    return sent;
}

bool CtiRequests::CtiKeepAliveAnswer() {
    return Build(0x18, 0x20);
}

bool CtiRequests::CtiCountryCodeQuery() {
    const std::uint8_t data[] = {0, 0, 0};
    return Build(0x20, 0x00, data, sizeof data);
}

bool CtiRequests::CtiAreaCodeQuery() {
    const std::uint8_t data[] = {0, 0, 0};
    return Build(0x20, 0x01, data, sizeof data);
}

bool CtiRequests::CtiPortNumbersQuery(std::uint8_t kind, std::uint8_t port) {
    const std::uint8_t data[] = {kind, port};
    return Build(0x20, 0x0B, data, sizeof data);
}

bool CtiRequests::CtiPortSettingsQuery(std::uint8_t s0Port) {
    const std::uint8_t data[] = {0x40, s0Port};
    return Build(0x20, 0x0C, data, sizeof data);
}

bool CtiRequests::CtiPttFactorQuery() {
    return Build(0x30, 0x02);
}

bool CtiRequests::CtiChargeFactorQuery(std::uint8_t participant) {
    static const char kHex[] = "0123456789ABCDEF";
    const auto data = PackPair(kHex[participant >> 4], kHex[participant & 0xF]);
    return Build(0x30, 0x0B, data.data(), data.size());
}

bool CtiRequests::CtiSpeedDialRead(std::uint16_t firstPosition) {
    const std::uint8_t data[] = {3, 0, Hi(firstPosition), Lo(firstPosition)};
    return Build(0x40, 0x05, data, sizeof data);
}

bool CtiRequests::CtiSpeedDialWrite(std::uint16_t position, std::string_view digits) {
    constexpr std::size_t kMaxPacked = CtiMsg::kMaxData - 14;
    if (digits.size() > 2 * kMaxPacked)
        digits = digits.substr(0, 2 * kMaxPacked);
    const PackedDigits packed = PackDigits(digits);
    std::vector<std::uint8_t> data = {3, 0, Hi(position), Lo(position),
                                      static_cast<std::uint8_t>(packed.count)};
    data.insert(data.end(), packed.bytes.begin(), packed.bytes.begin() + packed.count);
    data.insert(data.end(), 9, 0);
    return Build(0x41, 0x05, data.data(), data.size());
}

bool CtiRequests::CtiSpeedDialDelete(std::uint16_t firstPosition, std::uint16_t lastPosition) {
    const std::uint8_t data[] = {
        0x54, 0, Hi(firstPosition), Lo(firstPosition), Hi(lastPosition), Lo(lastPosition)};
    return Build(0x43, 0x05, data, sizeof data);
}

bool CtiRequests::CtiRecordStatistics(std::uint8_t station) {
    const std::uint8_t data[] = {0, 0, 0, 0, 0};
    return Build(station, 0xB0, 0x0F, data, sizeof data);
}

bool CtiRequests::CtiChargeRecordsQuery(std::uint8_t station, std::uint16_t firstIndex) {
    const std::uint8_t data[] = {Lo(firstIndex), Hi(firstIndex)};
    return Build(station, 0xB0, 0x0B, data, sizeof data);
}

bool CtiRequests::CtiCallRecordsQuery(std::uint8_t station, std::uint16_t firstIndex) {
    const std::uint8_t data[] = {Lo(firstIndex), Hi(firstIndex)};
    return Build(station, 0xB0, 0x04, data, sizeof data);
}

bool CtiRequests::CtiDeleteChargeRecords(std::uint8_t station) {
    const std::uint8_t data[] = {0xFF, 0xFF};
    return Build(station, 0xB3, 0x0B, data, sizeof data);
}

bool CtiRequests::CtiDeleteCallRecords(std::uint8_t station) {
    const std::uint8_t data[] = {0xFF, 0xFF};
    return Build(station, 0xB3, 0x04, data, sizeof data);
}

} // namespace kalvoran
