/*
 * Tests the dialog that asks for the range, the file and the way of saving, first as a widget that
 * is only built, then through the service that runs it. The request fills the fields; after
 * acceptance the service copies them into the caller's choice, and after a cancel it leaves the
 * path empty. As Run blocks, OnDialog must be called first to queue the clicks.
 */
#include "data/ui/SaveChargesDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace kalvoran {
namespace {

SaveChargesAnfrage Anfrage(const std::string& dir) {
    SaveChargesAnfrage a;
    a.initialDirectory = dir + "/";
    a.fileName = "";
    a.von = {98, 3, 5};
    a.bis = {98, 3, 6};
    return a;
}

// Gives -1 when no spin box has that name, so a renamed field shows up as a wrong value instead of
// a crash.
int Wert(QWidget* dlg, const char* name) {
    auto* feld = dlg->findChild<QSpinBox*>(QString::fromLatin1(name));
    return feld ? feld->value() : -1;
}

void OnDialog(std::function<void(SaveChargesDlg*)> action) {
    // The action is captured by value because the timer fires after OnDialog has returned. The
    // search takes the first visible SaveChargesDlg among the top-level windows.
    QTimer::singleShot(0, [action] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dlg = qobject_cast<SaveChargesDlg*>(w); dlg && dlg->isVisible()) {
                action(dlg);
                return;
            }
        }
    });
}

TEST(SaveChargesDlg, OpensWithTheRangeReplaceAndNoExport) {
    test::TempDir dir;
    SaveChargesDlg dlg(Anfrage(dir.Path()));
    EXPECT_EQ(Wert(&dlg, "VonTag"), 5);
    EXPECT_EQ(Wert(&dlg, "VonMonat"), 3);
    EXPECT_EQ(Wert(&dlg, "VonJahr"), 98);
    EXPECT_EQ(Wert(&dlg, "BisTag"), 6);
    EXPECT_EQ(dlg.findChild<QSpinBox*>("BisMonat")->maximum(), 12);
    EXPECT_EQ(dlg.findChild<QSpinBox*>("BisTag")->maximum(), 31);
    EXPECT_EQ(dlg.findChild<QSpinBox*>("BisJahr")->maximum(), 99);
    EXPECT_EQ(dlg.findChild<QSpinBox*>("BisJahr")->minimum(), 0);
    EXPECT_TRUE(dlg.findChild<QRadioButton*>("Ersetzen")->isChecked());
    EXPECT_EQ(dlg.findChild<QRadioButton*>("Zufuegen")->text(), QString::fromUtf8("Daten zufügen"));
    EXPECT_FALSE(dlg.findChild<QCheckBox*>("Ascii")->isChecked());
    EXPECT_EQ(dlg.findChild<QGroupBox*>("Zeitraum")->title(), "Zeitraum");
    EXPECT_TRUE(
        dlg.Dateiauswahl()->nameFilters().front().startsWith(QString::fromUtf8("Gebühren Files (*.Gds")));
    EXPECT_TRUE(dlg.Dateiauswahl()->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(SaveChargesDlg, ServiceReturnsTheChoice) {
    test::TempDir dir;
    QtSaveChargesDialogService service;
    OnDialog([&](SaveChargesDlg* dlg) {
        dlg->findChild<QSpinBox*>("VonTag")->setValue(1);
        dlg->findChild<QSpinBox*>("BisMonat")->setValue(4);
        dlg->findChild<QRadioButton*>("Zufuegen")->setChecked(true);
        dlg->findChild<QCheckBox*>("Ascii")->setChecked(true);
        // Chosen without an extension; the path returned below is expected to end in .GDS.
        dlg->Dateiauswahl()->selectFile(QString::fromStdString(dir.File("neu")));
        // Goes through QDialog because accept is protected in QFileDialog; the call is virtual, so
        // the file dialog's own version still runs.
        static_cast<QDialog*>(dlg->Dateiauswahl())->accept();
    });
    SaveChargesWahl wahl;
    ASSERT_TRUE(service.Run(Anfrage(dir.Path()), &wahl));
    EXPECT_EQ(wahl.pfad, dir.File("neu.GDS"));
    EXPECT_EQ(wahl.modus, SpeicherModus::Zufuegen);
    EXPECT_TRUE(wahl.ascii);
    EXPECT_EQ(wahl.felder.VonTag, 1u);
    // Fields the action did not touch, such as this month and the year 98, come back as the
    // request set them.
    EXPECT_EQ(wahl.felder.VonMonat, 3u);
    EXPECT_EQ(wahl.felder.BisMonat, 4u);
    EXPECT_EQ(wahl.felder.BisJahr, 98u);
}

TEST(SaveChargesDlg, CancelGivesNothing) {
    test::TempDir dir;
    QtSaveChargesDialogService service;
    // Cancelling the embedded file dialog has to close the whole dialog, or Run would not return.
    OnDialog([](SaveChargesDlg* dlg) { dlg->Dateiauswahl()->reject(); });
    SaveChargesWahl wahl;
    EXPECT_FALSE(service.Run(Anfrage(dir.Path()), &wahl));
    EXPECT_TRUE(wahl.pfad.empty());
}

} // namespace
} // namespace kalvoran
