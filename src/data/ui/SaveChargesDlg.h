#pragma once

#include <QDialog>

#include "data/SaveChargesDialog.h"

class QCheckBox;
class QFileDialog;
class QRadioButton;
class QSpinBox;

namespace kalvoran {

// The save dialog of the charge data: the file list of a save dialog with the
// group "Zeitraum" below it ("Von" and "Bis", each "Tag", "Monat", "Jahr"),
// "File ersetzen" / "Daten zufügen" and "Ascii File erzeugen".
class SaveChargesDlg final : public QDialog {
    Q_OBJECT
public:
    explicit SaveChargesDlg(const SaveChargesRequest& anfrage, QWidget* parent = nullptr);

    // The choice as the dialog holds it now (the path once a file was chosen).
    SaveChargesChoice Choice() const;

    QFileDialog* Dateiauswahl() const { return files_; }

private:
    QFileDialog* files_;
    QSpinBox* vonTag_;
    QSpinBox* vonMonat_;
    QSpinBox* vonJahr_;
    QSpinBox* bisTag_;
    QSpinBox* bisMonat_;
    QSpinBox* bisJahr_;
    QRadioButton* replace_;
    QRadioButton* append_;
    QCheckBox* ascii_;
};

// Runs SaveChargesDlg modally.
class QtSaveChargesDialogService final : public SaveChargesDialogService {
public:
    bool Run(const SaveChargesRequest& anfrage, SaveChargesChoice* wahl) override;
};

// Installs the Qt dialog for the rest of the run (start-up calls it beside
// the other dialog services).
void InstallQtSaveChargesDialog();

} // namespace kalvoran
