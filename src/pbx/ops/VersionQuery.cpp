/*
 * Asks for the exchange's version and waits in OnMessage for a reply that ReadSoftwareVersion can
 * decode, which it then stores and shows.
 */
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
    const auto version = ReadSoftwareVersion(message);
    // Other messages change nothing and leave the operation waiting.
    if (!version)
        return;
    // Only the generation "3" answers this query, whatever its text says.
    engine_.Settings().AnlSwVersion = '3';
    version_ = *version;
    answered_ = true;
    dialog.SetLine(OpDialogView::kLine2, OpFormat(optext::kVersion, version_.c_str()));
    dialog.ShowFinished();
}

} // namespace kalvoran
