/*
 * Carries one operation's dialog from its first activation to its close: activation hands the
 * operation to the engine, link messages are passed on to the engine together with this dialog,
 * and timer and button events go to the operation first. Every way of closing meets in OnClose,
 * which runs its steps once.
 */
#include "pbx/ops/OperationDialog.h"

#include "base/StringTable.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/Operation.h"

namespace kalvoran {

OperationDialog::OperationDialog(ConnectionEngine& engine, Operation& operation, OpDialogView& view,
                                 TimerHost& timers)
    : engine_(engine), operation_(operation), view_(view), timers_(timers) {}

void OperationDialog::OnActivate() {
    if (engine_.OperationStartFlag != 1)
        return;
    engine_.OperationStartFlag = 0;
    operation_.ResetResult();
    operation_.Prepare();
    engine_.StartOperation(this, operation_.Kind());
}

void OperationDialog::OnTimer(int timerId) {
    if (operation_.OnTimer(*this, timerId))
        return;
    // ended_ stays false here, so a later button press still runs OnClose, whose Cancelled no
    // longer replaces TimedOut.
    operation_.Conclude(OperationResult::TimedOut);
    engine_.DisarmReplyTimer(this);
    SetLine(OpDialogView::kLine1, LoadStr(40097));
    view_.SetButtonText(optext::kFinish);
    engine_.SetRunning(TkOperation::None);
}

void OperationDialog::OnButton() {
    if (operation_.OnButton(*this))
        return;
    OnClose();
}

void OperationDialog::OnClose() {
    if (ended_)
        return;
    // Set before the steps below, so that a close or destruction arriving during them returns at
    // once.
    ended_ = true;
    operation_.Conclude(OperationResult::Cancelled);
    operation_.Finish();
    engine_.DisarmReplyTimer(this);
    engine_.DisarmStatisticsTimer(this);
    if (engine_.OpDlg() == this)
        engine_.SetOpDlg(nullptr);
    engine_.ReadingB = 0;
    engine_.CloseLink();
    view_.EndDialog(0);
}

void OperationDialog::OnLinkMessage(int p, const CtiMsg* buffer) {
    engine_.HandleLinkMessage(this, p, buffer);
}

void OperationDialog::CloseCompleted() {
    // Must come before OnClose, which would otherwise record Cancelled as the first end.
    operation_.Conclude(OperationResult::Completed);
    OnClose();
}

void OperationDialog::ShowFinished() {
    operation_.Conclude(OperationResult::Completed);
    view_.SetButtonText(optext::kFinish);
}

} // namespace kalvoran
