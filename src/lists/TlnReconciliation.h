#pragma once

#include "lists/IntTln.h"
#include "pbx/ops/ConfigurationRead.h"

namespace kalvoran {

// The participant list as the configuration read fills it.
class TlnReconciliation final : public ConfigurationList {
public:
    explicit TlnReconciliation(IntTlnListe& liste) : liste_(liste) {}
    bool Empty() const override { return liste_.Erster() == nullptr; }
    bool Contains(std::uint8_t tln) const override { return liste_.TlnSuchen(tln) != nullptr; }
    void Append(std::uint8_t tln, const std::string& name, const std::string& abteilung) override;
    bool SetFactor(std::uint8_t tln, std::uint16_t factor) override;
    std::optional<std::size_t> IndexOf(std::uint8_t tln) const override;
    std::optional<std::uint8_t> TlnAt(std::size_t index) const override;

private:
    IntTlnListe& liste_;
};

} // namespace kalvoran
