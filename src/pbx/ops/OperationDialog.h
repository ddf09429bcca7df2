#pragma once

#include <cstdint>
#include <string>

#include "pbx/link/CtiMsg.h"

#include "base/Timers.h"
#include "pbx/ops/OpDialogView.h"

namespace kalvoran {

class ConnectionEngine;
class Operation;

// The procedure of an operation dialog "V24AbortDlg": it starts its operation
// at the first activation after the operation-start flag was set, lets the
// operation handle what is particular to it, and otherwise behaves as every
// operation dialog does (time-out, button, closing). The widget forwards its
// events here and shows what the view is told; its timers are the two timers
// of the engine.
class OperationDialog final : public DialogProcedure {
public:
    OperationDialog(ConnectionEngine& engine, Operation& operation, OpDialogView& view, TimerHost& timers);

    void OnActivate() override;
    void OnTimer(int timerId) override;
    void OnButton() override;
    // A dialog destroyed without its close still stops the link.
    void OnDialogDestroyed() override {
        if (!ended_)
            OnClose();
    }
    // The dialog is asked to close (its button, its operation's end, or the
    // window's close box).
    void OnClose();
    void OnLinkMessage(int p, const CtiMsg* buffer);

    ConnectionEngine& Engine() { return engine_; }
    Operation& Op() { return operation_; }
    OpDialogView& View() { return view_; }
    TimerHost& Timers() { return timers_; }
    bool Ended() const { return ended_; }

    void SetLine(int lineId, const std::string& text) { view_.SetLineText(lineId, text); }
    // The operation has ended in the dialog; it stays open for the user.
    void ShowFinished();
    // The operation has reached its end and closes the dialog itself.
    void CloseCompleted();

private:
    ConnectionEngine& engine_;
    Operation& operation_;
    OpDialogView& view_;
    TimerHost& timers_;
    bool ended_ = false;
};

} // namespace kalvoran
