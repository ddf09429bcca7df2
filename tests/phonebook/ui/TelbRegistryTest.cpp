/*
 * Runs the phone book's registry entries from creating the book to deleting it, with real modal
 * dialogs in between. SetUp fills the registry, telefonbuchErzeugen then makes the book from the
 * settings, and a main window command or RunDialog opens a view on it. A modal view holds up its
 * caller, so each test that opens one queues a timer beforehand that inspects and closes the
 * active dialog.
 */
#include "phonebook/ui/TelbRegistry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>

#include "phonebook/TelbFileDialogs.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbDlg.h"
#include "phonebook/ui/TelbForm.h"
#include "phonebook/ui/TelbListDlg.h"
#include "program/Program.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Registry.h"
#include "shell/ui/ShellFixture.h"
#include "support/FreshProgramState.h"
#include "support/TelbFixtures.h"
#include "support/ui/WindowSideOfTheTest.h"
#include <QLineEdit>

namespace kalvoran {
namespace {

class TelbRegistryTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RegisterTelefonbuch(test::RegistryOfTheTest(), ProgramSlot(),
                            test::ProgramOfTheTest().databaseDriver);
    }
    void TearDown() override {
        // The book goes before the base fixture is torn down. The first test has already deleted
        // it by then, so this command must also cope with an empty slot.
        Registry::Execute(test::RegistryOfTheTest().telefonbuchLoeschen);
        ShellFixture::TearDown();
    }
};

TEST_F(TelbRegistryTest, StartUpReadsTelbookAndTheMenuOpensTheNotebookOnItsFirstTab) {
    test::TelbRaw a, b;
    a.name = "Meier";
    a.phone = "0891";
    b.name = "Huber";
    b.phone = "0892";
    test::WriteFile(dir.File("buch.TLB"), test::TlbDatei({a, b}));
    Settings().Telbook = dir.File("buch.TLB");
    Registry::Execute(test::RegistryOfTheTest().telefonbuchErzeugen);
    ASSERT_EQ(ProgramBook().count(), 2);

    // Moves to the second of the two records, so that tab 0 below shows the view starting at the
    // first one regardless.
    ProgramBook().IndexSetzen(1);
    MainWindow w(test::RegistryOfTheTest());
    // Stays -1 if the timer never meets the dialog, which then fails the check for 0.
    int tab = -1;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TelbDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        tab = d->Tabs()->currentIndex();
        test::Bildschirmfoto(d, "TelbDlg-Start");
        d->Command(40253); // to the list view
    });
    // Starts from the list view's id, so the 40205 expected below can only come from the command.
    Settings().TelbAnsicht = 40204;
    w.Command(40205);
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(Settings().TelbAnsicht, 40205u);
    // The main window goes on with the list view's command: the list view
    // opens and is closed here.
    bool liste = false;
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (auto* l = qobject_cast<TelbListDlg*>(QApplication::activeModalWidget())) {
            liste = true;
            l->close();
        }
    });
    // The list view opens at some later turn of the event loop, so a timer looks for it every 5 ms
    // during the 100 ms wait.
    wache.start(5);
    QTest::qWait(100);
    wache.stop();
    EXPECT_TRUE(liste);
    EXPECT_EQ(Settings().TelbAnsicht, 40204u);

    Registry::Execute(test::RegistryOfTheTest().telefonbuchLoeschen);
    EXPECT_EQ(ProgramSlot().Current(), nullptr);
}

TEST_F(TelbRegistryTest, AfterTakingANumberTheViewOpensOnItAndTellsAChange) {
    Settings().Telbook.clear();
    Settings().EigeneOkz = "089";
    Registry::Execute(test::RegistryOfTheTest().telefonbuchErzeugen);
    // Closing the view untouched must return 0, and closing it with a name filled in must return
    // 1. After both rounds only Meier's record is left.
    for (const bool ausfuellen : {false, true}) {
        std::string nummer = "1234";
        ProgramBook().NummerAufnehmen(nummer);
        QString tab;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TelbDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            tab = d->Tabs()->tabText(d->Tabs()->currentIndex());
            if (ausfuellen)
                d->Form()->Field(1108)->setText("Meier");
            d->close();
        });
        EXPECT_EQ(test::RegistryOfTheTest().RunDialog(RegistryDialog::TelbDlgAufnehmen, nullptr),
                  ausfuellen ? 1 : 0);
        EXPECT_EQ(tab, "[Neu]");
    }
    ASSERT_EQ(ProgramBook().count(), 1);
    EXPECT_EQ(FieldText(ProgramBook().Erster()->Satz().Name), "Meier");
}

TEST_F(TelbRegistryTest, WithoutTelbookStartUpMakesThePlaceholderSilently) {
    Settings().Telbook.clear();
    Registry::Execute(test::RegistryOfTheTest().telefonbuchErzeugen);
    ASSERT_EQ(ProgramBook().count(), 1);
    EXPECT_EQ(FieldText(ProgramBook().Erster()->Satz().Name), "[Name]");
    // No message box may have appeared while the placeholder was made.
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
} // namespace kalvoran
