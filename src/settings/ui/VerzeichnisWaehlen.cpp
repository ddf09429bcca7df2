#include "settings/ui/VerzeichnisWaehlen.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include "base/MessageBox.h"
#include "base/NativePath.h"
#include "base/ui/QtText.h"

namespace kalvoran {

VerzeichnisDialog::VerzeichnisDialog(QWidget* owner) : QFileDialog(owner) {
    setObjectName("DIR_SELECT");
    setWindowTitle(ToQString("Daten Directory"));
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly, true);
    // Qt's own dialog, so that the existence check below is the one the user meets.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setDirectory(QDir::currentPath());
    setLabelText(QFileDialog::Accept, ToQString("\xDC"
                                                "bernehmen"));
    setLabelText(QFileDialog::Reject, ToQString("Abbrechen"));
    setLabelText(QFileDialog::FileName, ToQString("Directory &Name:"));
    setLabelText(QFileDialog::LookIn, ToQString("&Laufwerke:"));
}

void VerzeichnisDialog::accept() {
    QString text;
    if (auto* name = findChild<QLineEdit*>("fileNameEdit"))
        text = name->text();
    while (text.endsWith(' '))
        text.chop(1);
    const QString pfad = text.isEmpty() ? QString() : QDir(directory()).absoluteFilePath(text);
    // The choice is ended here, not by QFileDialog::accept: that one asks its
    // file-system model, which fills in the background and may not know a
    // directory yet, and then leaves the dialog open without a word.
    if (text.isEmpty()) {
        // Nothing typed: the folder the dialog shows is the choice.
        chosen_ = directory().absolutePath();
        QDialog::accept();
        return;
    }
    if (QFileInfo(pfad).isDir() || text.contains("...")) {
        chosen_ = pfad;
        QDialog::accept();
        return;
    }
    // A typed full path is completed by the dialog in the background: it
    // selects the folder in its list and leaves only the folder's name in the
    // field, while the folder it shows is still the old one. The selection
    // then knows the whole path.
    for (const QString& selected : selectedFiles()) {
        if (QFileInfo(selected).fileName() == QFileInfo(text).fileName() && QFileInfo(selected).isDir()) {
            chosen_ = selected;
            QDialog::accept();
            return;
        }
    }
    ShowMessageBox("Angegebenes Direktory existiert nicht", "Info", MB_OK | MB_ICONINFORMATION);
}

bool VerzeichnisWaehlen(QWidget* owner, std::string& ziel) {
    VerzeichnisDialog dialog(owner);
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty())
        return false;
    QString pfad = QDir::cleanPath(dialog.Chosen());
    if (!pfad.endsWith('/'))
        pfad += '/';
    ziel = FromNativePath(FromQString(pfad));
    return true;
}

} // namespace kalvoran
