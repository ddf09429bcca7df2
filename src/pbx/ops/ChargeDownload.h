#pragma once

#include <cstdint>

#include "pbx/ops/Operation.h"
#include "pbx/ops/RecordCollection.h"
#include "pbx/ops/RecordReplyFilter.h"

namespace kalvoran {

class ConnectionEngine;

// Reads all charge records into the charge container, eight a reply, from
// exchange A and, networked, from exchange B.
class ChargeDownload final : public Operation {
public:
    // How the reading ended; the dialog's texts say the same.
    enum class Outcome { Running, Complete, Empty, Incompatible, ContainerFull };

    static constexpr std::uint16_t kRecordsPerReply = 8;
    static constexpr std::uint16_t kIndexLimit = 1000; // per exchange

    ChargeDownload(ConnectionEngine& engine, GebDaten& daten);
    TkOperation Kind() const override { return TkOperation::ReadCharges; }
    void Prepare() override;
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;
    bool OnTimer(OperationDialog& dialog, int timerId) override;
    bool OnButton(OperationDialog& dialog) override;
    void Finish() override { records_.Finish(); }

    void RequestChargeRecords(OperationDialog& dialog, std::uint16_t index, std::uint8_t station);
    Outcome Detail() const { return outcome_; }
    std::uint16_t Announced() const { return announced_; }

private:
    void OnStatistics(OperationDialog& dialog, const CtiMsg& message);
    void OnRecords(OperationDialog& dialog, const CtiMsg& message);
    void EndOfExchange(OperationDialog& dialog);
    void KeepGuarding(OperationDialog& dialog);

    ConnectionEngine& engine_;
    GebDaten& daten_;
    std::uint16_t announced_ = 0;
    bool awaitingStatistics_ = false;
    RecordReplyFilter replies_;
    RecordCollection<GebDaten> records_;
    Outcome outcome_ = Outcome::Running;
};

} // namespace kalvoran
