#pragma once

#include <QDialog>

#include "phonebook/TelbFileDialogs.h"

class QCheckBox;
class QFileDialog;

namespace kalvoran {

// The phone book's save dialog: the file chooser with the check boxes
// "Telefonbuch erzeugen" (checked) and "Ascii File erzeugen" below it.
class TelbSichernDlg final : public QDialog {
    Q_OBJECT
public:
    TelbSichernDlg(const FileDialogRequest& anfrage, QWidget* parent);
    TelbSichernChoice Choice() const;

    QFileDialog* Files() const { return files_; }
    QCheckBox* Telefonbuch() const { return telefonbuch_; }
    QCheckBox* Ascii() const { return ascii_; }

private:
    QFileDialog* files_;
    QCheckBox* telefonbuch_;
    QCheckBox* ascii_;
};

class QtTelbSichernDialogService final : public TelbSichernDialogService {
public:
    bool Run(const FileDialogRequest& anfrage, TelbSichernChoice* wahl) override;
};

} // namespace kalvoran
