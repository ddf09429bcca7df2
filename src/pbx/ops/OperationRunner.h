#pragma once

namespace kalvoran {

class Operation;

// Shows the modal dialogs of the exchange commands: the operation dialog
// "V24AbortDlg" for an operation, and "FwzKzDlg" for the release code. The
// application shows widgets; the command line and tests drive the core
// dialog procedure themselves.
class OperationRunner {
public:
    virtual ~OperationRunner() = default;
    // Runs the operation dialog until it ends; returns its result.
    virtual int RunOperation(Operation& operation) = 0;
    // Runs "FwzKzDlg"; returns 1 for "&Senden", 0 otherwise.
    virtual int AskReleaseCode() = 0;
};

} // namespace kalvoran
