#pragma once

#include "pbx/link/CtiMsg.h"
#include "pbx/ops/TkOperation.h"

namespace kalvoran {

class OperationDialog;

// How an operation ended, as the engine and the dialog saw it. The window and
// the command line read this instead of the dialog's texts.
enum class OperationResult {
    Running,        // not ended yet
    Completed,      // the operation reached its end ("Beenden" or its own close)
    Refused,        // the exchange refused the connection and nothing else came
    TimedOut,       // no reply within the time-out
    ConnectionLost, // the exchange or the CTI server ended the connection, or the line was lost
    Cancelled,      // the user ended the dialog before the operation had ended
    LinkFailed,     // the link to the exchange could not be started
};

// One operation on the exchange: what its dialog prepares at the first
// activation, its first request once connected, and how it treats the
// messages the engine passes on. Timer and button events that the dialog of
// an operation handles itself return true; the rest falls to the common
// behaviour of the operation dialog.
class Operation {
public:
    virtual ~Operation() = default;
    virtual TkOperation Kind() const = 0;
    virtual void Prepare() {}
    virtual void Begin(OperationDialog& dialog) = 0;
    virtual void OnMessage(OperationDialog& dialog, const CtiMsg& message) = 0;
    virtual bool OnTimer(OperationDialog& /*dialog*/, int /*timerId*/) { return false; }
    virtual bool OnButton(OperationDialog& /*dialog*/) { return false; }
    // The dialog is closing, however the operation ended; what it read must
    // be in its final form before anything saves it.
    virtual void Finish() {}

    OperationResult Result() const { return result_; }
    // The first end counts: an answer followed by the end of the connection
    // is an answered operation. A refusal counts only until the next
    // acceptance or end.
    void Conclude(OperationResult result) {
        if (result_ == OperationResult::Running || result_ == OperationResult::Refused)
            result_ = result;
    }
    void Refused() {
        if (result_ == OperationResult::Running)
            result_ = OperationResult::Refused;
    }
    void Accepted() {
        accepted_ = true;
        if (result_ == OperationResult::Refused)
            result_ = OperationResult::Running;
    }
    // The exchange has accepted a connection for this operation.
    bool WasAccepted() const { return accepted_; }
    void ResetResult() {
        result_ = OperationResult::Running;
        accepted_ = false;
    }

private:
    OperationResult result_ = OperationResult::Running;
    bool accepted_ = false;
};

} // namespace kalvoran
