#pragma once

#include <QDialog>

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

// The operation dialog "Datenübertragung": two text lines, a progress bar in
// the place of the second line, and one button that reads "Abbrechen" while
// the operation runs and "Beenden" once it has ended. Everything it does is
// the core's OperationDialog; this only shows it.
class V24AbortDlg final : public QDialog, public OpDialogView {
    Q_OBJECT
public:
    V24AbortDlg(ConnectionEngine& engine, Operation& operation, QWidget* parent = nullptr);
    ~V24AbortDlg() override;

    OperationDialog& Procedure() { return procedure_; }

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
    QtTimerHost timers_;
    OperationDialog procedure_;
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
