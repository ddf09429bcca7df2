#include "pbx/ops/CallDownload.h"

#include "pbx/ops/CallRecordLayout.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpFormat.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

CallDownload::CallDownload(ConnectionEngine& engine, AnrDaten& daten)
    : engine_(engine), daten_(daten),
      records_(engine, daten, kRecordsPerReply, kIndexLimit, {optext::kCallsFull, optext::kCallsEmpty}) {}

void CallDownload::Prepare() {
    records_.Restart();
    outcome_ = Outcome::Running;
    replies_.Reset();
}

void CallDownload::Begin(OperationDialog& dialog) {
    // See ChargeDownload::Begin: a new connection reads from the start.
    records_.Restart();
    replies_.Reset();
    RequestCallRecords(dialog, 0, 0);
}

void CallDownload::RequestCallRecords(OperationDialog& dialog, std::uint16_t index, std::uint8_t station) {
    dialog.SetLine(OpDialogView::kLine2, OpFormat(optext::kCallProgress, station ? 'B' : 'A', index + 1));
    replies_.Requested(station, index);
    engine_.Link().CtiCallRecordsQuery(index, station);
    engine_.ArmReplyTimer(&dialog);
}

void CallDownload::OnMessage(OperationDialog& dialog, const CtiMsg& message) {
    const std::size_t n = message.DataLength();
    const std::uint16_t first = message.DataLE(0);
    const bool records =
        (message.Command() == 0xB8 || message.Command() == 0xBC) && message.SubCode() == 0x04;
    const auto verdict = records ? replies_.Judge(message) : RecordReplyFilter::Verdict::Ignore;
    if (verdict == RecordReplyFilter::Verdict::Ignore) {
        // Not the answer to the request outstanding: it keeps its time-out.
        if (replies_.Outstanding())
            engine_.ArmReplyTimer(&dialog);
        return;
    }
    if (verdict == RecordReplyFilter::Verdict::EndOfExchange) {
        EndOfExchange(dialog);
        return;
    }
    const std::size_t count = (n - 2) / kCallRecordSize; // trailing bytes are ignored
    const auto step = records_.Store(dialog, count, first, [&](std::size_t i) {
        return DecodeCallRecord(message.Data() + 2 + i * kCallRecordSize);
    });
    switch (step) {
    case RecordCollection<AnrDaten>::Step::Full:
        outcome_ = Outcome::ContainerFull;
        return;
    case RecordCollection<AnrDaten>::Step::RequestNext:
        RequestCallRecords(dialog, static_cast<std::uint16_t>(first + kRecordsPerReply), engine_.ReadingB);
        return;
    case RecordCollection<AnrDaten>::Step::EndOfExchange:
        EndOfExchange(dialog);
        return;
    }
}

void CallDownload::EndOfExchange(OperationDialog& dialog) {
    if (records_.SwitchToB()) {
        RequestCallRecords(dialog, 0, 1);
        return;
    }
    outcome_ = Outcome::Complete;
    if (!records_.EndOfDownload(dialog))
        outcome_ = Outcome::Empty;
}

} // namespace kalvoran
