/*
 * Builds a Qt file dialog that lives as a child widget inside another dialog, and reads the chosen
 * path back from it. NewEmbeddedSaveDialog converts core text on the way in, paths through
 * NativePath and filters through ToQString; ChosenFile takes the path the opposite way through
 * FromNativePath. The returned widget belongs to `parent`; without one the caller has to delete
 * it.
 */
#include "base/ui/EmbeddedSaveDialog.h"

#include <QFileDialog>
#include <QStringList>

#include "base/NativePath.h"
#include "base/ui/QtText.h"

namespace kalvoran {

namespace {

// "Gebühren Files (*.GDS)" with "*.Gds": the description without its
// parenthesis, then the pattern in every usual spelling, since this file
// system tells "a.GDS" from "a.Gds" and the files come from Windows.
QString NameFilter(const FileFilter& f) {
    QString description = ToQString(f.description);
    const qsizetype parenthesis = description.indexOf(QLatin1Char('('));
    if (parenthesis >= 0)
        description = description.left(parenthesis).trimmed();
    const QString pattern = ToQString(f.pattern);
    QStringList spellings{pattern};
    // The check drops repeats: "*.Gds" gives "*.Gds *.GDS *.gds", "*.gds" only "*.gds *.GDS", and
    // "*.*" stays alone.
    for (const QString& p : {pattern.toUpper(), pattern.toLower()}) {
        if (!spellings.contains(p))
            spellings << p;
    }
    return QStringLiteral("%1 (%2)").arg(description, spellings.join(QLatin1Char(' ')));
}

} // namespace

QFileDialog* NewEmbeddedSaveDialog(QWidget* parent, const std::string& initialDirectory,
                                   const std::vector<FileFilter>& filters, const QString& defaultSuffix,
                                   const std::string& fileName) {
    auto* dialog = new QFileDialog(parent, QString(), QString::fromUtf8(NativePath(initialDirectory)));
    // A QFileDialog is a window of its own by default; as a plain widget it can sit in the
    // parent's layout.
    dialog->setWindowFlags(Qt::Widget);
    // A system dialog could not be embedded, and the German labels set below need Qt's own
    // widgets.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    QStringList nameFilters;
    for (const FileFilter& f : filters)
        nameFilters << NameFilter(f);
    dialog->setNameFilters(nameFilters);
    if (!defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(defaultSuffix);
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("Speichern in:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    if (!fileName.empty())
        dialog->selectFile(QString::fromUtf8(NativePath(fileName)));
    return dialog;
}

std::string ChosenFile(const QFileDialog& dialog) {
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? std::string() : FromNativePath(chosen.front().toStdString());
}

} // namespace kalvoran
