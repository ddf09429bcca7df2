/*
 * Builds the frame around a phone book view's middle widget and fills its status texts. Closing
 * the window and reject() both end in the derived view's Close(), so the views have one place for
 * their ending.
 */
#include "phonebook/ui/TelbViewFrame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/StringTable.h"
#include "base/ui/QtText.h"
#include "phonebook/Telefonbuch.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Registry.h"

namespace kalvoran {

namespace {
constexpr int kAnzahl = 40003;
} // namespace

void TelbViewFrame::LayOut(QMenuBar* bar, QToolBar* tools, QWidget* middle, QStatusBar* status) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->setMenuBar(bar);
    layout->addWidget(tools);
    layout->addWidget(middle, 1);
    layout->addWidget(status);
    resize(760, 480);
}

QStatusBar* TelbViewFrame::NewStatusBar(QLabel*& file, QLabel*& count) {
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("id1004"));
    status->setSizeGripEnabled(false);
    file = new QLabel(status);
    count = new QLabel(status);
    status->addWidget(file);
    // Stretch 1 gives the count all the width that the file name leaves.
    status->addWidget(count, 1);
    return status;
}

void TelbViewFrame::ShowStatus(QLabel* file, QLabel* count) const {
    file->setText(ToQString(Settings().Telbook));
    count->setText(ToQString(FormatId(kAnzahl, static_cast<int>(telefonbuch_.Book().count()))));
}

void TelbViewFrame::closeEvent(QCloseEvent* e) {
    Close();
    e->accept();
}

void TelbViewFrame::reject() {
    // QDialog calls reject() for the Escape key; without this override the base class would end
    // the dialog and pass over the view's own Close().
    Close();
}

void OpenOtherTelbView(const Registry& e, QWidget* owner, int command) {
    if (e.mainWindowCommand)
        e.mainWindowCommand(owner, command);
}

} // namespace kalvoran
