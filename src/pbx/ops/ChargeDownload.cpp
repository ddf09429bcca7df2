// Apart from CallDownload on purpose (see there): the statistics asked before
// the first request, their timer and the announced total are this one's own.

#include "pbx/ops/ChargeDownload.h"

#include "pbx/link/CtiReplies.h"
#include "pbx/ops/ChargeRecordLayout.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpFormat.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

ChargeDownload::ChargeDownload(ConnectionEngine& engine, GebDaten& daten)
    : engine_(engine), daten_(daten),
      records_(engine, daten, kRecordsPerReply, kIndexLimit, {optext::kChargesFull, optext::kChargesEmpty}) {}

void ChargeDownload::Prepare() {
    records_.Restart();
    announced_ = 0;
    outcome_ = Outcome::Running;
    replies_.Reset();
    repeats_.Reset();
    awaitingStatistics_ = false;
}

void ChargeDownload::Begin(OperationDialog& dialog) {
    // Begun again after the line came back and the exchange accepted anew:
    // the reading starts over, so what was read before must not stay twice.
    records_.Restart();
    announced_ = 0;
    replies_.Reset();
    repeats_.Reset();
    engine_.Link().CtiRecordStatistics(Station::A);
    awaitingStatistics_ = true;
    engine_.ArmStatisticsTimer(&dialog);
    engine_.ArmReplyTimer(&dialog);
}

void ChargeDownload::RequestChargeRecords(OperationDialog& dialog, RecordIndex index, Station station) {
    dialog.SetLine(OpDialogView::kLine1,
                   OpFormat(optext::kChargeProgress, engine_.ReadingB ? "B-" : "  ", index.Value() + 1));
    ShowTotal(dialog, index, station == Station::B);
    replies_.Requested(StationByte(station), index.Value());
    engine_.Link().CtiChargeRecordsQuery(station, index);
    engine_.ArmReplyTimer(&dialog);
}

std::optional<std::uint16_t> ChargeDownload::TotalOf(bool exchangeB) const {
    // The download's own statistics count A's records when none were given.
    const std::optional<std::uint16_t> total = totals_.Of(exchangeB);
    if (!total && !exchangeB && announced_ > 0)
        return announced_;
    return total;
}

void ChargeDownload::ShowTotal(OperationDialog& dialog, RecordIndex index, bool exchangeB) {
    const auto total = TotalOf(exchangeB);
    ShowProgressTotal(dialog.View(), total, total ? RecordNumberOfTotal(index.Value(), *total) : 0);
}

void ChargeDownload::OnMessage(OperationDialog& dialog, const CtiMsg& message) {
    if (const auto counts = ReadRecordStatistics(message))
        OnStatistics(dialog, *counts);
    else if (const auto block = ReadChargeRecords(message))
        OnRecords(dialog, message, *block);
    else
        KeepGuarding(dialog);
}

// A message that answers nothing of ours took the reply timer away (every
// message passed on does): the request still outstanding gets it back.
void ChargeDownload::KeepGuarding(OperationDialog& dialog) {
    // With neither a record request nor the statistics pending, the timer stays off, so an
    // unrelated message cannot cause a time-out for a question nobody asked.
    if (replies_.Outstanding() || awaitingStatistics_)
        engine_.ArmReplyTimer(&dialog);
}

void ChargeDownload::OnStatistics(OperationDialog& dialog, const CtiRecordCounts& counts) {
    // A repeated or late statistics reply would start a second chain of
    // requests from index 0.
    if (!awaitingStatistics_) {
        KeepGuarding(dialog);
        return;
    }
    awaitingStatistics_ = false;
    engine_.DisarmStatisticsTimer(&dialog);
    announced_ = counts.chargeRecords;
    // One step is made for each further block requested: 45 announced records give a range of 0 to
    // 4, matching the requests at 10, 20, 30 and 40 that follow the first.
    dialog.View().SetProgressRange(0, announced_ / kRecordsPerReply);
    dialog.View().SetProgressStep(1);
    RequestChargeRecords(dialog, RecordIndex(0), Station::A);
}

