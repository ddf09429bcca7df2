#include "pbx/ops/RecordDeletion.h"

#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

void RecordDeletion::SendDelete(OperationDialog& dialog, Station station) {
    if (records_ == Records::Charges)
        engine_.Link().CtiDeleteChargeRecords(station);
    else
        engine_.Link().CtiDeleteCallRecords(station);
    engine_.ArmReplyTimer(&dialog);
}

void RecordDeletion::Deleted(OperationDialog& dialog) {
    step_ = Step::Done;
    dialog.SetLine(OpDialogView::kLine2,
                   records_ == Records::Charges ? optext::kChargesDeleted : optext::kCallsDeleted);
    dialog.ShowFinished();
}

void RecordDeletion::Begin(OperationDialog& dialog) {
    step_ = Step::WaitA;
    SendDelete(dialog, Station::A);
}

void RecordDeletion::OnMessage(OperationDialog& dialog, const CtiMsg& /*message*/) {
    // The exchange's answer carries nothing the deletion needs: any message
    // passed on counts as the answer.
    switch (step_) {
    case Step::WaitA:
        // A single exchange has no station 1 to answer: asking it would end
        // a successful deletion with the time-out.
        if (!engine_.Settings().AnlVernetzt) {
            Deleted(dialog);
            break;
        }
        step_ = Step::WaitB;
        engine_.ReadingB = 1;
        SendDelete(dialog, Station::B);
        break;
    case Step::WaitB:
        Deleted(dialog);
        break;
    case Step::Idle:
    case Step::Done:
        break;
    }
}

} // namespace kalvoran
