/*
 * Runs FileDialog against scripted answers and then inspects the request it made. The name
 * argument works both ways: it supplies the suggested file name and takes the chosen path, or
 * stays as it was when the dialog is cancelled. The answer must be queued before the call.
 */
#include "base/FileDialog.h"

#include <gtest/gtest.h>

#include "settings/Grundeinst.h"
#include "support/ScriptedDialogs.h"

namespace kalvoran {
namespace {

TEST(FileDialog, AsksWithTitleFilterAndWorkPath) {
    test::ScriptedFileDialogs dialogs;
    Settings().WorkPath = "C:\\Kalvoran\\daten\\";
    dialogs.Choose("/home/u/daten/Projekte.Prj");
    std::string name = "alt.Prj";
    EXPECT_TRUE(FileDialog(nullptr, 40103, false, name, filters::Projects(), "Prj"));
    EXPECT_EQ(name, "/home/u/daten/Projekte.Prj");
    EXPECT_EQ(FileDialogNamePart(), "Projekte.Prj");
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    const auto& r = dialogs.Requests()[0];
    EXPECT_EQ(r.title, "Projektfile \xF6"
                       "ffnen");
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.fileName, "alt.Prj");
    EXPECT_EQ(r.initialDirectory, "C:\\Kalvoran\\daten\\");
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0].pattern, "*.Prj");
    // Settings() hands out shared state, so the work path set above is replaced by defaults before
    // another test runs.
    Settings() = Grundeinst();
}

TEST(FileDialog, CancelLeavesNameAlone) {
    test::ScriptedFileDialogs dialogs;
    dialogs.Cancel();
    std::string name = "bleibt.TLB";
    EXPECT_FALSE(FileDialog(nullptr, 40236, true, name, filters::PhoneBook(), "TLB"));
    EXPECT_EQ(name, "bleibt.TLB");
    EXPECT_TRUE(dialogs.Requests()[0].save);
    EXPECT_EQ(dialogs.Requests()[0].filters.size(), 3u);
}

} // namespace
} // namespace kalvoran
