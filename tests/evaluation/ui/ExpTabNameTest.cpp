/*
 * Exports charge records into a database table and checks the name dialog, the message boxes, the
 * progress bar and the table that results. The fixture fills the program's charge data with 40
 * records; each test scripts the file choice, box answers and names before it calls
 * ExportChargesToAccess, which blocks while its dialogs are open. Names are therefore typed by
 * zero-delay timers that fire inside the dialog's own event loop. Results are read back by SQL or
 * from the absence of the file.
 */
#include "evaluation/ui/ExpTabName.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest/QTest>

#include "base/MessageBox.h"
#include "base/StringTable.h"
#include "data/GebDaten.h"
#include "phonebook/TelbDatenbank.h"
#include "program/Program.h"
#include "shell/ui/ShellFixture.h"
#include "support/DataFileFixtures.h"
#include "support/FreshProgramState.h"
#include "support/OdbcTestEnvironment.h"

namespace kalvoran {
namespace {

class ExpTabNameTest : public test::ShellFixture {
protected:
    void SetUp() override {
        // Checked first, since a fatal failure in SetUp keeps the test body from running.
        ASSERT_FALSE(test::OdbcTestEnvironment().empty()) << "libsqliteodbc fehlt";
        ShellFixture::SetUp();
        program.databaseDriver = TreiberWaehlen({"SQLite3"});
        GebDaten& d = program.gebDaten;
        // Records are appended through Anzahl, so the 40 rows the queries expect presuppose that
        // the program starts with none.
        for (int i = 0; i < 40; ++i)
            d.Satz[d.Anzahl++] =
                test::Charge(3, 26, 12, 1, 9, static_cast<std::uint8_t>(i), 100u * i, 60, "0301");
        window.resize(400, 120);
    }
    // Answers the table-name dialogs in turn: a name is typed and "Beenden"
    // pressed; an empty one closes the dialog.
    void Names(std::vector<QString> namen) {
        // The handler runs at the next pass of an event loop, so Names has to be called before the
        // export opens its dialog. The list is captured by value because the caller's copy is gone
        // by then.
        QTimer::singleShot(0, [this, namen]() mutable {
            auto* dlg = qobject_cast<ExpTabName*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dlg);
            const QString name = namen.front();
            namen.erase(namen.begin());
            // Scheduled before this dialog closes, so that the timer is already waiting when the
            // export opens the next one.
            if (!namen.empty())
                Names(namen);
            if (name.isEmpty()) {
                dlg->reject();
                return;
            }
            dlg->findChild<QLineEdit*>(QStringLiteral("id1001"))->setText(name);
            // Counts only dialogs that got a name; rejected ones have returned above.
            if (++shown == 1)
                test::Bildschirmfoto(dlg, QStringLiteral("ExpTabName"));
            dlg->findChild<QPushButton*>(QStringLiteral("id1"))->click();
        });
    }

    QWidget window;
    test::ScriptedFileDialogs files;
    int shown = 0;
    Program& program = test::ProgramOfTheTest();
};

TEST_F(ExpTabNameTest, OhneNamenFragtErstUndExportiertDannAlle) {
    const std::string db = dir.File("geb.db");
    files.Choose(db);
    boxes.Answer(IDNO); // 40262: do not give up
    Names({"", QStringLiteral("Dezember 2026 Geb\u00FChren")});
    ExportChargesToAccess(&window, program.gebDaten, program.databaseDriver);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, LoadStr(40262));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(files.Requests()[0].defaultExtension, "db");
    // The typed name is cut to 19 characters.
    EXPECT_EQ(test::SqlZeilen(db, "SELECT count(*) FROM \"Dezember 2026 Geb\xC3\xBCh\"", 1),
              std::vector<std::string>{"40"});
    EXPECT_EQ(window.findChild<QProgressBar*>(), nullptr);
}

// The progress bar lies inside the window's status bar, 2 and 3 units from
// its edges, and leaves the rest of the window visible.
TEST_F(ExpTabNameTest, DerFortschrittsbalkenLiegtInDerStatusleiste) {
    auto* status = new QStatusBar(&window);
    status->setObjectName(QStringLiteral("id1099"));
    status->setGeometry(0, 96, 400, 24);
    window.show();
    QWidget* parent = nullptr;
    QRect platz;
    QTimer beobachter;
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        // Keeps the first sighting only. The bar exists just during the export, so its place must
        // be noted while events are being processed.
        if (auto* b = window.findChild<QProgressBar*>(QStringLiteral("ExportFortschritt")); b && !parent) {
            parent = b->parentWidget();
            platz = b->geometry();
            test::Bildschirmfoto(&window, QStringLiteral("ExportFortschritt"));
        }
    });
    beobachter.start(0);
    files.Choose(dir.File("geb.db"));
    Names({QStringLiteral("Geb")});
    ExportChargesToAccess(&window, program.gebDaten, program.databaseDriver);
    beobachter.stop();
    ASSERT_NE(parent, nullptr) << "the bar was never seen";
    EXPECT_EQ(parent, status);
    // From the status bar's 400 x 24: 400 - 2 * 2 = 396 and 24 - 2 * 3 = 18.
    EXPECT_EQ(platz, QRect(2, 3, 396, 18));
    EXPECT_EQ(window.findChild<QProgressBar*>(), nullptr);
}

TEST_F(ExpTabNameTest, VorhandeneTabelleFragt40263UndNeinLaesstSieStehen) {
    const std::string db = dir.File("geb.db");
    files.Choose(db);
    Names({QStringLiteral("Geb")});
    ExportChargesToAccess(&window, program.gebDaten, program.databaseDriver);
    // A smaller count tells the outcomes apart: 40 rows mean the old table stayed, 5 that it was
    // replaced.
    program.gebDaten.Anzahl = 5;
    files.Choose(db);
    boxes.Answer(IDNO);
    Names({QStringLiteral("Geb")});
    ExportChargesToAccess(&window, program.gebDaten, program.databaseDriver);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The literal is split after \xDC because the "be" that follows would be read as further hex
    // digits.
    EXPECT_EQ(boxes.Boxes()[0].text, "Die Tabelles <Geb> existiert bereits!\n\xDC"
                                     "berschreiben?");
    EXPECT_EQ(test::SqlZeilen(db, "SELECT count(*) FROM Geb", 1), std::vector<std::string>{"40"});
    // Yes replaces it.
    files.Choose(db);
    Names({QStringLiteral("Geb")});
    ExportChargesToAccess(&window, program.gebDaten, program.databaseDriver);
    EXPECT_EQ(test::SqlZeilen(db, "SELECT count(*) FROM Geb", 1), std::vector<std::string>{"5"});
}

TEST_F(ExpTabNameTest, AbbrechenBeimFehlendenNamenExportiertNichts) {
    files.Choose(dir.File("geb.db"));
    boxes.Answer(IDYES);
    // The dialog is rejected and the box answered with Yes, which ends the export before a
    // database file exists.
    Names({""});
    ExportChargesToAccess(&window, program.gebDaten, program.databaseDriver);
    EXPECT_FALSE(FileExists(dir.File("geb.db"), 0, 0));
}

} // namespace
} // namespace kalvoran
