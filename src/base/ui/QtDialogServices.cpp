/*
 * Answers the core's requests for message boxes and file dialogs with Qt's modal dialogs. Show
 * translates the flag bits into icon, buttons and default button, and the clicked button back into
 * an ID code. Run fills a QFileDialog from the request and returns the path in the core's form.
 * InstallQtDialogServices registers one object of each class; it has to run before the core asks
 * for a dialog that Qt should show.
 */
#include "base/ui/QtDialogServices.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include "base/NativePath.h"
#include "base/ui/QtText.h"

namespace kalvoran {
namespace {

QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString NameFilterOf(const FileFilter& f) {
    // Qt takes the patterns from the parentheses of the description; keep the
    // description as shown and put the real pattern behind it.
    QString description = ToQString(f.description);
    const QString pattern = ToQString(f.pattern);
    const qsizetype open = description.indexOf(QLatin1Char('('));
    if (open >= 0)
        description = description.left(open).trimmed();
    return QStringLiteral("%1 (%2)").arg(description, pattern);
}

} // namespace

int QtMessageBoxService::Show(const std::string& text, const std::string& title, unsigned flags) {
    QMessageBox box(IconOf(flags), ToQString(title), ToQString(text));
    box.setWindowModality(Qt::ApplicationModal);
    struct Button {
        const char* label;
        int result;
        QMessageBox::ButtonRole role;
    };
    // The order carries meaning: the second entry is the one MB_DEFBUTTON2 selects, and the last
    // one is the answer when the box is closed.
    std::vector<Button> buttons;
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        buttons = {{"OK", IDOK, QMessageBox::AcceptRole}, {"Abbrechen", IDCANCEL, QMessageBox::RejectRole}};
        break;
    case MB_YESNO:
        buttons = {{"&Ja", IDYES, QMessageBox::YesRole}, {"&Nein", IDNO, QMessageBox::NoRole}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{"&Ja", IDYES, QMessageBox::YesRole},
                   {"&Nein", IDNO, QMessageBox::NoRole},
                   {"Abbrechen", IDCANCEL, QMessageBox::RejectRole}};
        break;
    // A plain OK box, and also any button set not handled above.
    default:
        buttons = {{"OK", IDOK, QMessageBox::AcceptRole}};
        break;
    }
    // Pairs each button with its code, since the box reports the clicked button and not an ID. The
    // box owns the buttons.
    std::vector<std::pair<QAbstractButton*, int>> results;
    for (const auto& b : buttons) {
        QPushButton* button = box.addButton(QString::fromUtf8(b.label), b.role);
        results.emplace_back(button, b.result);
    }
    // With MB_YESNO and MB_DEFBUTTON2 this is 1, so Enter answers "Nein"; a box with OK alone
    // stays at 0, as it has no second button.
    const std::size_t standard = (flags & MB_DEFBUTTON2) && results.size() > 1 ? 1 : 0;
    box.setDefaultButton(static_cast<QPushButton*>(results[standard].first));
    // Closing the box answers like its last button (Cancel, No or OK).
    box.setEscapeButton(results.back().first);
    box.exec();
    for (const auto& [button, result] : results) {
        if (box.clickedButton() == button)
            return result;
    }
    // Reached when the box reports none of these buttons; it answers as if closed.
    return results.back().second;
}

// Returns true only when a file was accepted. On false `*chosen` keeps its old value, and `chosen`
// may be null when the caller only needs the answer.
bool QtFileDialogService::Run(const FileDialogRequest& request, std::string* chosen) {
    QFileDialog dialog(static_cast<QWidget*>(request.owner), ToQString(request.title),
                       QString::fromUtf8(NativePath(request.initialDirectory)));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must allow a name that does not exist yet, so mustExist counts only for opening.
    dialog.setFileMode(request.save || !request.mustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true); // the callers ask themselves
    QStringList nameFilters;
    for (const auto& f : request.filters)
        nameFilters << NameFilterOf(f);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // The first filter of the request is the one shown at the start.
        dialog.selectNameFilter(nameFilters.front());
    }
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromUtf8(NativePath(request.fileName)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // Qt returns the path as Unicode; its UTF-8 bytes are what FromNativePath is given, the
    // reverse of the NativePath calls above.
    if (chosen)
        *chosen = FromNativePath(dialog.selectedFiles().front().toStdString());
    return true;
}

void InstallQtDialogServices() {
    // Static, because only their addresses are passed on: the objects have to outlive this call.
    // Calling again installs the same two.
    static QtMessageBoxService messages;
    static QtFileDialogService files;
    SetMessageBoxService(&messages);
    SetFileDialogService(&files);
}

} // namespace kalvoran
