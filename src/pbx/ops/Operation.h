#pragma once

#include "pbx/link/CtiMsg.h"
#include "pbx/ops/TkOperation.h"

namespace kalvoran {

class OperationDialog;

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
};

} // namespace kalvoran