// Returns true for the statistics timer even when the answer has already arrived, so a late expiry
// counts as handled; other timers are left to the caller.
bool ChargeDownload::OnTimer(OperationDialog& dialog, int timerId) {
    if (timerId != ConnectionEngine::kStatisticsTimer)
        return false;
    // This exchange's software does not answer the statistics: read without
    // a progress range.
    if (awaitingStatistics_) {
        awaitingStatistics_ = false;
        engine_.DisarmStatisticsTimer(&dialog);
        // This is the reply timer armed in Begin for the statistics; the record request below arms
        // it afresh for its own answer.
        engine_.DisarmReplyTimer(&dialog);
        RequestChargeRecords(dialog, RecordIndex(0), Station::A);
    }
    return true;
}

void ChargeDownload::OnRecords(OperationDialog& dialog, const CtiMsg& message, const CtiRecordBlock& block) {
    const std::uint16_t first = block.firstIndex;
    switch (replies_.Judge(message)) {
    case RecordReplyFilter::Verdict::Ignore:
        KeepGuarding(dialog);
        return;
    case RecordReplyFilter::Verdict::EndOfExchange:
        if (ConfirmEnd(dialog))
            EndOfExchange(dialog);
        return;
    case RecordReplyFilter::Verdict::AskAgain:
        RequestChargeRecords(dialog, RecordIndex(first), StationOf(engine_.ReadingB));
        return;
    case RecordReplyFilter::Verdict::Take:
        break;
    }
    std::span<const std::uint8_t> records = block.records;
    const auto askAgain = [&] {
        RequestChargeRecords(dialog, RecordIndex(first), StationOf(engine_.ReadingB));
    };
    const auto giveUp = [&] { GiveUp(dialog); };
    const auto voted = repeats_.Vote(engine_.Settings().DoppeltLesen == 1, first, records, askAgain, giveUp);
    if (!voted)
        return;
    records = *voted;
    const std::size_t m = records.size();
    const auto layout = ChooseChargeLayout(engine_.Settings().AnlSwVersion, m);
    if (!layout) {
        outcome_ = Outcome::Incompatible;
        dialog.SetLine(OpDialogView::kLine2, optext::kIncompatible);
        dialog.ShowFinished();
        return;
    }
    const std::size_t size = RecordSize(*layout);
    const auto step = records_.Store(dialog, m / size, first, [&](std::size_t i) {
        return DecodeChargeRecord(*layout, records.data() + i * size);
    });
    repeats_.Stored(step != RecordCollection<GebDaten>::Step::Implausible, askAgain, giveUp);
    switch (step) {
    case RecordCollection<GebDaten>::Step::Implausible:
        return; // a reply damaged on the line is not taken: asked again or given up above
    case RecordCollection<GebDaten>::Step::Full:
        outcome_ = Outcome::ContainerFull;
        return;
    case RecordCollection<GebDaten>::Step::RequestNext:
        dialog.View().StepProgress();
        RequestChargeRecords(dialog, RecordIndex(static_cast<std::uint16_t>(first + kRecordsPerReply)),
                             StationOf(engine_.ReadingB));
        return;
    case RecordCollection<GebDaten>::Step::EndOfExchange:
        EndOfExchange(dialog);
        return;
    }
}

bool ChargeDownload::ConfirmEnd(OperationDialog& dialog) {
    return repeats_.ConfirmEnd(
        engine_.Settings().DoppeltLesen == 1, replies_,
        [&] { RequestChargeRecords(dialog, RecordIndex(replies_.Index()), StationOf(engine_.ReadingB)); },
        [&] { GiveUp(dialog); });
}

void ChargeDownload::GiveUp(OperationDialog& dialog) {
    outcome_ = Outcome::Garbled;
    records_.EndGarbled(dialog);
}

void ChargeDownload::EndOfExchange(OperationDialog& dialog) {
    const bool b = engine_.ReadingB != 0;
    ShowProgressTotal(dialog.View(), TotalOf(b), b ? records_.FromB() : records_.FromA());
    if (records_.SwitchToB()) {
        announced_ = 0;
        dialog.View().SetProgressPos(0);
        RequestChargeRecords(dialog, RecordIndex(0), Station::B);
        return;
    }
    outcome_ = Outcome::Complete;
    if (!records_.EndOfDownload(dialog))
        outcome_ = Outcome::Empty;
}

bool ChargeDownload::OnButton(OperationDialog& dialog) {
    // Ended early: what was read counts like a complete download (the
    // closing dialog orders it).
    if (daten_.Anzahl > 0)
        engine_.SetOpDlg(nullptr);
    // Runs in both cases, after the engine's dialog pointer has been cleared if records were read;
    // with an empty container that pointer is left as it is.
    dialog.OnClose();
    return true;
}

} // namespace kalvoran
