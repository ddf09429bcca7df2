#pragma once

#include <cstdint>
#include <string>

#include "pbx/link/CtiCodes.h"

namespace kalvoran {

// Where the link delivers what it receives: the main window until the
// exchange has accepted the connection, the operation dialog afterwards.
enum class LinkTarget { MainWindow, OperationDialog };

// The connection engine's view of the active link (serial or conversation,
// chosen by `DdeMode`) and of the request builders that travel over it. The
// application forwards to the real link; tests record the calls.
class ExchangeLink {
public:
    virtual ~ExchangeLink() = default;

    // Starts the link with the main window as target; port number 1..4.
    virtual bool Open(int portNumber, int baudIndex) = 0;
    // After a failed Open: the message that says what could not be opened
    // (Windows-1252), or empty.
    virtual std::string OpenFailure() const { return {}; }
    virtual bool Close() = 0;
    virtual void SetTarget(LinkTarget target) = 0;
    // Hands an accepted connection number and the echoed random byte to the
    // link's connection matching.
    virtual void AdoptConnection(std::uint16_t number, std::uint8_t echoedByte) = 0;

    virtual bool CtiConnect() = 0;
    virtual bool CtiRelease() = 0;
    virtual bool CtiKeepAliveAnswer() = 0;
    virtual bool CtiRecordStatistics(Station station) = 0;
    virtual bool CtiChargeRecordsQuery(Station station, RecordIndex first) = 0;
    virtual bool CtiCallRecordsQuery(Station station, RecordIndex first) = 0;
    virtual bool CtiDeleteChargeRecords(Station station) = 0;
    virtual bool CtiDeleteCallRecords(Station station) = 0;
    virtual bool CtiVersionQuery() = 0;
    virtual bool CtiSetReleaseCode(const std::string& code) = 0;
    virtual bool CtiClearReleaseCode() = 0;
    virtual bool CtiTypeQuery() = 0;
    virtual bool CtiCountryCodeQuery() = 0;
    virtual bool CtiSpeedDialBegin() = 0;
    virtual bool CtiSpeedDialRead(std::uint16_t firstPosition) = 0;

    // The configuration and location reads.
    virtual void SetDefaultStation(std::uint8_t station) = 0;
    virtual bool CtiAreaCodeQuery() = 0;
    virtual bool CtiPttFactorQuery() = 0;
    virtual bool CtiPortSettingsQuery(std::uint8_t s0Port) = 0;
    virtual bool CtiPortNumbersQuery(std::uint8_t kind, std::uint8_t port) = 0;
    virtual bool CtiChargeFactorQuery(std::uint8_t participant) = 0;

    // The speed-dial write.
    virtual bool CtiSpeedDialPrepare() = 0;
    virtual bool CtiSpeedDialDelete(std::uint16_t firstPosition, std::uint16_t lastPosition) = 0;
    virtual bool CtiSpeedDialWrite(std::uint16_t position, const std::string& digits) = 0;
    virtual bool CtiSpeedDialFinish() = 0;
    virtual bool CtiSpeedDialRelease() = 0;
};

} // namespace kalvoran
