#include "pbx/ops/ReleaseCodeClear.h"

#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

void ReleaseCodeClear::Begin(OperationDialog& dialog) {
    engine_.Link().CtiClearReleaseCode();
    engine_.ArmReplyTimer(&dialog);
}

void ReleaseCodeClear::OnMessage(OperationDialog& dialog, const CtiMsg& message) {
    if (!message.Is(cti::kRemoteQueryEnded))
        return;
    cleared_ = true;
    // The code names the automatic saves of a remote query; once it is over,
    // later downloads are local ones again.
    engine_.Settings().FwzKz.clear();
    dialog.SetLine(OpDialogView::kLine2, optext::kCodeCleared);
    dialog.ShowFinished();
    engine_.Display().ShowOffline(false);
}

} // namespace kalvoran
