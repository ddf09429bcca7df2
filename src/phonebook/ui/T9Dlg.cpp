// Apart from V24AbortDlg on purpose (see there): a handset transfer has no
// progress bar and no operation behind it, only its own port.

#include "phonebook/ui/T9Dlg.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/QtText.h"
#include "platform/DeviceSerialPort.h"

namespace kalvoran {

T9Dlg::T9Dlg(HandsetTransfer::Mode mode, int portNumber, platform::DeviceSerialPort& port, QWidget* parent)
    : QDialog(parent), timers_([this](int id) { transfer_->OnTimer(id); }) {
    // The labels and the button do not exist yet, so the transfer's constructor must not set
    // texts.
    transfer_ = std::make_unique<HandsetTransfer>(mode, port, portNumber, *this, timers_);
    setObjectName("V24AbortDlg");
    // The literal is split because b and e are hex digits and would otherwise be read as part of
    // the \xFC escape.
    setWindowTitle(ToQString("Daten\xFC"
                             "bertragung"));
    setModal(true);
    auto* frame = new QGroupBox(this);
    auto* inner = new QVBoxLayout(frame);
    line1_ = new QLabel(frame);
    line1_->setObjectName("id3046");
    line1_->setAlignment(Qt::AlignCenter);
    line2_ = new QLabel(frame);
    line2_->setObjectName("id3047");
    line2_->setAlignment(Qt::AlignCenter);
    inner->addWidget(line1_);
    inner->addWidget(line2_);
    button_ = new QPushButton(ToQString("Abbrechen"), this);
    button_->setObjectName("id1132");
    button_->setDefault(true);
    connect(button_, &QPushButton::clicked, this, [this] { transfer_->OnButton(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setFixedSize(qMax(sizeHint().width(), 330), qMax(sizeHint().height(), 140));
}

T9Dlg::~T9Dlg() = default;

void T9Dlg::SetLineText(int lineId, const std::string& text) {
    (lineId == kLine1 ? line1_ : line2_)->setText(ToQString(text));
}

void T9Dlg::SetButtonText(const std::string& text) {
    button_->setText(ToQString(text));
}

void T9Dlg::EndDialog(int result) {
    // Set before done, so that a close event or Escape from here on no longer reaches OnButton.
    ending_ = true;
    done(result);
}

void T9Dlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can be shown repeatedly, but the transfer starts once. The queued call runs Start
    // after this handler has returned.
    if (started_)
        return;
    started_ = true;
    QMetaObject::invokeMethod(
        this, [this] { transfer_->Start(); }, Qt::QueuedConnection);
}

// The close box and Escape end the transfer as its button does (the port is
// closed and a complete read is merged).
void T9Dlg::closeEvent(QCloseEvent* event) {
    if (!ending_)
        transfer_->OnButton();
    // QDialog::closeEvent is not called, since it would run reject and with it OnButton a second
    // time.
    event->accept();
}

// QDialog::reject is left out: after Escape the window stays until the transfer calls EndDialog.
void T9Dlg::reject() {
    if (!ending_)
        transfer_->OnButton();
}

} // namespace kalvoran
