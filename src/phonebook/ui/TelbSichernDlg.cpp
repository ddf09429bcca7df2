#include "phonebook/ui/TelbSichernDlg.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/util/NativePath.h"
#include "shell/util/ui/QtText.h"

namespace kalvoran {

namespace {

// "Telefonbuch Files (*.TLB)" with "*.TLB" in every usual spelling: the files
// come from Windows, and this file system tells "a.TLB" from "a.tlb".
QString NameFilter(const FileFilter& f) {
    QString beschreibung = ToQString(f.description);
    const qsizetype klammer = beschreibung.indexOf(QLatin1Char('('));
    if (klammer >= 0)
        beschreibung = beschreibung.left(klammer).trimmed();
    const QString muster = ToQString(f.pattern);
    QStringList alle{muster};
    for (const QString& m : {muster.toUpper(), muster.toLower()}) {
        if (!alle.contains(m))
            alle << m;
    }
    return QStringLiteral("%1 (%2)").arg(beschreibung, alle.join(QLatin1Char(' ')));
}

} // namespace

TelbSichernDlg::TelbSichernDlg(const FileDialogRequest& anfrage, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TelbSichernDlg"));
    setWindowTitle(ToQString(anfrage.title));

    dateien_ = new QFileDialog(this, QString(), QString::fromUtf8(NativePath(anfrage.initialDirectory)));
    dateien_->setWindowFlags(Qt::Widget);
    dateien_->setOption(QFileDialog::DontUseNativeDialog, true);
    dateien_->setOption(QFileDialog::DontConfirmOverwrite, true); // the caller asks
    dateien_->setAcceptMode(QFileDialog::AcceptSave);
    dateien_->setFileMode(QFileDialog::AnyFile);
    QStringList filter;
    for (const FileFilter& f : anfrage.filters)
        filter << NameFilter(f);
    dateien_->setNameFilters(filter);
    if (!anfrage.defaultExtension.empty())
        dateien_->setDefaultSuffix(ToQString(anfrage.defaultExtension));
    dateien_->setLabelText(QFileDialog::LookIn, QStringLiteral("Speichern in:"));
    dateien_->setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dateien_->setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dateien_->setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    dateien_->setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    if (!anfrage.fileName.empty())
        dateien_->selectFile(QString::fromUtf8(NativePath(anfrage.fileName)));
    connect(dateien_, &QFileDialog::finished, this, &QDialog::done);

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
    layout->addWidget(dateien_);
    layout->addLayout(haken);
}

TelbSichernWahl TelbSichernDlg::Wahl() const {
    TelbSichernWahl w;
    const QStringList gewaehlt = dateien_->selectedFiles();
    if (!gewaehlt.isEmpty())
        w.pfad = FromNativePath(gewaehlt.front().toStdString());
    w.telefonbuch = telefonbuch_->isChecked();
    w.ascii = ascii_->isChecked();
    return w;
}

bool QtTelbSichernDialogService::Run(const FileDialogRequest& anfrage, TelbSichernWahl* wahl) {
    TelbSichernDlg dlg(anfrage, static_cast<QWidget*>(anfrage.owner));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const TelbSichernWahl w = dlg.Wahl();
    if (w.pfad.empty())
        return false;
    if (wahl)
        *wahl = w;
    return true;
}

void InstallQtTelbSichernDialog() {
    static QtTelbSichernDialogService service;
    SetTelbSichernDialogService(&service);
}

} // namespace kalvoran
