/*
 * Registers the data part with the Erweiterungen hooks and checks that the Qt save dialog is in
 * place and that the autosave hook writes the global charges to a file named after the clock's
 * date.
 */
#include "data/ui/DatenErweiterungen.h"

#include <gtest/gtest.h>

#include "data/GebDaten.h"
#include "data/ui/SaveChargesDlg.h"
#include "shell/settings/Grundeinst.h"
#include "shell/ui/Erweiterungen.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

TEST(DatenRegistrieren, AutosaveAfterTheDownloadAndTheQtSaveDialog) {
    test::TempDir dir;
    test::FakeClock clock({1998, 3, 5, 9, 5, 0, 4});
    test::ScriptedMessageBoxes boxes;
    const Grundeinst alt = Settings();
    Settings().WorkPath = dir.Path() + "/";
    Settings().FwzKz.clear();
    // The container is global, so it is emptied here and again at the end.
    GlobalGebDaten().Leeren();
    GlobalGebDaten().Anzahl = 1;

    Erweiterungen e;
    DatenRegistrieren(e);
    EXPECT_NE(dynamic_cast<QtSaveChargesDialogService*>(&CurrentSaveChargesDialogService()), nullptr);
    ASSERT_TRUE(e.gebAutosave);
    e.gebAutosave();
    // The header of 22 bytes and one record of 30.
    EXPECT_EQ(test::ReadFile(dir.File("050398.Gds")).size(), 22u + 30);

    SetSaveChargesDialogService(nullptr);
    GlobalGebDaten().Leeren();
    Settings() = alt;
}

} // namespace
} // namespace kalvoran
