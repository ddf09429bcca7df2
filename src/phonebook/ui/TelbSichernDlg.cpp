/*
 * Asks for a target file and for which outputs to create, by placing a file dialog and two check
 * boxes in one window. The embedded dialog's own end closes the outer one, and Run then collects
 * path and check marks into one choice.
 */
#include "phonebook/ui/TelbSichernDlg.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/ui/EmbeddedSaveDialog.h"
#include "base/ui/QtText.h"

namespace kalvoran {

TelbSichernDlg::TelbSichernDlg(const FileDialogRequest& anfrage, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TelbSichernDlg"));
    setWindowTitle(ToQString(anfrage.title));

    files_ = NewEmbeddedSaveDialog(this, anfrage.initialDirectory, anfrage.filters,
                                   ToQString(anfrage.defaultExtension), anfrage.fileName);
    // Passes the embedded dialog's result code on unchanged, so accepting or cancelling there ends
    // the whole window with the same result.
    connect(files_, &QFileDialog::finished, this, &QDialog::done);

    telefonbuch_ = new QCheckBox(QStringLiteral("Telefonbuch erzeugen"), this);
    telefonbuch_->setObjectName(QStringLiteral("Telefonbuch"));
    telefonbuch_->setChecked(true);
    ascii_ = new QCheckBox(QStringLiteral("Ascii File erzeugen"), this);
    ascii_->setObjectName(QStringLiteral("Ascii"));
    ascii_->setChecked(false);

    auto* haken = new QHBoxLayout;
    haken->addWidget(telefonbuch_);
    haken->addWidget(ascii_);
    haken->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(files_);
    layout->addLayout(haken);
}

TelbSichernChoice TelbSichernDlg::Choice() const {
    TelbSichernChoice w;
    w.pfad = ChosenFile(*files_);
    w.telefonbuch = telefonbuch_->isChecked();
    w.ascii = ascii_->isChecked();
    return w;
}

bool QtTelbSichernDialogService::Run(const FileDialogRequest& anfrage, TelbSichernChoice* wahl) {
    TelbSichernDlg dlg(anfrage, static_cast<QWidget*>(anfrage.owner));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const TelbSichernChoice w = dlg.Choice();
    // An accepted dialog without a path counts as cancelled. On each false return *wahl keeps its
    // old content; wahl may also be null.
    if (w.pfad.empty())
        return false;
    if (wahl)
        *wahl = w;
    return true;
}

} // namespace kalvoran
