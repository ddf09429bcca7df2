#include "pbx/ops/ReleaseCodeSet.h"

#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

void ReleaseCodeSet::Begin(OperationDialog& dialog) {
    engine_.Link().CtiSetReleaseCode(engine_.Settings().FwzKz);
    engine_.ArmReplyTimer(&dialog);
}

void ReleaseCodeSet::OnMessage(OperationDialog& dialog, const CtiMsg& message) {
    if (message.Is(cti::kReleaseCodeAccepted)) {
        outcome_ = Outcome::Accepted;
        dialog.SetLine(OpDialogView::kLine2, optext::kCodeSet);
    } else if (message.Is(cti::kReleaseCodeRejected)) {
        outcome_ = Outcome::Refused;
        // No remote query runs on a refused code, so no save may be named as one.
        engine_.Settings().FwzKz.clear();
        dialog.SetLine(OpDialogView::kLine2, optext::kCodeRefused);
    } else {
        return;
    }
    dialog.ShowFinished();
}

} // namespace kalvoran
