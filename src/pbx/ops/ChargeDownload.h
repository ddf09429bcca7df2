#pragma once

#include <cstdint>

#include "pbx/ops/Operation.h"
#include "pbx/ops/RecordReplyFilter.h"

namespace kalvoran {

class ConnectionEngine;
struct GebDaten;

// Reads all charge records into the charge container, eight a reply, from
// exchange A and, networked, from exchange B.
class ChargeDownload final : public Operation {
public:
    // How the reading ended; the dialog's texts say the same.
    enum class Outcome { Running, Complete, Empty, Incompatible, ContainerFull, Garbled };

    static constexpr std::uint16_t kRecordsPerReply = 8;
    static constexpr std::uint16_t kIndexLimit = 1000; // per exchange

    ChargeDownload(ConnectionEngine& engine, GebDaten& daten) : engine_(engine), daten_(daten) {}
    TkOperation Kind() const override { return TkOperation::ReadCharges; }
    void Prepare() override;
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;
    bool OnTimer(OperationDialog& dialog, int timerId) override;
    bool OnButton(OperationDialog& dialog) override;

    void RequestChargeRecords(OperationDialog& dialog, std::uint16_t index, std::uint8_t station);
    Outcome Result() const { return outcome_; }
    std::uint16_t Announced() const { return announced_; }

private:
    void OnStatistics(OperationDialog& dialog, const CtiMsg& message);
    void OnRecords(OperationDialog& dialog, const CtiMsg& message);
    void EndOfExchange(OperationDialog& dialog);
    void KeepGuarding(OperationDialog& dialog);
    void AskAgainOrGiveUp(OperationDialog& dialog, std::uint16_t index);
    void OrderAndDate();

    ConnectionEngine& engine_;
    GebDaten& daten_;
    std::uint16_t announced_ = 0;
    bool awaitingStatistics_ = false;
    int garbledRepeats_ = 0; // of the index being read
    RecordReplyFilter replies_;
    Outcome outcome_ = Outcome::Running;
};

} // namespace kalvoran
