#include "pbx/ops/RecordStatistics.h"

#include "base/StringTable.h"
#include "data/GebDaten.h"
#include "pbx/link/CtiReplies.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpFormat.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

void RecordStatistics::Prepare() {
    // The charges in memory stay: the statistics read no records, and emptying
    // the container would lose downloaded records that were never saved.
    outcome_ = Outcome::Pending;
}

void RecordStatistics::Begin(OperationDialog& dialog) {
    askingB_ = false;
    answeredB_ = false;
    engine_.Link().CtiRecordStatistics(Station::A);
    engine_.ArmStatisticsTimer(&dialog);
}

void RecordStatistics::OnMessage(OperationDialog& dialog, const CtiMsg& message) {
    const auto counts = ReadRecordStatistics(message);
    if (!counts || outcome_ != Outcome::Pending)
        return;
    if (askingB_) {
        // Exchange B's answer, as 0xB8 or 0xBC; A's late repetition is not it.
        if (message.Station() != StationByte(Station::B))
            return;
        engine_.DisarmStatisticsTimer(&dialog);
        chargesB_ = counts->chargeRecords;
        callsB_ = counts->callRecords;
        answeredB_ = true;
    } else {
        // This operation takes A's statistics only as 0xB8, not as 0xBC.
        if (counts->command != cti::kRecordReply)
            return;
        engine_.DisarmStatisticsTimer(&dialog);
        charges_ = counts->chargeRecords;
        calls_ = counts->callRecords;
        if (exchanges_ == Exchanges::Both && engine_.Settings().AnlVernetzt) {
            askingB_ = true;
            engine_.ReadingB = 1;
            engine_.Link().CtiRecordStatistics(Station::B);
            engine_.ArmStatisticsTimer(&dialog);
            return;
        }
    }
    outcome_ = Outcome::Answered;
    dialog.SetLine(OpDialogView::kLine2, OpFormat(optext::kStatistics, int{charges_}, int{calls_}));
    // Asked on the way of a collection, the counts are for the collection:
    // nobody is to press "Beenden" in between.
    if (exchanges_ == Exchanges::Both) {
        engine_.SetOpDlg(nullptr);
        dialog.CloseCompleted();
        return;
    }
    dialog.ShowFinished();
}

bool RecordStatistics::OnTimer(OperationDialog& dialog, int timerId) {
    if (timerId == ConnectionEngine::kReplyTimer) {
        outcome_ = Outcome::NoAnswer;
        Conclude(OperationResult::TimedOut);
        dialog.SetLine(OpDialogView::kLine1, LoadStr(40097));
    } else if (timerId == ConnectionEngine::kStatisticsTimer) {
        outcome_ = Outcome::NotSupported;
        dialog.SetLine(OpDialogView::kLine1, LoadStr(40098));
        dialog.SetLine(OpDialogView::kLine2, LoadStr(40099));
    } else {
        return false;
    }
    engine_.DisarmReplyTimer(&dialog);
    engine_.DisarmStatisticsTimer(&dialog);
    dialog.ShowFinished();
    return true;
}

} // namespace kalvoran
