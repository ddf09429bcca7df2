/*
 * Drives the real save dialog: how it opens, what it returns when accepted, and that cancelling
 * returns nothing. The service blocks while its dialog is open, so a test queues its user actions
 * with OnDialog first and then calls Run. Widgets are found by object name, which makes those
 * names part of what is tested.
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

SaveChargesRequest Request(const std::string& dir) {
    SaveChargesRequest a;
    a.initialDirectory = dir + "/";
    a.fileName = "";
    a.von = {98, 3, 5};
    a.bis = {98, 3, 6};
    return a;
}

// Gives -1 for a missing field, so the comparison fails instead of the test crashing on a null
// pointer.
int Value(QWidget* dlg, const char* name) {
    auto* field = dlg->findChild<QSpinBox*>(QString::fromLatin1(name));
    return field ? field->value() : -1;
}

// Call it before the blocking Run: the timer fires in the dialog's event loop. The action is
// copied into the timer's function because OnDialog has returned by then. If no visible dialog is
// found, nothing is done.
void OnDialog(std::function<void(SaveChargesDlg*)> action) {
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
    SaveChargesDlg dlg(Request(dir.Path()));
    EXPECT_EQ(Value(&dlg, "VonTag"), 5);
    EXPECT_EQ(Value(&dlg, "VonMonat"), 3);
    EXPECT_EQ(Value(&dlg, "VonJahr"), 98);
    EXPECT_EQ(Value(&dlg, "BisTag"), 6);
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
    // An existing file is a normal choice when appending, so the file dialog must not ask about
    // overwriting.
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
        // Chosen without an extension, so that the returned path shows .GDS being added.
        dlg->Dateiauswahl()->selectFile(QString::fromStdString(dir.File("neu")));
        // QFileDialog declares accept as protected; through the base class QDialog it is public
        // and still reaches the override.
        static_cast<QDialog*>(dlg->Dateiauswahl())->accept();
    });
    SaveChargesChoice wahl;
    ASSERT_TRUE(service.Run(Request(dir.Path()), &wahl));
    EXPECT_EQ(wahl.pfad, dir.File("neu.GDS"));
    EXPECT_EQ(wahl.mode, SaveMode::Append);
    EXPECT_TRUE(wahl.ascii);
    EXPECT_EQ(wahl.fields.VonTag, 1u);
    // Not touched by the action: the values from the request must come back beside the changed
    // ones.
    EXPECT_EQ(wahl.fields.VonMonat, 3u);
    EXPECT_EQ(wahl.fields.BisMonat, 4u);
    EXPECT_EQ(wahl.fields.BisJahr, 98u);
}

TEST(SaveChargesDlg, CancelGivesNothing) {
    test::TempDir dir;
    QtSaveChargesDialogService service;
    // Only the embedded file dialog is cancelled, and that has to end the whole dialog.
    OnDialog([](SaveChargesDlg* dlg) { dlg->Dateiauswahl()->reject(); });
    SaveChargesChoice wahl;
    EXPECT_FALSE(service.Run(Request(dir.Path()), &wahl));
    EXPECT_TRUE(wahl.pfad.empty());
}

} // namespace
} // namespace kalvoran
