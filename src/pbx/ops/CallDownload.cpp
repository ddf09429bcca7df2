// Apart from ChargeDownload on purpose: the call records are read without
// asking the statistics first (their totals come from outside) and report in
// line 2 per exchange, where the charge download asks statistics, sets its
// progress range from them, steps its bar and reports in line 1. What both do
// alike lives in RecordCollection, RecordReplyFilter and ReplyRepeats (the
// double reading's vote, the repeats of a garbled reply); the steps still
// alike in shape call each download's own request, decoding and counts.

#include "pbx/ops/CallDownload.h"

#include "pbx/link/CtiReplies.h"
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
    repeats_.Reset();
}

void CallDownload::Begin(OperationDialog& dialog) {
    // See ChargeDownload::Begin: a new connection reads from the start.
    records_.Restart();
    replies_.Reset();
    repeats_.Reset();
    RequestCallRecords(dialog, RecordIndex(0), Station::A);
}

void CallDownload::RequestCallRecords(OperationDialog& dialog, RecordIndex index, Station station) {
    dialog.SetLine(OpDialogView::kLine2,
                   OpFormat(optext::kCallProgress, station == Station::B ? 'B' : 'A', index.Value() + 1));
    const std::optional<std::uint16_t> total = totals_.Of(station == Station::B);
    ShowProgressTotal(dialog.View(), total, total ? RecordNumberOfTotal(index.Value(), *total) : 0);
    replies_.Requested(StationByte(station), index.Value());
    engine_.Link().CtiCallRecordsQuery(station, index);
    engine_.ArmReplyTimer(&dialog);
}

void CallDownload::OnMessage(OperationDialog& dialog, const CtiMsg& message) {
    const auto block = ReadCallRecords(message);
    const auto verdict = block ? replies_.Judge(message) : RecordReplyFilter::Verdict::Ignore;
    if (verdict == RecordReplyFilter::Verdict::Ignore) {
        // Not the answer to the request outstanding: it keeps its time-out.
        if (replies_.Outstanding())
            engine_.ArmReplyTimer(&dialog);
        return;
    }
    if (verdict == RecordReplyFilter::Verdict::EndOfExchange) {
        if (ConfirmEnd(dialog))
            EndOfExchange(dialog);
        return;
    }
    if (verdict == RecordReplyFilter::Verdict::AskAgain) {
        RequestCallRecords(dialog, RecordIndex(block->firstIndex), StationOf(engine_.ReadingB));
        return;
    }
    const std::uint16_t first = block->firstIndex;
    std::span<const std::uint8_t> records = block->records;
    const auto askAgain = [&] {
        RequestCallRecords(dialog, RecordIndex(first), StationOf(engine_.ReadingB));
    };
    const auto giveUp = [&] { GiveUp(dialog); };
    const auto voted = repeats_.Vote(engine_.Settings().DoppeltLesen == 1, first, records, askAgain, giveUp);
    if (!voted)
        return;
    records = *voted;
    const std::size_t count = records.size() / kCallRecordSize; // trailing bytes are ignored
    const auto step = records_.Store(dialog, count, first, [&](std::size_t i) {
        return DecodeCallRecord(records.data() + i * kCallRecordSize);
    });
    repeats_.Stored(step != RecordCollection<AnrDaten>::Step::Implausible, askAgain, giveUp);
    switch (step) {
    case RecordCollection<AnrDaten>::Step::Implausible:
        return; // a reply damaged on the line is not taken: asked again or given up above
    case RecordCollection<AnrDaten>::Step::Full:
        outcome_ = Outcome::ContainerFull;
        return;
    case RecordCollection<AnrDaten>::Step::RequestNext:
        RequestCallRecords(dialog, RecordIndex(static_cast<std::uint16_t>(first + kRecordsPerReply)),
                           StationOf(engine_.ReadingB));
        return;
    case RecordCollection<AnrDaten>::Step::EndOfExchange:
        EndOfExchange(dialog);
        return;
    }
}

bool CallDownload::ConfirmEnd(OperationDialog& dialog) {
    return repeats_.ConfirmEnd(
        engine_.Settings().DoppeltLesen == 1, replies_,
        [&] { RequestCallRecords(dialog, RecordIndex(replies_.Index()), StationOf(engine_.ReadingB)); },
        [&] { GiveUp(dialog); });
}

void CallDownload::GiveUp(OperationDialog& dialog) {
    outcome_ = Outcome::Garbled;
    records_.EndGarbled(dialog);
}

void CallDownload::EndOfExchange(OperationDialog& dialog) {
    const bool b = engine_.ReadingB != 0;
    ShowProgressTotal(dialog.View(), totals_.Of(b), b ? records_.FromB() : records_.FromA());
    if (records_.SwitchToB()) {
        RequestCallRecords(dialog, RecordIndex(0), Station::B);
        return;
    }
    outcome_ = Outcome::Complete;
    if (!records_.EndOfDownload(dialog))
        outcome_ = Outcome::Empty;
}

} // namespace kalvoran
