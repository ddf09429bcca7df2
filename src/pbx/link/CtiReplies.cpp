/*
 * Turns received messages into typed values. The readers check command and sub-code first and
 * return nullopt for a different message, so a caller can offer one message to several readers in
 * turn. Country and area codes share DigitsFrom for their packed digits, and charge and call
 * records share ReadRecordBlock. The readers keep no state, but a record block points into the
 * message it was read from.
 */
#include "pbx/link/CtiReplies.h"

#include "pbx/link/CtiDigits.h"

namespace kalvoran {

namespace {

bool IsRecordReplyOf(const CtiMsg& msg, std::uint8_t subCode) {
    return cti::IsRecordReply(msg.Command()) && msg.SubCode() == subCode;
}

std::string DigitsFrom(const CtiMsg& msg, std::size_t offset) {
    // Also keeps the subtraction below from wrapping round when the message ends before the field.
    if (offset >= msg.DataLength())
        return {};
    return UnpackDigits(msg.Data() + offset, msg.DataLength() - offset);
}

std::optional<CtiRecordBlock> ReadRecordBlock(const CtiMsg& msg, std::uint8_t subCode) {
    if (!IsRecordReplyOf(msg, subCode))
        return std::nullopt;
    CtiRecordBlock block;
    block.firstIndex = msg.DataLE(0);
    // A reply of only the two index bytes leaves the span empty. Otherwise the span borrows msg's
    // bytes, so msg must outlive the block.
    if (msg.DataLength() > 2)
        block.records = std::span<const std::uint8_t>(msg.Data() + 2, msg.DataLength() - 2);
    return block;
}

} // namespace

std::optional<CtiAcceptance> ReadAcceptance(const CtiMsg& msg) {
    if (!msg.Is(cti::kAccepted))
        return std::nullopt;
    return CtiAcceptance{msg.ConnectionNumber(), msg.DataByte(0)};
}

std::optional<std::uint16_t> ReadKeepAlivePoll(const CtiMsg& msg) {
    if (!msg.Is(cti::kKeepAlivePoll))
        return std::nullopt;
    return msg.ConnectionNumber();
}

std::optional<char> ReadExchangeType(const CtiMsg& msg) {
    if (!msg.Is(cti::kExchangeType))
        return std::nullopt;
    return static_cast<char>(msg.DataByte(1));
}

std::optional<std::string> ReadSoftwareVersion(const CtiMsg& msg) {
    if (!msg.Is(cti::kSoftwareVersion))
        return std::nullopt;
    std::string text;
    // Stops at the zero byte or at the end of the data, whichever comes first, so a text without a
    // terminator is still read whole.
    for (std::size_t i = 4; i < msg.DataLength() && msg.DataByte(i) != 0; ++i)
        text.push_back(static_cast<char>(msg.DataByte(i)));
    return text;
}

std::optional<std::string> ReadCountryCode(const CtiMsg& msg) {
    if (!msg.Is(cti::kCountryCode))
        return std::nullopt;
    return DigitsFrom(msg, 3);
}

std::optional<std::string> ReadAreaCode(const CtiMsg& msg) {
    if (!msg.Is(cti::kAreaCode))
        return std::nullopt;
    // The marker has to be caught before unpacking, because 0xFF here stands for no area code and
    // not for digits.
    if (msg.DataByte(3) == 0xFF)
        return std::string();
    return DigitsFrom(msg, 3);
}

std::optional<std::uint8_t> ReadPttFactor(const CtiMsg& msg) {
    if (!msg.Is(cti::kPttFactor))
        return std::nullopt;
    return msg.DataByte(1);
}

std::optional<CtiChargeFactor> ReadChargeFactor(const CtiMsg& msg) {
    if (!msg.Is(cti::kChargeFactor))
        return std::nullopt;
    return CtiChargeFactor{msg.DataByte(0), msg.DataBE(2)};
}

std::optional<CtiPortNumbers> ReadPortNumbers(const CtiMsg& msg) {
    if (!msg.Is(cti::kPortNumbers))
        return std::nullopt;
    CtiPortNumbers result;
    result.kind = msg.DataByte(0);
    result.port = msg.DataByte(1);
    if (result.kind == 0x40) {
        // Reads ten places from every second byte, 2, 4 and so on to 20. A place past the data
        // becomes 0xFF, not the 0 DataByte gives for a missing byte, so a short reply shows empty
        // places and the list has ten entries.
        for (std::size_t i = 2; i <= 20; i += 2)
            result.participants.push_back(i < msg.DataLength() ? msg.DataByte(i) : 0xFF);
    } else {
        result.participants.push_back(msg.DataByte(2));
    }
    return result;
}

std::optional<CtiPortMode> ReadPortMode(const CtiMsg& msg) {
    if (!msg.Is(cti::kPortMode))
        return std::nullopt;
    return CtiPortMode{msg.DataByte(1), msg.DataByte(2)};
}

std::optional<CtiRecordCounts> ReadRecordStatistics(const CtiMsg& msg) {
    if (!IsRecordReplyOf(msg, cti::kStatistics))
        return std::nullopt;
    return CtiRecordCounts{msg.Command(), msg.DataLE(0), msg.DataLE(2)};
}

std::optional<CtiRecordBlock> ReadChargeRecords(const CtiMsg& msg) {
    return ReadRecordBlock(msg, cti::kChargeRecords);
}
std::optional<CtiRecordBlock> ReadCallRecords(const CtiMsg& msg) {
    return ReadRecordBlock(msg, cti::kCallRecords);
}

std::optional<CtiSpeedDialPositions> ReadSpeedDialPositions(const CtiMsg& msg) {
    if (!msg.Is(cti::kSpeedDialPositions))
        return std::nullopt;
    CtiSpeedDialPositions result;
    result.firstPosition = msg.DataBE(2);
    std::size_t at = 4;
    const std::size_t n = msg.DataLength();
    while (result.numbers.size() < 10 && at < n) {
        const std::size_t length = msg.DataByte(at);
        // With n = 8 and at = 4, a length of 3 just fits (4 + 1 + 3 = 8), while a length of 4 ends
        // the list.
        if (at + 1 + length > n)
            break;
        result.numbers.push_back(UnpackDigits(msg.Data() + at + 1, length));
        // The length byte itself is counted, so even an entry of length 0 moves on and the loop
        // ends.
        at += 1 + length;
    }
    return result;
}

} // namespace kalvoran
