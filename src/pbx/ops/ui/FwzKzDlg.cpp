#include "pbx/ops/ui/FwzKzDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "base/ui/QtText.h"
#include "pbx/ops/ConnectionEngine.h"
#include "settings/Grundeinst.h"
#include "shell/ui/ContextHelp.h"

namespace kalvoran {

FwzKzDlg::FwzKzDlg(ConnectionEngine& engine, Grundeinst& settings, QWidget* parent)
    : QDialog(parent), engine_(engine), settings_(settings) {
    setObjectName("FwzKzDlg");
    setWindowTitle(ToQString("Fernabfrage aktivieren"));
    settings_.FwzKz.clear();

    auto* label = new QLabel(ToQString("&Freigabekennziffer"), this);
    code_ = new QLineEdit(this);
    code_->setObjectName("id1130");
    code_->setMaxLength(4);
    code_->setEchoMode(QLineEdit::Password);
    code_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), code_));
    label->setBuddy(code_);

    auto* send = new QPushButton(ToQString("&Senden"), this);
    send->setObjectName("id1142");
    send->setDefault(true);
    auto* cancel = new QPushButton(ToQString("&Abbrechen"), this);
    cancel->setObjectName("id1132");
    connect(send, &QPushButton::clicked, this, &FwzKzDlg::Send);
    connect(cancel, &QPushButton::clicked, this, &FwzKzDlg::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(code_, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(send);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 1, 0, 1, 2);

    ContextHelp::Install(this, 0x7043, {{1130, 0x7071}, {1142, 0x7042}, {1132, 0x7028}});
}

void FwzKzDlg::Send() {
    settings_.FwzKz = FromQString(code_->text()).substr(0, 4);
    engine_.CloseLink();
    done(1);
}

// Qt also calls this for Escape and the window's close button, so those ways out close the link
// too.
void FwzKzDlg::reject() {
    engine_.CloseLink();
    done(0);
}

} // namespace kalvoran
