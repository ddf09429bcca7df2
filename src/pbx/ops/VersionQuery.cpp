#include "pbx/ops/VersionQuery.h"

#include "pbx/link/CtiReplies.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpFormat.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"

namespace kalvoran {

void VersionQuery::Begin(OperationDialog& dialog) {
    dialog.SetLine(OpDialogView::kLine1, optext::kReadingVersion);
    engine_.Link().CtiVersionQuery();
    engine_.ArmReplyTimer(&dialog);
}

void VersionQuery::OnMessage(OperationDialog& dialog, const CtiMsg& message) {
    if (!message.Is(0x18, 0x03))
        return;
    // Only the generation "3" answers this query, whatever its text says.
    engine_.Settings().AnlSwVersion = '3';
    version_ = ReadSoftwareVersion(message).value_or("");
    answered_ = true;
    dialog.SetLine(OpDialogView::kLine2, OpFormat(optext::kVersion, version_.c_str()));
    dialog.ShowFinished();
}

} // namespace kalvoran
