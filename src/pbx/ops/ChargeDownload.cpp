#include "pbx/ops/ChargeDownload.h"

#include <algorithm>
#include <span>

#include "data/DatumSortieren.h"
#include "data/GebDaten.h"
#include "data/ZeitraumSetzen.h"
#include "pbx/link/CtiReplies.h"
#include "pbx/ops/ChargeRecordLayout.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpFormat.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"
#include "pbx/ops/RecordPlausibility.h"

namespace kalvoran {

void ChargeDownload::Prepare() {
    daten_.Anzahl = 0;
    announced_ = 0;
    outcome_ = Outcome::Running;
    replies_.Reset();
    awaitingStatistics_ = false;
    garbledRepeats_ = 0;
}

void ChargeDownload::Begin(OperationDialog& dialog) {
    // Begun again after the line came back and the exchange accepted anew:
    // the reading starts over, so what was read before must not stay twice.
    daten_.Anzahl = 0;
    announced_ = 0;
    replies_.Reset();
    garbledRepeats_ = 0;
    engine_.Link().CtiRecordStatistics(Station::A);
    awaitingStatistics_ = true;
    engine_.ArmStatisticsTimer(&dialog);
    engine_.ArmReplyTimer(&dialog);
}

void ChargeDownload::RequestChargeRecords(OperationDialog& dialog, RecordIndex index, Station station) {
    dialog.SetLine(OpDialogView::kLine1,
                   OpFormat(optext::kChargeProgress, engine_.ReadingB ? "B-" : "  ", index.Value() + 1));
    replies_.Requested(StationByte(station), index.Value());
    engine_.Link().CtiChargeRecordsQuery(station, index);
    engine_.ArmReplyTimer(&dialog);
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
    dialog.View().SetProgressRange(0, announced_ / kRecordsPerReply);
    dialog.View().SetProgressStep(1);
    RequestChargeRecords(dialog, RecordIndex(0), Station::A);
}

bool ChargeDownload::OnTimer(OperationDialog& dialog, int timerId) {
    if (timerId != ConnectionEngine::kStatisticsTimer)
        return false;
    // This exchange's software does not answer the statistics: read without
    // a progress range.
    if (awaitingStatistics_) {
        awaitingStatistics_ = false;
        engine_.DisarmStatisticsTimer(&dialog);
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
        EndOfExchange(dialog);
        return;
    case RecordReplyFilter::Verdict::Take:
        break;
    }
    const std::size_t m = block.records.size();
    const auto layout = ChooseChargeLayout(engine_.Settings().AnlSwVersion, m);
    if (!layout) {
        outcome_ = Outcome::Incompatible;
        dialog.SetLine(OpDialogView::kLine2, optext::kIncompatible);
        dialog.ShowFinished();
        return;
    }
    const std::size_t size = RecordSize(*layout);
    const std::size_t count = m / size;
    const std::size_t room = GebDaten::kKapazitaet - daten_.Anzahl;
    const std::size_t k = std::min(count, room);
    for (std::size_t i = 0; i < k; ++i)
        daten_.Satz[daten_.Anzahl + i] = DecodeChargeRecord(*layout, block.records.data() + i * size);
    // Converted into the free slots first: a reply damaged on the line is not taken.
    if (!AllPlausible(std::span<const GebSatz>(daten_.Satz.data() + daten_.Anzahl, k))) {
        AskAgainOrGiveUp(dialog, RecordIndex(first));
        return;
    }
    garbledRepeats_ = 0;
    daten_.Anzahl = static_cast<std::uint16_t>(daten_.Anzahl + k);
    if (k < count) {
        // Keep what fits and stop: the rest stays in the exchange.
        outcome_ = Outcome::ContainerFull;
        OrderAndDate();
        dialog.SetLine(OpDialogView::kLine2, optext::kChargesFull);
        dialog.ShowFinished();
        return;
    }
    if (k == kRecordsPerReply && first + kRecordsPerReply < kIndexLimit) {
        dialog.View().StepProgress();
        RequestChargeRecords(dialog, RecordIndex(static_cast<std::uint16_t>(first + kRecordsPerReply)),
                             StationOf(engine_.ReadingB));
        return;
    }
    EndOfExchange(dialog);
}

void ChargeDownload::AskAgainOrGiveUp(OperationDialog& dialog, RecordIndex index) {
    if (garbledRepeats_ < kGarbledRepeats) {
        ++garbledRepeats_;
        RequestChargeRecords(dialog, index, StationOf(engine_.ReadingB));
        return;
    }
    outcome_ = Outcome::Garbled;
    dialog.SetLine(OpDialogView::kLine2, optext::kGarbled);
    dialog.ShowFinished();
}

void ChargeDownload::EndOfExchange(OperationDialog& dialog) {
    if (engine_.ReadingB == 0 && engine_.Settings().AnlVernetzt) {
        engine_.ReadingB = 1;
        announced_ = 0;
        dialog.View().SetProgressPos(0);
        RequestChargeRecords(dialog, RecordIndex(0), Station::B);
        return;
    }
    if (daten_.Anzahl == 0) {
        outcome_ = Outcome::Empty;
        dialog.SetLine(OpDialogView::kLine2, optext::kChargesEmpty);
        dialog.ShowFinished();
        return;
    }
    outcome_ = Outcome::Complete;
    OrderAndDate();
    engine_.SetOpDlg(nullptr);
    dialog.OnClose();
}

bool ChargeDownload::OnButton(OperationDialog& dialog) {
    // Ended early: what was read counts like a complete download.
    if (daten_.Anzahl > 0) {
        OrderAndDate();
        engine_.SetOpDlg(nullptr);
    }
    dialog.OnClose();
    return true;
}

void ChargeDownload::OrderAndDate() {
    if (daten_.Anzahl == 0)
        return;
    DatumSortieren(std::span<GebSatz>(daten_.Satz.data(), daten_.Anzahl));
    ZeitraumSetzen(daten_);
}

} // namespace kalvoran
