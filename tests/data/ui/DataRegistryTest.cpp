/*
 * Registers the data part with a Registry and checks both effects: the save dialog service is now
 * the Qt dialog, and the autosave hook writes the charges into WorkPath. RegisterData has to run
 * before either is used.
 */
#include "data/ui/DataRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "data/AnrDaten.h"
#include "data/GebDaten.h"
#include "data/ui/SaveChargesDlg.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Registry.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

TEST(RegisterData, AutosaveAfterTheDownloadAndTheQtSaveDialog) {
    test::TempDir dir;
    // The clock gives the autosave its file name: 5 March 98 becomes 050398.Gds.
    test::FakeClock clock({1998, 3, 5, 9, 5, 0, 4});
    test::ScriptedMessageBoxes boxes;
    const Grundeinst alt = Settings();
    Settings().WorkPath = dir.Path() + "/";
    Settings().FwzKz.clear();
    auto geb = std::make_unique<GebDaten>();
    auto anr = std::make_unique<AnrDaten>();
    geb->Anzahl = 1;

    Registry e;
    RegisterData(e, *geb, *anr);
    // The save dialog the program then asks is the Qt one, not the default
    // that cancels without showing anything.
    QString shown;
    // Queued before Run, which blocks; the timer fires inside the dialog's own event loop and
    // closes it there.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            shown = w->objectName();
            static_cast<QDialog*>(w)->reject();
        }
    });
    SaveChargesChoice wahl;
    EXPECT_FALSE(CurrentSaveChargesDialogService().Run(SaveChargesRequest{}, &wahl));
    EXPECT_EQ(shown, QStringLiteral("SaveChargesDlg"));
    ASSERT_TRUE(e.gebAutosave);
    e.gebAutosave();
    EXPECT_EQ(test::ReadFile(dir.File("050398.Gds")).size(), 22u + 30);

    // The service and the settings outlive the test, so both are put back for the tests that
    // follow.
    SetSaveChargesDialogService(nullptr);
    Settings() = alt;
}

} // namespace
} // namespace kalvoran
