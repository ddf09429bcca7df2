/*
 * Builds the outgoing requests. The public methods lay out their data bytes and pass them to
 * Build, which adds the header from the shared sequence number, station and connection number and
 * sends the one reused buffer through the current link. CtiConnect starts a connection by sending
 * a random byte, and MatchConnection takes the exchange's number only if that byte comes back.
 * Later requests carry that number until CtiRelease or a new CtiConnect clears it.
 */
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
    // An empty function counts as no source, so CtiConnect can call seconds_ without a check.
    if (!seconds_)
        seconds_ = [] { return static_cast<std::uint32_t>(std::time(nullptr)); };
}

bool CtiRequests::Build(std::uint8_t station, CtiCode code, const std::uint8_t* data, std::size_t n) {
    if (n > CtiMsg::kMaxData)
        n = CtiMsg::kMaxData;
    // The buffer is reused, so without this the tail of a longer earlier request would stay behind
    // the new data.
    buffer_.bytes.fill(0);
    // Counts the bytes after this one: nine header bytes and the data. Two data bytes give 11, for
    // 12 bytes in all.
    buffer_.bytes[0] = static_cast<std::uint8_t>(9 + n);
    buffer_.bytes[1] = 0xAA;
    buffer_.bytes[2] = 0xE0;
    // Moves on with each request built, even if sending fails, and wraps from 255 to 0.
    buffer_.bytes[3] = sequence_++;
    buffer_.bytes[4] = station;
    // The connection number goes low byte first.
    buffer_.bytes[5] = Lo(headerConnection_);
    buffer_.bytes[6] = Hi(headerConnection_);
    buffer_.bytes[7] = code.command;
    buffer_.bytes[8] = code.subCode;
    buffer_.bytes[9] = static_cast<std::uint8_t>(n);
    for (std::size_t i = 0; i < n; ++i)
        buffer_.bytes[CtiMsg::kHeaderSize + i] = data[i];
    // Without a link the request is still built and can be read through Buffer(); only the sending
    // is left out.
    return link_ != nullptr && link_->Send(buffer_);
}

void CtiRequests::MatchConnection(std::uint16_t number, std::uint8_t echoedByte) {
    // If the last connect sent 0x6E, an acceptance echoing 0x6E with number 5 sets 5, while one
    // echoing 0x6F sets 0.
    headerConnection_ = (echoedByte == sentRandomByte_ || number == 0) ? number : 0;
}

bool CtiRequests::CtiConnect() {
    // Zero means not seeded yet. A seed whose low 16 bits are 0 still works, as the step below
    // turns it into 13849.
    if (random_ == 0)
        random_ = static_cast<std::uint16_t>(seconds_() & 0xFFFF);
    // A 16-bit linear congruential step: every value has a successor, so the
    // state only returns to 0 (and is seeded again) after a full period.
    random_ = static_cast<std::uint16_t>(random_ * 25173u + 13849u);
    // For example, a state of 1 becomes 25173 + 13849 = 39022 (0x986E), and the byte sent is 0x6E.
    // It is kept for MatchConnection to compare.
    sentRandomByte_ = Lo(random_);
    // Must come before Build, so that the connect request does not carry the number of an earlier
    // connection.
    headerConnection_ = 0;
    const std::uint8_t data[] = {sentRandomByte_, 14};
    return Build(cti::kConnect, data, sizeof data);
}

bool CtiRequests::CtiTypeQuery() {
    return Build(cti::kTypeQuery);
}
bool CtiRequests::CtiVersionQuery() {
    return Build(cti::kVersionQuery);
}
bool CtiRequests::CtiSpeedDialBegin() {
    return Build(cti::kSpeedDialBegin);
}
bool CtiRequests::CtiSpeedDialRelease() {
    return Build(cti::kSpeedDialRelease);
}
bool CtiRequests::CtiSpeedDialPrepare() {
    return Build(cti::kSpeedDialPrepare);
}
bool CtiRequests::CtiSpeedDialFinish() {
    return Build(cti::kSpeedDialFinish);
}

bool CtiRequests::CtiSetReleaseCode(std::string_view code) {
    // One byte is held back for the terminating zero added below.
    if (code.size() > CtiMsg::kMaxData - 1)
        code = code.substr(0, CtiMsg::kMaxData - 1);
    std::vector<std::uint8_t> data(code.begin(), code.end());
    data.push_back(0);
    return Build(cti::kSetReleaseCode, data.data(), data.size());
}

bool CtiRequests::CtiClearReleaseCode() {
    return Build(cti::kClearReleaseCode);
}

