#pragma once

// Alike in shape to ChargeDownload.h: why the two downloads stay two is said
// at the top of CallDownload.cpp.

#include <cstdint>

#include "pbx/link/CtiCodes.h"
#include "pbx/ops/Operation.h"
#include "pbx/ops/ProgressTotal.h"
#include "pbx/ops/RecordCollection.h"
#include "pbx/ops/RecordReplyFilter.h"
#include "pbx/ops/ReplyRepeats.h"

namespace kalvoran {

class ConnectionEngine;

// Reads all call records into the call container, ten a reply, from
// exchange A and, networked, from exchange B.
class CallDownload final : public Operation {
public:
    enum class Outcome { Running, Complete, Empty, ContainerFull, Garbled };

    static constexpr std::uint16_t kRecordsPerReply = 10;
    static constexpr std::uint16_t kIndexLimit = 75; // per exchange

    CallDownload(ConnectionEngine& engine, AnrDaten& daten);
    TkOperation Kind() const override { return TkOperation::ReadCalls; }
    void Prepare() override;
    void Begin(OperationDialog& dialog) override;
    void OnMessage(OperationDialog& dialog, const CtiMsg& message) override;
    void Finish() override { records_.Finish(); }

    void RequestCallRecords(OperationDialog& dialog, RecordIndex index, Station station);
    Outcome Detail() const { return outcome_; }
    std::uint16_t ReadFromA() const { return records_.FromA(); }
    std::uint16_t ReadFromB() const { return records_.FromB(); }
    // The records each exchange holds, from statistics asked before the
    // download, for the dialog's "641 von 1000".
    void ExpectTotals(const ProgressTotal& totals) { totals_ = totals; }
    bool ReachedB() const { return records_.ReachedB(); }

private:
    void EndOfExchange(OperationDialog& dialog);
    bool ConfirmEnd(OperationDialog& dialog);
    void GiveUp(OperationDialog& dialog);

    ConnectionEngine& engine_;
    AnrDaten& daten_;
    RecordReplyFilter replies_;
    RecordCollection<AnrDaten> records_;
    ReplyRepeats repeats_;
    Outcome outcome_ = Outcome::Running;
    ProgressTotal totals_;
};

} // namespace kalvoran
