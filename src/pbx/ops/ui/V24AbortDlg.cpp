#include "pbx/ops/ui/V24AbortDlg.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/ui/QtText.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/ProgressTotal.h"

namespace kalvoran {

V24AbortDlg::V24AbortDlg(ConnectionEngine& engine, Operation& operation, QWidget* parent)
    : V24AbortDlg(
          true,
          [&engine, &operation](OpDialogView& view, TimerHost& timers) {
              return std::make_unique<OperationDialog>(engine, operation, view, timers);
          },
          parent) {
    operation_ = static_cast<OperationDialog*>(procedure_.get());
}

V24AbortDlg::V24AbortDlg(const MakeProcedure& make, QWidget* parent) : V24AbortDlg(false, make, parent) {}

V24AbortDlg::V24AbortDlg(bool withProgress, const MakeProcedure& make, QWidget* parent)
    : QDialog(parent), timers_([this](int id) { procedure_->OnTimer(id); }) {
    procedure_ = make(*this, timers_);
    setObjectName("V24AbortDlg");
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
    if (withProgress) {
        line1_->setWordWrap(true);
        // The exchange's version text is longer than the dialog is wide.
        line2_->setWordWrap(true);
        progress_ = new QProgressBar(frame);
        progress_->setObjectName("id1170");
        progress_->setTextVisible(false);
        progress_->setRange(0, 100);
        secondPlace_ = new QStackedWidget(frame);
        // The bar stands where the second line is; a text in that line covers it.
        secondPlace_->addWidget(progress_);
        secondPlace_->addWidget(line2_);
        secondPlace_->setMinimumHeight(line2_->sizeHint().height() + 8);
        // Beside the first line, hidden until the exchange's statistics tell
        // how many records it holds.
        total_ = new QProgressBar(frame);
        total_->setObjectName("progressTotal");
        total_->setTextVisible(true);
        total_->setAlignment(Qt::AlignCenter);
        total_->setFixedWidth(120);
        total_->hide();
        auto* first = new QHBoxLayout;
        first->addWidget(line1_, 1);
        first->addWidget(total_);
        inner->addLayout(first);
        inner->addWidget(secondPlace_);
    } else {
        inner->addWidget(line1_);
        inner->addWidget(line2_);
    }

    button_ = new QPushButton(ToQString("Abbrechen"), this);
    button_->setObjectName("id1132");
    button_->setDefault(true);
    connect(button_, &QPushButton::clicked, this, [this] { procedure_->OnButton(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    if (withProgress) {
        // 187 x 74 dialog units at the usual dialog font; taller when a text
        // needs more lines.
        frame->setMinimumWidth(310);
        setMinimumHeight(140);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        setFixedSize(qMax(sizeHint().width(), 330), qMax(sizeHint().height(), 140));
    }
}

V24AbortDlg::~V24AbortDlg() {
    procedure_->OnDialogDestroyed();
}

void V24AbortDlg::SetProgressTotal(int done, int total) {
    if (!total_)
        return;
    if (total <= 0) {
        total_->hide();
        return;
    }
    total_->setRange(0, total);
    total_->setValue(std::clamp(done, 0, total));
    total_->setFormat(ToQString(ProgressOfTotalText(done, total)));
    // Wider by the bar, so that the Part's line keeps its one line.
    if (total_->isHidden()) {
        if (auto* frame = total_->parentWidget())
            frame->setMinimumWidth(frame->minimumWidth() + total_->width() + 10);
        total_->show();
    }
}

void V24AbortDlg::SetLineText(int lineId, const std::string& text) {
    if (lineId == kLine1) {
        line1_->setText(ToQString(text));
    } else {
        line2_->setText(ToQString(text));
        if (secondPlace_)
            secondPlace_->setCurrentWidget(line2_);
    }
}

void V24AbortDlg::SetButtonText(const std::string& text) {
    button_->setText(ToQString(text));
}

void V24AbortDlg::SetProgressRange(int low, int high) {
    if (!progress_)
        return;
    progress_->setRange(low, qMax(low + 1, high));
    progress_->setValue(low);
}

void V24AbortDlg::StepProgress() {
    if (!progress_)
        return;
    // Past the end the bar stays full, like the common control.
    progress_->setValue(qMin(progress_->maximum(), progress_->value() + step_));
}

void V24AbortDlg::SetProgressPos(int pos) {
    if (!progress_)
        return;
    progress_->setValue(qBound(progress_->minimum(), pos, progress_->maximum()));
}

void V24AbortDlg::EndDialog(int result) {
    ending_ = true;
    done(result);
}

void V24AbortDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The operation starts at the first activation; on platforms without
    // window activation (offscreen) showing counts as activating.
    QMetaObject::invokeMethod(
        this, [this] { procedure_->OnActivate(); }, Qt::QueuedConnection);
}

void V24AbortDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        procedure_->OnActivate();
}

// The close box and Escape end the dialog as its button does, so that the
// charge download keeps its records in order however the user leaves it.
void V24AbortDlg::closeEvent(QCloseEvent* event) {
    if (!ending_)
        procedure_->OnButton();
    event->accept();
}

void V24AbortDlg::reject() {
    if (!ending_)
        procedure_->OnButton();
}

} // namespace kalvoran
