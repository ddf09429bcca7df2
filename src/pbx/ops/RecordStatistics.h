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
    // Asks exchange B too when the pair is networked (the collection holds
    // what it read from each exchange against these counts).
    enum class Exchanges { A, Both };
    RecordStatistics(ConnectionEngine& engine, GebDaten& daten, Exchanges exchanges)
        : engine_(engine), daten_(daten), exchanges_(exchanges) {}
    TkOperation Kind() const override { return TkOperation::RecordStatistics; }
    void Prepare() override;
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;
    bool OnTimer(OperationDialog& dialog, int timerId) override;

    Outcome Detail() const { return outcome_; }
    std::uint16_t ChargeRecords() const { return charges_; }
    std::uint16_t CallRecords() const { return calls_; }
    std::uint16_t ChargeRecordsB() const { return chargesB_; }
    std::uint16_t CallRecordsB() const { return callsB_; }
    // Whether exchange B was asked and answered.
    bool AnsweredB() const { return answeredB_; }

private:
    ConnectionEngine& engine_;
    GebDaten& daten_;
    Exchanges exchanges_ = Exchanges::A;
    Outcome outcome_ = Outcome::Pending;
    bool askingB_ = false;
    bool answeredB_ = false;
    std::uint16_t charges_ = 0;
    std::uint16_t calls_ = 0;
    std::uint16_t chargesB_ = 0;
    std::uint16_t callsB_ = 0;
};

} // namespace kalvoran
