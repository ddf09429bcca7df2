#pragma once

#include <string>

#include "pbx/ops/Operation.h"

namespace kalvoran {

class ConnectionEngine;

// Reads the exchange's own country code, area code and charge-unit price
// into EigeneLkz, EigeneOkz and PTTFaktor ("Abgleichen" of the settings
// dialog). The values reach the ini file only when the settings are saved.
class LocationRead final : public Operation {
public:
    // EigeneLkz and EigeneOkz hold at most this many characters.
    static constexpr std::size_t kCodeMax = 9;

    explicit LocationRead(ConnectionEngine& engine) : engine_(engine) {}
    TkOperation Kind() const override { return TkOperation::LocationData; }
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;

    // All three values arrived, each after the one it answers.
    bool Complete() const { return complete_; }
    // A code was longer than its setting holds and was cut (its first
    // characters kept); the texts as the exchange sent them.
    bool Cut() const { return !cutCodes_.empty(); }
    const std::string& CutCodes() const { return cutCodes_; }

private:
    void Take(std::string& setting, const std::string& code);

    ConnectionEngine& engine_;
    bool complete_ = false;
    bool gotCountry_ = false;
    bool gotArea_ = false;
    std::string cutCodes_;
};

} // namespace kalvoran
