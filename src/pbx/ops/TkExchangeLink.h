/*
 * Implements the engine's link interface by splitting the work in two. Opening, closing and
 * choosing the receiver act on the TkLink picked at Open, while the Cti requests pass straight
 * through to CtiRequests and hand back its result. Both parts meet in Open, which gives the chosen
 * link to the request builders. Until then link_ is null, so Close returns false and SetTarget
 * does nothing. The two nested targets adapt the link's callbacks to the engine and to the
 * operation dialog.
 */
#pragma once

#include <functional>
#include <string>

#include "pbx/link/CtiRequests.h"
#include "pbx/link/TkLink.h"
#include "pbx/ops/ExchangeLink.h"

namespace kalvoran {

class ConnectionEngine;
class OperationDialog;

// The engine's link over a real TkLink and the request builders. Until the
// exchange accepts, the link's notices go to the main window's side, which
// passes them to the engine with the running operation dialog; afterwards to
// that dialog itself.
class TkExchangeLink final : public ExchangeLink {
public:
    // `chooseLink` returns the link DdeMode selects at the moment of Open.
    TkExchangeLink(CtiRequests& requests, std::function<TkLink*()> chooseLink);
    // The link is given the addresses of mainSide_ and dialogSide_, which live inside this object.
    // A copy would share the link while its notices still went to the original.
    TkExchangeLink(const TkExchangeLink&) = delete;
    TkExchangeLink& operator=(const TkExchangeLink&) = delete;

    // The engine the notices go to; set once before the first Open.
    void Attach(ConnectionEngine& engine);

    // What names the link that could not be opened (the device path, the
    // CTI server) for the failure message.
    void SetDescription(std::function<std::string()> describe) { describe_ = std::move(describe); }

    bool Open(int portNumber, int baudIndex) override;
    // Returns an empty text if SetDescription was not called.
    std::string OpenFailure() const override;
    bool Close() override;
    void SetTarget(LinkTarget target) override;
    // Concerns the request builders only; the link itself is not touched.
    void AdoptConnection(std::uint16_t number, std::uint8_t echoedByte) override;

    bool CtiConnect() override { return requests_.CtiConnect(); }
    bool CtiRelease() override { return requests_.CtiRelease(); }
    bool CtiKeepAliveAnswer() override { return requests_.CtiKeepAliveAnswer(); }
    bool CtiRecordStatistics(Station station) override { return requests_.CtiRecordStatistics(station); }
    bool CtiChargeRecordsQuery(Station station, RecordIndex first) override {
        return requests_.CtiChargeRecordsQuery(station, first);
    }
    bool CtiCallRecordsQuery(Station station, RecordIndex first) override {
        return requests_.CtiCallRecordsQuery(station, first);
    }
    bool CtiDeleteChargeRecords(Station station) override {
        return requests_.CtiDeleteChargeRecords(station);
    }
    bool CtiDeleteCallRecords(Station station) override { return requests_.CtiDeleteCallRecords(station); }
    bool CtiVersionQuery() override { return requests_.CtiVersionQuery(); }
    bool CtiSetReleaseCode(const std::string& code) override { return requests_.CtiSetReleaseCode(code); }
    bool CtiClearReleaseCode() override { return requests_.CtiClearReleaseCode(); }
    bool CtiTypeQuery() override { return requests_.CtiTypeQuery(); }
    bool CtiCountryCodeQuery() override { return requests_.CtiCountryCodeQuery(); }
    bool CtiSpeedDialBegin() override { return requests_.CtiSpeedDialBegin(); }
    // Positions count from 0, unlike the speed-dial numbers: number 299 is position 199.
    bool CtiSpeedDialRead(std::uint16_t firstPosition) override {
        return requests_.CtiSpeedDialRead(firstPosition);
    }
    void SetDefaultStation(std::uint8_t station) override { requests_.SetDefaultStation(station); }
    bool CtiAreaCodeQuery() override { return requests_.CtiAreaCodeQuery(); }
    bool CtiPttFactorQuery() override { return requests_.CtiPttFactorQuery(); }
    bool CtiPortSettingsQuery(std::uint8_t s0Port) override { return requests_.CtiPortSettingsQuery(s0Port); }
    bool CtiPortNumbersQuery(std::uint8_t kind, std::uint8_t port) override {
        return requests_.CtiPortNumbersQuery(kind, port);
    }
    bool CtiChargeFactorQuery(std::uint8_t participant) override {
        return requests_.CtiChargeFactorQuery(participant);
    }
    bool CtiSpeedDialPrepare() override { return requests_.CtiSpeedDialPrepare(); }
    // Both ends are included; the speed-dial write passes 0 and 199 to clear all 200 positions.
    bool CtiSpeedDialDelete(std::uint16_t firstPosition, std::uint16_t lastPosition) override {
        return requests_.CtiSpeedDialDelete(firstPosition, lastPosition);
    }
    bool CtiSpeedDialWrite(std::uint16_t position, const std::string& digits) override {
        return requests_.CtiSpeedDialWrite(position, digits);
    }
    bool CtiSpeedDialFinish() override { return requests_.CtiSpeedDialFinish(); }
    bool CtiSpeedDialRelease() override { return requests_.CtiSpeedDialRelease(); }

private:
    std::function<std::string()> describe_;
    class MainWindowSide final : public TkLinkTarget {
    public:
        // Null until Attach; notices are dropped while it is.
        ConnectionEngine* engine = nullptr;
        void OnLinkMessage(unsigned param, std::unique_ptr<CtiMsg> buffer) override;
        void OnLinkClosed() override;
    };
    class DialogSide final : public TkLinkTarget {
    public:
        ConnectionEngine* engine = nullptr;
        // Borrowed from the engine whenever SetTarget selects the dialog, and null before the
        // first time.
        OperationDialog* dialog = nullptr;
        void OnLinkMessage(unsigned param, std::unique_ptr<CtiMsg> buffer) override;
        void OnLinkClosed() override;
    };

    // Held by reference, so the request builders must outlive this object.
    CtiRequests& requests_;
    std::function<TkLink*()> chooseLink_;
    // Not owned: it is whatever chooseLink_ returned last, and it stays set after Close.
    TkLink* link_ = nullptr;
    ConnectionEngine* engine_ = nullptr;
    // Both receivers are members because the link keeps using them after Open or SetTarget has
    // returned.
    MainWindowSide mainSide_;
    DialogSide dialogSide_;
};

} // namespace kalvoran
