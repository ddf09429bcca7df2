#include "pbx/ops/ChargeDownload.h"

#include <algorithm>
#include <span>

#include "data/DatumSortieren.h"
#include "data/GebDaten.h"
#include "data/ZeitraumSetzen.h"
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
    engine_.Link().CtiRecordStatistics(0);
    awaitingStatistics_ = true;
    engine_.ArmStatisticsTimer(&dialog);
    engine_.ArmReplyTimer(&dialog);
}

void ChargeDownload::RequestChargeRecords(OperationDialog& dialog, std::uint16_t index,
                                          std::uint8_t station) {
    dialog.SetLine(OpDialogView::kLine1,
                   OpFormat(optext::kChargeProgress, engine_.ReadingB ? "B-" : "  ", index + 1));
    replies_.Requested(station, index);
    engine_.Link().CtiChargeRecordsQuery(index, station);
    engine_.ArmReplyTimer(&dialog);
}

void ChargeDownload::OnMessage(OperationDialog& dialog, const CtiMsg& message) {
    const bool records = message.Command() == 0xB8 || message.Command() == 0xBC;
    if (records && message.SubCode() == 0x0F)
        OnStatistics(dialog, message);
    else if (records && message.SubCode() == 0x0B)
        OnRecords(dialog, message);
    else
        KeepGuarding(dialog);
}

// A message that answers nothing of ours took the reply timer away (every
// message passed on does): the request still outstanding gets it back.
void ChargeDownload::KeepGuarding(OperationDialog& dialog) {
    if (replies_.Outstanding() || awaitingStatistics_)
        engine_.ArmReplyTimer(&dialog);
}

void ChargeDownload::OnStatistics(OperationDialog& dialog, const CtiMsg& message) {
    // A repeated or late statistics reply would start a second chain of
    // requests from index 0.
    if (!awaitingStatistics_) {
        KeepGuarding(dialog);
        return;
    }
    awaitingStatistics_ = false;
    engine_.DisarmStatisticsTimer(&dialog);
    announced_ = message.DataLE(0);
    dialog.View().SetProgressRange(0, announced_ / kRecordsPerReply);
    dialog.View().SetProgressStep(1);
    RequestChargeRecords(dialog, 0, 0);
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
        RequestChargeRecords(dialog, 0, 0);
    }
    return true;
}

void ChargeDownload::OnRecords(OperationDialog& dialog, const CtiMsg& message) {
    const std::size_t n = message.DataLength();
    const std::uint16_t first = message.DataLE(0);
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
    const std::size_t m = n - 2;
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
        daten_.Satz[daten_.Anzahl + i] = DecodeChargeRecord(*layout, message.Data() + 2 + i * size);
    // Converted into the free slots first: a reply damaged on the line is not taken.
    if (!AllPlausible(std::span<const GebSatz>(daten_.Satz.data() + daten_.Anzahl, k))) {
        AskAgainOrGiveUp(dialog, first);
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
        RequestChargeRecords(dialog, static_cast<std::uint16_t>(first + kRecordsPerReply), engine_.ReadingB);
        return;
    }
    EndOfExchange(dialog);
}

void ChargeDownload::AskAgainOrGiveUp(OperationDialog& dialog, std::uint16_t index) {
    if (garbledRepeats_ < kGarbledRepeats) {
        ++garbledRepeats_;
        RequestChargeRecords(dialog, index, engine_.ReadingB);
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
        RequestChargeRecords(dialog, 0, 1);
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
