#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "pbx/ops/Operation.h"

namespace kalvoran {

class ConnectionEngine;

// The internal participant list as the configuration read uses it. The
// participants dialog and the command line hand in the program's list.
class ConfigurationList {
public:
    virtual ~ConfigurationList() = default;
    virtual bool Empty() const = 0;
    // The first entry whose Tln is `tln`.
    virtual bool Contains(std::uint8_t tln) const = 0;
    // Appends a valid entry (Gueltig 1).
    virtual void Append(std::uint8_t tln, const std::string& name, const std::string& abteilung) = 0;
    // Sets the factor of the first entry with `tln`; false when there is none.
    virtual bool SetFactor(std::uint8_t tln, std::uint16_t factor) = 0;
    // The position of the first entry with `tln`, and the Tln at a position
    // (none past the end): the factors are read walking the positions, so a
    // list naming a participant twice is still walked once to its end.
    virtual std::optional<std::size_t> IndexOf(std::uint8_t tln) const = 0;
    virtual std::optional<std::uint8_t> TlnAt(std::size_t index) const = 0;
};

// Reads the exchange's configuration into the participant list ("Abgleichen"
// of the participants dialog): type, S0 port modes, the participant numbers
// of every port, then each participant's charge factor; for a networked pair
// all of it again for exchange B.
class ConfigurationRead final : public Operation {
public:
    enum class Outcome { Running, Complete, Refused };

    ConfigurationRead(ConnectionEngine& engine, ConfigurationList& list) : engine_(engine), list_(list) {}
    TkOperation Kind() const override { return TkOperation::Configuration; }
    void Prepare() override;
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;
    bool OnTimer(OperationDialog& dialog, int timerId) override;
    bool OnButton(OperationDialog& dialog) override;

    Outcome Result() const { return outcome_; }
    int Added() const { return added_; }
    int FactorsRead() const { return factors_; }

private:
    void TakeType(OperationDialog& dialog, char type);
    void Register(std::uint8_t tln, std::uint8_t portIndex);
    // Queries the numbers of the first marked S0 port from index `from` on,
    // or starts the charge factors when there is none.
    void NextS0Port(OperationDialog& dialog, std::size_t from);
    void StartFactors(OperationDialog& dialog);
    // The next position's participant whose factor was not asked yet.
    std::optional<std::uint8_t> NextFactor();
    void ExchangeDone(OperationDialog& dialog);
    void Close(OperationDialog& dialog, Outcome outcome);

    static constexpr std::uint8_t kCarries = 2;
    static constexpr std::uint8_t kNone = 0xFF;

    ConnectionEngine& engine_;
    ConfigurationList& list_;
    std::uint8_t analogue_ = 0, doors_ = 0, s0_ = 0;
    // One mark per possible S0 port number (8 bits), so no reply can
    // reach past it.
    std::array<std::uint8_t, 256> marks_{};
    std::uint8_t first_ = kNone;
    // Where the factor walk stands in the list, and who was asked already.
    std::optional<std::size_t> position_;
    std::bitset<256> asked_;
    std::uint8_t station_ = 0;
    Outcome outcome_ = Outcome::Running;
    int added_ = 0;
    int factors_ = 0;
};

} // namespace kalvoran
