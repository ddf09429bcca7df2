#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "pbx/link/CtiCodes.h"
#include "pbx/link/CtiMsg.h"

namespace kalvoran {

class TkLink;

// The link-wide state every request is built from, the one buffer requests are
// built in, and one builder per request. Each builder fills the header from the
// state, adds its command, sub-code and data, and hands the buffer to Send of
// the active link; it returns what Send returns (false while no link is set).
// One instance lives for the whole run, on the user-interface thread.
class CtiRequests {
public:
    // Seconds since the epoch; seeds the random value. The system time unless a
    // test gives another source.
    using SecondsSource = std::function<std::uint32_t()>;

    explicit CtiRequests(SecondsSource seconds = {});

    // The link requests go to (the one DdeMode chose), or nullptr.
    void SetLink(TkLink* link) { link_ = link; }
    TkLink* Link() const { return link_; }

    // Station of every request outside the record group; 0 at start.
    void SetDefaultStation(std::uint8_t station) { defaultStation_ = station; }
    std::uint8_t DefaultStation() const { return defaultStation_; }

    // The exchange accepted a connection: adopt `number` as the header
    // connection number when `echoedByte` is the random byte of the last
    // CtiConnect, or when number is 0; otherwise the header number stays 0.
    void MatchConnection(std::uint16_t number, std::uint8_t echoedByte);

    std::uint8_t NextSequence() const { return sequence_; }
    std::uint16_t HeaderConnection() const { return headerConnection_; }
    std::uint16_t RandomValue() const { return random_; }
    // The last request built.
    const CtiMsg& Buffer() const { return buffer_; }

    bool CtiConnect();
    bool CtiTypeQuery();
    bool CtiVersionQuery();
    bool CtiSpeedDialBegin();
    bool CtiSpeedDialRelease();
    bool CtiSpeedDialPrepare();
    bool CtiSpeedDialFinish();
    // The text is cut so that it and its zero byte fit the message.
    bool CtiSetReleaseCode(std::string_view code);
    bool CtiClearReleaseCode();
    bool CtiRelease();
    bool CtiKeepAliveAnswer();
    bool CtiCountryCodeQuery();
    bool CtiAreaCodeQuery();
    // kind 0x20 (analogue or door port, port = index from 0) or 0x40 (S0 port,
    // port = number from 1).
    bool CtiPortNumbersQuery(std::uint8_t kind, std::uint8_t port);
    bool CtiPortSettingsQuery(std::uint8_t s0Port);
    bool CtiPttFactorQuery();
    // participant: two decimal digits packed in one byte (21 is 0x21).
    bool CtiChargeFactorQuery(std::uint8_t participant);
    bool CtiSpeedDialRead(std::uint16_t firstPosition);
    // The digits are cut to what fits the message.
    bool CtiSpeedDialWrite(std::uint16_t position, std::string_view digits);
    bool CtiSpeedDialDelete(std::uint16_t firstPosition, std::uint16_t lastPosition);
    bool CtiRecordStatistics(Station station);
    bool CtiChargeRecordsQuery(Station station, RecordIndex first);
    bool CtiCallRecordsQuery(Station station, RecordIndex first);
    bool CtiDeleteChargeRecords(Station station);
    bool CtiDeleteCallRecords(Station station);

private:
    bool Build(std::uint8_t station, CtiCode code, const std::uint8_t* data, std::size_t n);
    bool Build(CtiCode code, const std::uint8_t* data = nullptr, std::size_t n = 0) {
        return Build(defaultStation_, code, data, n);
    }

    SecondsSource seconds_;
    TkLink* link_ = nullptr;
    CtiMsg buffer_;
    std::uint8_t sequence_ = 126;
    std::uint8_t defaultStation_ = 0;
    std::uint16_t headerConnection_ = 0;
    std::uint16_t random_ = 0;
    std::uint8_t sentRandomByte_ = 0;
};

} // namespace kalvoran
