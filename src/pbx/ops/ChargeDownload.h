#pragma once

#include <cstdint>

#include "pbx/link/CtiCodes.h"
#include "pbx/ops/Operation.h"
#include "pbx/ops/ProgressTotal.h"
#include "pbx/ops/RecordCollection.h"
#include "pbx/ops/RecordReplyFilter.h"
#include "pbx/ops/ReplyRepeats.h"

namespace kalvoran {

class ConnectionEngine;
struct CtiRecordBlock;
struct CtiRecordCounts;

// Reads all charge records into the charge container, eight a reply, from
// exchange A and, networked, from exchange B.
class ChargeDownload final : public Operation {
public:
    // How the reading ended; the dialog's texts say the same.
    enum class Outcome { Running, Complete, Empty, Incompatible, ContainerFull, Garbled };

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

    void RequestChargeRecords(OperationDialog& dialog, RecordIndex index, Station station);
    Outcome Detail() const { return outcome_; }
    std::uint16_t Announced() const { return announced_; }
    std::uint16_t ReadFromA() const { return records_.FromA(); }
    std::uint16_t ReadFromB() const { return records_.FromB(); }
    // The records each exchange holds, from statistics asked before the
    // download, for the dialog's "641 von 1000".
    void ExpectTotals(const ProgressTotal& totals) { totals_ = totals; }
    bool ReachedB() const { return records_.ReachedB(); }

private:
    void OnStatistics(OperationDialog& dialog, const CtiRecordCounts& counts);
    void OnRecords(OperationDialog& dialog, const CtiMsg& message, const CtiRecordBlock& block);
    void EndOfExchange(OperationDialog& dialog);
    bool ConfirmEnd(OperationDialog& dialog);
    void KeepGuarding(OperationDialog& dialog);
    void ShowTotal(OperationDialog& dialog, RecordIndex index, bool exchangeB);
    std::optional<std::uint16_t> TotalOf(bool exchangeB) const;
    void GiveUp(OperationDialog& dialog);

    ConnectionEngine& engine_;
    GebDaten& daten_;
    std::uint16_t announced_ = 0;
    bool awaitingStatistics_ = false;
    RecordReplyFilter replies_;
    RecordCollection<GebDaten> records_;
    ReplyRepeats repeats_;
    Outcome outcome_ = Outcome::Running;
    ProgressTotal totals_;
};

} // namespace kalvoran
