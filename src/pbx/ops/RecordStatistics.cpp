#include "pbx/ops/RecordStatistics.h"

#include "data/GebDaten.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpFormat.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

namespace {
constexpr char kNoAnswer[] = "Fehler Gegenstelle antwortet nicht !";      // string 40097
constexpr char kNotSupported1[] = "Abfrage wird von dieser EPROM-Version"; // string 40098
constexpr char kNotSupported2[] = "nicht unterst\xFCtzt !";                // string 40099
} // namespace

void RecordStatistics::Prepare() {
    // As the charge download does, although the statistics read no records.
    daten_.Anzahl = 0;
    outcome_ = Outcome::Pending;
}

void RecordStatistics::Begin(OperationDialog& dialog) {
    engine_.Link().CtiRecordStatistics(0);
    engine_.ArmStatisticsTimer(&dialog);
}

void RecordStatistics::OnMessage(OperationDialog& dialog, const LinkMessage& message) {
    if (!message.Is(0xB8, 0x0F) || outcome_ != Outcome::Pending)
        return;
    engine_.DisarmStatisticsTimer(&dialog);
    charges_ = message.DataLe16(0);
    calls_ = message.DataLe16(2);
    outcome_ = Outcome::Answered;
    dialog.SetLine(OpDialogView::kLine2, OpFormat(optext::kStatistics, int{charges_}, int{calls_}));
    dialog.ShowFinished();
}

bool RecordStatistics::OnTimer(OperationDialog& dialog, int timerId) {
    if (timerId == ConnectionEngine::kReplyTimer) {
        outcome_ = Outcome::NoAnswer;
        dialog.SetLine(OpDialogView::kLine1, kNoAnswer);
    } else if (timerId == ConnectionEngine::kStatisticsTimer) {
        outcome_ = Outcome::NotSupported;
        dialog.SetLine(OpDialogView::kLine1, kNotSupported1);
        dialog.SetLine(OpDialogView::kLine2, kNotSupported2);
    } else {
        return false;
    }
    engine_.DisarmReplyTimer(&dialog);
    engine_.DisarmStatisticsTimer(&dialog);
    dialog.ShowFinished();
    return true;
}

} // namespace kalvoran
