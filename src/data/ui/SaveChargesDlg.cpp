/*
 * Builds the save dialog for charge data around an embedded file dialog and puts it behind
 * SaveChargesDialogService. Run takes the request, shows the dialog modally and, once it is
 * accepted with a file, hands Choice() to the caller. The number fields limit each value by itself
 * only; whether a day exists in its month, or "Bis" lies before "Von", is left to the caller.
 */
#include "data/ui/SaveChargesDlg.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/FileDialog.h"
#include "base/ui/EmbeddedSaveDialog.h"

namespace kalvoran {

namespace {

QSpinBox* Field(const char* name, int von, int bis, int value) {
    auto* field = new QSpinBox;
    field->setObjectName(QString::fromLatin1(name));
    // The range must be set before the value, because a spin box forces a value into its current
    // range. A day of 0 in the request is therefore shown as 1.
    field->setRange(von, bis);
    field->setValue(value);
    return field;
}

QGroupBox* Datumsgruppe(const QString& titel, QSpinBox* tag, QSpinBox* monat, QSpinBox* jahr) {
    auto* gruppe = new QGroupBox(titel);
    auto* raster = new QGridLayout(gruppe);
    int spalte = 0;
    for (auto [text, field] : {std::pair{"Tag", tag}, std::pair{"Monat", monat}, std::pair{"Jahr", jahr}}) {
        auto* label = new QLabel(QString::fromLatin1(text));
        label->setBuddy(field);
        raster->addWidget(label, 0, spalte);
        raster->addWidget(field, 1, spalte);
        ++spalte;
    }
    return gruppe;
}

} // namespace

SaveChargesDlg::SaveChargesDlg(const SaveChargesRequest& anfrage, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SaveChargesDlg"));
    setWindowTitle(QStringLiteral("Speichern unter"));

    files_ = NewEmbeddedSaveDialog(this, anfrage.initialDirectory, {filters::Charges().front()},
                                   QStringLiteral("GDS"), anfrage.fileName);
    // The embedded dialog's own buttons end the whole dialog with the same result; without this
    // the outer dialog would stay open after a file was chosen.
    connect(files_, &QFileDialog::finished, this, &QDialog::done);

    vonTag_ = Field("VonTag", 1, 31, anfrage.von.Tag);
    vonMonat_ = Field("VonMonat", 1, 12, anfrage.von.Monat);
    vonJahr_ = Field("VonJahr", 0, 99, anfrage.von.Jahr);
    bisTag_ = Field("BisTag", 1, 31, anfrage.bis.Tag);
    bisMonat_ = Field("BisMonat", 1, 12, anfrage.bis.Monat);
    bisJahr_ = Field("BisJahr", 0, 99, anfrage.bis.Jahr);

    replace_ = new QRadioButton(QStringLiteral("File ersetzen"));
    replace_->setObjectName(QStringLiteral("Ersetzen"));
    append_ = new QRadioButton(QStringLiteral("Daten zuf\u00FCgen"));
    append_->setObjectName(QStringLiteral("Zufuegen"));
    replace_->setChecked(true);
    ascii_ = new QCheckBox(QStringLiteral("Ascii File erzeugen"));
    ascii_->setObjectName(QStringLiteral("Ascii"));
    ascii_->setChecked(false);

    auto* zeitraum = new QGroupBox(QStringLiteral("Zeitraum"));
    zeitraum->setObjectName(QStringLiteral("Zeitraum"));
    auto* zeile = new QHBoxLayout(zeitraum);
    zeile->addWidget(Datumsgruppe(QStringLiteral("Von"), vonTag_, vonMonat_, vonJahr_));
    zeile->addWidget(Datumsgruppe(QStringLiteral("Bis"), bisTag_, bisMonat_, bisJahr_));
    auto* wahl = new QVBoxLayout;
    // Through this layout both radio buttons become children of the same group box, which makes
    // them exclude each other without a button group.
    wahl->addWidget(replace_);
    wahl->addWidget(append_);
    wahl->addWidget(ascii_);
    zeile->addLayout(wahl);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(files_);
    layout->addWidget(zeitraum);
}

SaveChargesChoice SaveChargesDlg::Choice() const {
    SaveChargesChoice w;
    w.pfad = ChosenFile(*files_);
    w.mode = append_->isChecked() ? SaveMode::Append : SaveMode::Replace;
    w.ascii = ascii_->isChecked();
    // The order must match PeriodInput: day, month, year, first "Von", then "Bis". The casts lose
    // nothing, as no field goes below 0.
    w.fields = {static_cast<unsigned>(vonTag_->value()),   static_cast<unsigned>(vonMonat_->value()),
                static_cast<unsigned>(vonJahr_->value()),  static_cast<unsigned>(bisTag_->value()),
                static_cast<unsigned>(bisMonat_->value()), static_cast<unsigned>(bisJahr_->value())};
    return w;
}

bool QtSaveChargesDialogService::Run(const SaveChargesRequest& anfrage, SaveChargesChoice* wahl) {
    // The owner travels as void*, so it must be a QWidget pointer or null.
    SaveChargesDlg dlg(anfrage, static_cast<QWidget*>(anfrage.owner));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    SaveChargesChoice w = dlg.Choice();
    // Confirming without a file counts as cancelling, and *wahl is left untouched.
    if (w.pfad.empty())
        return false;
    if (wahl)
        *wahl = w;
    return true;
}

void InstallQtSaveChargesDialog() {
    // Static because only the pointer is stored, and it is used long after this function has
    // returned.
    static QtSaveChargesDialogService service;
    SetSaveChargesDialogService(&service);
}

} // namespace kalvoran
