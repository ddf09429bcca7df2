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

QSpinBox* Feld(const char* name, int von, int bis, int wert) {
    auto* feld = new QSpinBox;
    feld->setObjectName(QString::fromLatin1(name));
    feld->setRange(von, bis);
    feld->setValue(wert);
    return feld;
}

QGroupBox* Datumsgruppe(const QString& titel, QSpinBox* tag, QSpinBox* monat, QSpinBox* jahr) {
    auto* gruppe = new QGroupBox(titel);
    auto* raster = new QGridLayout(gruppe);
    int spalte = 0;
    for (auto [text, feld] : {std::pair{"Tag", tag}, std::pair{"Monat", monat}, std::pair{"Jahr", jahr}}) {
        auto* label = new QLabel(QString::fromLatin1(text));
        label->setBuddy(feld);
        raster->addWidget(label, 0, spalte);
        raster->addWidget(feld, 1, spalte);
        ++spalte;
    }
    return gruppe;
}

} // namespace

SaveChargesDlg::SaveChargesDlg(const SaveChargesAnfrage& anfrage, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SaveChargesDlg"));
    setWindowTitle(QStringLiteral("Speichern unter"));

    dateien_ = NewEmbeddedSaveDialog(this, anfrage.initialDirectory, {filters::Charges().front()},
                                     QStringLiteral("GDS"), anfrage.fileName);
    connect(dateien_, &QFileDialog::finished, this, &QDialog::done);

    vonTag_ = Feld("VonTag", 1, 31, anfrage.von.Tag);
    vonMonat_ = Feld("VonMonat", 1, 12, anfrage.von.Monat);
    vonJahr_ = Feld("VonJahr", 0, 99, anfrage.von.Jahr);
    bisTag_ = Feld("BisTag", 1, 31, anfrage.bis.Tag);
    bisMonat_ = Feld("BisMonat", 1, 12, anfrage.bis.Monat);
    bisJahr_ = Feld("BisJahr", 0, 99, anfrage.bis.Jahr);

    ersetzen_ = new QRadioButton(QStringLiteral("File ersetzen"));
    ersetzen_->setObjectName(QStringLiteral("Ersetzen"));
    zufuegen_ = new QRadioButton(QStringLiteral("Daten zuf\u00FCgen"));
    zufuegen_->setObjectName(QStringLiteral("Zufuegen"));
    ersetzen_->setChecked(true);
    ascii_ = new QCheckBox(QStringLiteral("Ascii File erzeugen"));
    ascii_->setObjectName(QStringLiteral("Ascii"));
    ascii_->setChecked(false);

    auto* zeitraum = new QGroupBox(QStringLiteral("Zeitraum"));
    zeitraum->setObjectName(QStringLiteral("Zeitraum"));
    auto* zeile = new QHBoxLayout(zeitraum);
    zeile->addWidget(Datumsgruppe(QStringLiteral("Von"), vonTag_, vonMonat_, vonJahr_));
    zeile->addWidget(Datumsgruppe(QStringLiteral("Bis"), bisTag_, bisMonat_, bisJahr_));
    auto* wahl = new QVBoxLayout;
    wahl->addWidget(ersetzen_);
    wahl->addWidget(zufuegen_);
    wahl->addWidget(ascii_);
    zeile->addLayout(wahl);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dateien_);
    layout->addWidget(zeitraum);
}

SaveChargesWahl SaveChargesDlg::Wahl() const {
    SaveChargesWahl w;
    w.pfad = ChosenFile(*dateien_);
    w.modus = zufuegen_->isChecked() ? SpeicherModus::Zufuegen : SpeicherModus::Ersetzen;
    w.ascii = ascii_->isChecked();
    w.felder = {static_cast<unsigned>(vonTag_->value()),   static_cast<unsigned>(vonMonat_->value()),
                static_cast<unsigned>(vonJahr_->value()),  static_cast<unsigned>(bisTag_->value()),
                static_cast<unsigned>(bisMonat_->value()), static_cast<unsigned>(bisJahr_->value())};
    return w;
}

bool QtSaveChargesDialogService::Run(const SaveChargesAnfrage& anfrage, SaveChargesWahl* wahl) {
    SaveChargesDlg dlg(anfrage, static_cast<QWidget*>(anfrage.owner));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    SaveChargesWahl w = dlg.Wahl();
    if (w.pfad.empty())
        return false;
    if (wahl)
        *wahl = w;
    return true;
}

void InstallQtSaveChargesDialog() {
    static QtSaveChargesDialogService service;
    SetSaveChargesDialogService(&service);
}

} // namespace kalvoran
