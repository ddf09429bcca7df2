/*
 * Exports the phone book to an SQLite file through ODBC and imports it again, once by way of the
 * notebook dialog and once by calling the import command directly on a file that is no database.
 * The fixture registers the phone book commands, fills the book with two entries and scripts the
 * file dialogs. Settings().Telbook tells the outcomes apart: a finished import clears it, a failed
 * one leaves it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTimer>

#include "phonebook/TelbDatenbank.h"
#include "phonebook/TelbFileDialogs.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbDlg.h"
#include "phonebook/ui/TelbRegistry.h"
#include "program/Program.h"
#include "shell/ui/Registry.h"
#include "shell/ui/ShellFixture.h"
#include "support/FreshProgramState.h"
#include "support/OdbcTestEnvironment.h"
#include "support/TelbFixtures.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

class TelbDatenbankUi : public test::ShellFixture {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without a driver.
        ASSERT_FALSE(test::OdbcTestEnvironment().empty()) << "libsqliteodbc fehlt";
        ShellFixture::SetUp();
        RegisterTelefonbuch(test::RegistryOfTheTest(), ProgramSlot(),
                            test::ProgramOfTheTest().databaseDriver);
        // The driver search goes through the registry, so it follows the registration above.
        Settings().AccessDriver = static_cast<std::uint16_t>(test::RegistryOfTheTest().accessTreiberSuchen());
        auto buch = std::make_unique<Telefonbuch>();
        // The high bit in 0x8000 | 12 is the T9 mark, which has to survive the round trip.
        buch->EintragAnhaengen()->DatensatzUebernehmen(
            test::TelbSatz("Meier", "Anna", "0891", "", 0x8000 | 12));
        buch->EintragAnhaengen()->DatensatzUebernehmen(test::TelbSatz("Huber", "", "0892"));
        ProgramSlot().Replace(std::move(buch));
        Settings().Telbook = dir.File("buch.TLB");
    }
    void TearDown() override { ShellFixture::TearDown(); }
    test::ScriptedFileDialogs files;
};

TEST_F(TelbDatenbankUi, NotizbuchExportiertUndImportiertUeberDieRegistrierung) {
    ASSERT_EQ(Settings().AccessDriver, DbTreiber::SQLite3);
    const std::string db = dir.File("telb.db");
    // Answers are used in order: the first for the export, the second for the import of the same
    // file.
    files.Choose(db);
    files.Choose(db);
    int tabs = -1;
    // Queued before RunDialog blocks and run once the dialog's event loop is turning.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TelbDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->Command(40251);
        // Changed after the export: the import brings back what was written.
        ProgramBook().EintragEntfernen(ProgramBook().Erster());
        d->Command(40250);
        // Counted here because the dialog is gone after RunDialog.
        tabs = d->Tabs()->count();
        d->close();
    });
    test::RegistryOfTheTest().RunDialog(RegistryDialog::TelbDlg, nullptr);
    ASSERT_EQ(files.Requests().size(), 2u);
    EXPECT_TRUE(files.Requests()[0].save);
    EXPECT_EQ(files.Requests()[0].filters[0].description, "SQLite-Datenbank (*.db *.sqlite)");
    EXPECT_FALSE(files.Requests()[1].save);
    EXPECT_EQ(tabs, 2);
    ASSERT_EQ(ProgramBook().count(), 2);
    EXPECT_EQ(FieldText(ProgramBook().Erster()->Satz().Name), "Meier");
    EXPECT_TRUE(ProgramBook().Erster()->Satz().T9());
    EXPECT_EQ(Settings().Telbook, "");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TelbDatenbankUi, FehlerZeigtDieOdbcBoxUndLaesstDasTelefonbuch) {
    // 4096 bytes of 'x' exist as a file but have no database header.
    test::WriteFile(dir.File("kein.db"), std::string(4096, 'x'));
    files.Choose(dir.File("kein.db"));
    EXPECT_EQ(test::RegistryOfTheTest().telbCommands[40250](nullptr), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].title, "Info");
    // The mask leaves only the icon bits, so button flags do not matter.
    EXPECT_EQ(boxes.Boxes()[0].flags & MB_ICONMASK, MB_ICONINFORMATION);
    // Only the beginning is compared; the failed result is printed in full.
    EXPECT_EQ(boxes.Boxes()[0].text.rfind("Error -1 performing ", 0), 0u) << boxes.Boxes()[0].text;
    EXPECT_EQ(ProgramBook().count(), 2);
    EXPECT_EQ(Settings().Telbook, dir.File("buch.TLB"));
}

} // namespace
} // namespace kalvoran
