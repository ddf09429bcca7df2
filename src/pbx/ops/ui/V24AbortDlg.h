#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "pbx/ops/OpDialogView.h"
#include "pbx/ops/OperationDialog.h"
#include "pbx/ops/ui/QtTimerHost.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace kalvoran {

class ConnectionEngine;
class Operation;

// The transfer dialog "Datenübertragung": two text lines and one button that
// reads "Abbrechen" while its procedure runs and "Beenden" once it has
// ended. What it does is its procedure's; this only shows it. For an
// operation on the exchange a progress bar stands in the place of the second
// line and the lines wrap; a transfer with the T9 telephone shows two plain
// lines.
class V24AbortDlg final : public QDialog, public OpDialogView {
    Q_OBJECT
public:
    using MakeProcedure =
        std::function<std::unique_ptr<DialogProcedure>(OpDialogView& view, TimerHost& timers)>;

    // An operation on the exchange, run by the core's OperationDialog.
    V24AbortDlg(ConnectionEngine& engine, Operation& operation, QWidget* parent = nullptr);
    // A transfer without progress bar whose procedure make builds on this
    // dialog and its timers.
    explicit V24AbortDlg(const MakeProcedure& make, QWidget* parent = nullptr);
    ~V24AbortDlg() override;

    // The exchange's operation dialog (first constructor only).
    OperationDialog& Procedure() { return *operation_; }

    void SetLineText(int lineId, const std::string& text) override;
    void SetButtonText(const std::string& text) override;
    void SetProgressRange(int low, int high) override;
    void SetProgressStep(int step) override { step_ = step; }
    void StepProgress() override;
    void SetProgressPos(int pos) override;
    void SetProgressTotal(int done, int total) override;
    QProgressBar* TotalBar() const { return total_; }
    void EndDialog(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    V24AbortDlg(bool withProgress, const MakeProcedure& make, QWidget* parent);

    QtTimerHost timers_;
    std::unique_ptr<DialogProcedure> procedure_;
    OperationDialog* operation_ = nullptr;
    QLabel* line1_ = nullptr;
    QLabel* line2_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QProgressBar* total_ = nullptr;
    QStackedWidget* secondPlace_ = nullptr;
    QPushButton* button_ = nullptr;
    int step_ = 10;
    bool ending_ = false;
};

} // namespace kalvoran
