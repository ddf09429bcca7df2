/*
 * Sends one statistics request to exchange A and takes the first matching reply while the outcome
 * is Pending. A reply or either engine timer settles the outcome, and the dialog then stays open
 * for the user.
 */
#pragma once

#include <cstdint>

#include "pbx/ops/Operation.h"

namespace kalvoran {

class ConnectionEngine;
struct GebDaten;

// Asks the exchange how many charge and call records it holds
// ("Ge&bührensatatistik").
class RecordStatistics final : public Operation {
public:
    // The reply timer gives NoAnswer and the statistics timer NotSupported. The latter still
    // concludes a running operation as Completed, so only Detail() tells it from an answer.
    enum class Outcome { Pending, Answered, NoAnswer, NotSupported };

    RecordStatistics(ConnectionEngine& engine, GebDaten& daten) : engine_(engine), daten_(daten) {}
    TkOperation Kind() const override { return TkOperation::RecordStatistics; }
    void Prepare() override;
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;
    bool OnTimer(OperationDialog& dialog, int timerId) override;

    Outcome Detail() const { return outcome_; }
    std::uint16_t ChargeRecords() const { return charges_; }
    std::uint16_t CallRecords() const { return calls_; }

private:
    ConnectionEngine& engine_;
    GebDaten& daten_;
    Outcome outcome_ = Outcome::Pending;
    // Both counts are meaningful only when the outcome is Answered; Prepare does not reset them.
    std::uint16_t charges_ = 0;
    std::uint16_t calls_ = 0;
};

} // namespace kalvoran