bool CtiRequests::CtiRelease() {
    // Sent before the number is cleared, because the header must still name the connection being
    // released. The number is dropped even if sending fails.
    const bool sent = Build(cti::kRelease);
    headerConnection_ = 0;
    return sent;
}

bool CtiRequests::CtiKeepAliveAnswer() {
    return Build(cti::kKeepAliveAnswer);
}

bool CtiRequests::CtiCountryCodeQuery() {
    const std::uint8_t data[] = {0, 0, 0};
    return Build(cti::kCountryCodeQuery, data, sizeof data);
}

bool CtiRequests::CtiAreaCodeQuery() {
    const std::uint8_t data[] = {0, 0, 0};
    return Build(cti::kAreaCodeQuery, data, sizeof data);
}

bool CtiRequests::CtiPortNumbersQuery(std::uint8_t kind, std::uint8_t port) {
    const std::uint8_t data[] = {kind, port};
    return Build(cti::kPortNumbersQuery, data, sizeof data);
}

bool CtiRequests::CtiPortSettingsQuery(std::uint8_t s0Port) {
    const std::uint8_t data[] = {0x40, s0Port};
    return Build(cti::kPortSettingsQuery, data, sizeof data);
}

bool CtiRequests::CtiPttFactorQuery() {
    return Build(cti::kPttFactorQuery);
}

bool CtiRequests::CtiChargeFactorQuery(std::uint8_t participant) {
    static const char kHex[] = "0123456789ABCDEF";
    // Splits the byte into its two digit characters, so 0x21 is packed from '2' and '1'.
    const auto data = PackPair(kHex[participant >> 4], kHex[participant & 0xF]);
    return Build(cti::kChargeFactorQuery, data.data(), data.size());
}

bool CtiRequests::CtiSpeedDialRead(std::uint16_t firstPosition) {
    const std::uint8_t data[] = {3, 0, Hi(firstPosition), Lo(firstPosition)};
    return Build(cti::kSpeedDialRead, data, sizeof data);
}

bool CtiRequests::CtiSpeedDialWrite(std::uint16_t position, std::string_view digits) {
    // The 14 bytes are the five in front of the digits (3, 0, two of position, count) and the nine
    // zeros behind them. Each remaining byte holds two digits.
    constexpr std::size_t kMaxPacked = CtiMsg::kMaxData - 14;
    if (digits.size() > 2 * kMaxPacked)
        digits = digits.substr(0, 2 * kMaxPacked);
    const PackedDigits packed = PackDigits(digits);
    std::vector<std::uint8_t> data = {3, 0, Hi(position), Lo(position),
                                      static_cast<std::uint8_t>(packed.count)};
    data.insert(data.end(), packed.bytes.begin(), packed.bytes.begin() + packed.count);
    data.insert(data.end(), 9, 0);
    return Build(cti::kSpeedDialWrite, data.data(), data.size());
}

bool CtiRequests::CtiSpeedDialDelete(std::uint16_t firstPosition, std::uint16_t lastPosition) {
    // Both ends of the range go high byte first, like the other speed-dial positions.
    const std::uint8_t data[] = {
        0x54, 0, Hi(firstPosition), Lo(firstPosition), Hi(lastPosition), Lo(lastPosition)};
    return Build(cti::kSpeedDialDelete, data, sizeof data);
}

bool CtiRequests::CtiRecordStatistics(Station station) {
    const std::uint8_t data[] = {0, 0, 0, 0, 0};
    // The record requests name their own station in place of the default one.
    return Build(StationByte(station), cti::kRecordStatistics, data, sizeof data);
}

bool CtiRequests::CtiChargeRecordsQuery(Station station, RecordIndex first) {
    // Record indexes go low byte first, unlike speed-dial positions: 0x0102 is sent as 02 01 here
    // and as 01 02 there.
    const std::uint8_t data[] = {Lo(first.Value()), Hi(first.Value())};
    return Build(StationByte(station), cti::kChargeRecordsQuery, data, sizeof data);
}

bool CtiRequests::CtiCallRecordsQuery(Station station, RecordIndex first) {
    const std::uint8_t data[] = {Lo(first.Value()), Hi(first.Value())};
    return Build(StationByte(station), cti::kCallRecordsQuery, data, sizeof data);
}

bool CtiRequests::CtiDeleteChargeRecords(Station station) {
    const std::uint8_t data[] = {0xFF, 0xFF};
    return Build(StationByte(station), cti::kDeleteChargeRecords, data, sizeof data);
}

bool CtiRequests::CtiDeleteCallRecords(Station station) {
    const std::uint8_t data[] = {0xFF, 0xFF};
    return Build(StationByte(station), cti::kDeleteCallRecords, data, sizeof data);
}

} // namespace kalvoran
