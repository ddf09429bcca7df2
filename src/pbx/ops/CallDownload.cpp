#include "pbx/ops/CallDownload.h"

#include <algorithm>

#include "data/AnrDaten.h"
#include "data/ZeitraumSetzen.h"
#include "pbx/link/CtiReplies.h"
#include "pbx/ops/CallRecordLayout.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpFormat.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"
#include "pbx/ops/RecordPlausibility.h"

namespace kalvoran {

void CallDownload::Prepare() {
    daten_.Anzahl = 0;
    outcome_ = Outcome::Running;
    replies_.Reset();
    garbledRepeats_ = 0;
}

void CallDownload::Begin(OperationDialog& dialog) {
    // See ChargeDownload::Begin: a new connection reads from the start.
    daten_.Anzahl = 0;
    replies_.Reset();
    garbledRepeats_ = 0;
    RequestCallRecords(dialog, RecordIndex(0), Station::A);
}

void CallDownload::RequestCallRecords(OperationDialog& dialog, RecordIndex index, Station station) {
    dialog.SetLine(OpDialogView::kLine2,
                   OpFormat(optext::kCallProgress, station == Station::B ? 'B' : 'A', index.Value() + 1));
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
        EndOfExchange(dialog);
        return;
    }
    const std::uint16_t first = block->firstIndex;
    const std::size_t count = block->records.size() / kCallRecordSize; // trailing bytes are ignored
    const std::size_t room = AnrDaten::kKapazitaet - daten_.Anzahl;
    const std::size_t k = std::min(count, room);
    for (std::size_t i = 0; i < k; ++i)
        daten_.Satz[daten_.Anzahl + i] = DecodeCallRecord(block->records.data() + i * kCallRecordSize);
    // See ChargeDownload::OnRecords: a reply damaged on the line is not taken.
    if (!AllPlausible(std::span<const AnrSatz>(daten_.Satz.data() + daten_.Anzahl, k))) {
        AskAgainOrGiveUp(dialog, RecordIndex(first));
        return;
    }
    garbledRepeats_ = 0;
    daten_.Anzahl = static_cast<std::uint16_t>(daten_.Anzahl + k);
    if (k < count) {
        outcome_ = Outcome::ContainerFull;
        OrderAndDate();
        dialog.SetLine(OpDialogView::kLine2, optext::kCallsFull);
        dialog.ShowFinished();
        return;
    }
    if (k == kRecordsPerReply && first + kRecordsPerReply < kIndexLimit) {
        RequestCallRecords(dialog, RecordIndex(static_cast<std::uint16_t>(first + kRecordsPerReply)),
                           StationOf(engine_.ReadingB));
        return;
    }
    EndOfExchange(dialog);
}

void CallDownload::AskAgainOrGiveUp(OperationDialog& dialog, RecordIndex index) {
    if (garbledRepeats_ < kGarbledRepeats) {
        ++garbledRepeats_;
        RequestCallRecords(dialog, index, StationOf(engine_.ReadingB));
        return;
    }
    outcome_ = Outcome::Garbled;
    dialog.SetLine(OpDialogView::kLine2, optext::kGarbled);
    dialog.ShowFinished();
}

void CallDownload::EndOfExchange(OperationDialog& dialog) {
    if (engine_.ReadingB == 0 && engine_.Settings().AnlVernetzt) {
        engine_.ReadingB = 1;
        RequestCallRecords(dialog, RecordIndex(0), Station::B);
        return;
    }
    if (daten_.Anzahl == 0) {
        outcome_ = Outcome::Empty;
        dialog.SetLine(OpDialogView::kLine2, optext::kCallsEmpty);
        dialog.ShowFinished();
        return;
    }
    outcome_ = Outcome::Complete;
    OrderAndDate();
    engine_.SetOpDlg(nullptr);
    dialog.OnClose();
}

void CallDownload::OrderAndDate() {
    if (daten_.Anzahl == 0)
        return;
    AnrSortieren(daten_);
    ZeitraumSetzen(daten_);
}

} // namespace kalvoran
