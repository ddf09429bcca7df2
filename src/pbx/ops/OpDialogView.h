#pragma once

#include <string>

namespace kalvoran {

// What the core shows in the operation dialog "V24AbortDlg": its two text
// lines, the caption of its one button and the progress bar. The widget
// implements it; tests record it.
class OpDialogView {
public:
    static constexpr int kLine1 = 3046;
    static constexpr int kLine2 = 3047;
    static constexpr int kProgress = 1170;
    static constexpr int kButton = 1132;

    virtual ~OpDialogView() = default;
    // Text in Windows-1252.
    virtual void SetLineText(int lineId, const std::string& text) = 0;
    virtual void SetButtonText(const std::string& text) = 0;
    virtual void SetProgressRange(int low, int high) = 0;
    virtual void SetProgressStep(int step) = 0;
    virtual void StepProgress() = 0;
    virtual void SetProgressPos(int pos) = 0;
    // Beside the Part's texts: record `done` of the `total` the exchange being
    // read holds, where its record statistics told; a total of 0 hides it.
    virtual void SetProgressTotal(int /*done*/, int /*total*/) {}
    // Ends the modal dialog with the result.
    virtual void EndDialog(int result) = 0;
};

// What runs in "V24AbortDlg": an operation on the exchange or a transfer
// with the T9 telephone. The dialog forwards its activations, its button and
// the expiry of the timers the procedure set.
class DialogProcedure {
public:
    virtual ~DialogProcedure() = default;
    // Every activation of the dialog; the procedure starts its work once.
    virtual void OnActivate() = 0;
    virtual void OnButton() = 0;
    virtual void OnTimer(int timerId) = 0;
    // The dialog is destroyed, possibly before its procedure ended.
    virtual void OnDialogDestroyed() {}
};

} // namespace kalvoran
