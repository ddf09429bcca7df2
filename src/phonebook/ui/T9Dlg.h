#pragma once

#include <QDialog>
#include <memory>

#include "pbx/ops/OpDialogView.h"
#include "pbx/ops/ui/QtTimerHost.h"
#include "phonebook/HandsetProtocol.h"

class QLabel;
class QPushButton;

namespace kalvoran {

class QtEventHost;
namespace platform {
class DeviceSerialPort;
}

// The handset transfer in the operation dialog's form ("Datenübertragung",
// two lines, one button): the transfer is the core's; the port is the
// exchange's serial port.
class T9Dlg final : public QDialog, public OpDialogView {
    Q_OBJECT
public:
    T9Dlg(HandsetTransfer::Mode mode, int portNumber, platform::DeviceSerialPort& port,
          QWidget* parent = nullptr);
    ~T9Dlg() override;

    HandsetTransfer& Transfer() { return *transfer_; }

    void SetLineText(int lineId, const std::string& text) override;
    void SetButtonText(const std::string& text) override;
    void SetProgressRange(int, int) override {}
    void SetProgressStep(int) override {}
    void StepProgress() override {}
    void SetProgressPos(int) override {}
    void EndDialog(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QtTimerHost timers_;
    std::unique_ptr<HandsetTransfer> transfer_;
    QLabel* line1_ = nullptr;
    QLabel* line2_ = nullptr;
    QPushButton* button_ = nullptr;
    bool started_ = false;
    bool ending_ = false;
};

} // namespace kalvoran
