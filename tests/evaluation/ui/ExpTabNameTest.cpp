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
#include "shell/ui/ShellFixture.h"
#include "support/DataFileFixtures.h"
#include "support/OdbcTestumgebung.h"

namespace kalvoran {
namespace {

class ExpTabNameTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(test::OdbcTestumgebung().empty()) << "libsqliteodbc fehlt";
        ShellFixture::SetUp();
        DatenbankTreiber() = TreiberWaehlen({"SQLite3"});
        GebDaten& d = GlobalGebDaten();
        d.Leeren();
        for (int i = 0; i < 40; ++i)
            d.Satz[d.Anzahl++] =
                test::Gebuehr(3, 26, 12, 1, 9, static_cast<std::uint8_t>(i), 100u * i, 60, "0301");
        fenster.resize(400, 120);
    }
    void TearDown() override {
        GlobalGebDaten().Leeren();
        DatenbankTreiber() = {};
        ShellFixture::TearDown();
    }

    // Answers the table-name dialogs in turn: a name is typed and "Beenden"
    // pressed; an empty one closes the dialog.
    void Namen(std::vector<QString> namen) {
        QTimer::singleShot(0, [this, namen]() mutable {
            auto* dlg = qobject_cast<ExpTabName*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dlg);
            const QString name = namen.front();
            namen.erase(namen.begin());
            if (!namen.empty())
                Namen(namen);
            if (name.isEmpty()) {
                dlg->reject();
                return;
            }
            dlg->findChild<QLineEdit*>(QStringLiteral("id1001"))->setText(name);
            if (++gezeigt == 1)
                test::Bildschirmfoto(dlg, QStringLiteral("ExpTabName"));
            dlg->findChild<QPushButton*>(QStringLiteral("id1"))->click();
        });
    }

    QWidget fenster;
    test::ScriptedFileDialogs dateien;
    int gezeigt = 0;
};

TEST_F(ExpTabNameTest, OhneNamenFragtErstUndExportiertDannAlle) {
    const std::string db = dir.File("geb.db");
    dateien.Choose(db);
    boxes.Answer(IDNO); // 40262: do not give up
    Namen({"", QStringLiteral("Dezember 2026 Geb\u00FChren")});
    ExportChargesToAccess(&fenster);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, LoadStr(40262));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(dateien.Requests()[0].defaultExtension, "db");
    // The typed name is cut to 19 characters.
    EXPECT_EQ(test::SqlZeilen(db, "SELECT count(*) FROM \"Dezember 2026 Geb\xC3\xBCh\"", 1),
              std::vector<std::string>{"40"});
    EXPECT_EQ(fenster.findChild<QProgressBar*>(), nullptr);
}

// The progress bar lies inside the window's status bar, 2 and 3 units from
// its edges, and leaves the rest of the window visible.
TEST_F(ExpTabNameTest, DerFortschrittsbalkenLiegtInDerStatusleiste) {
    auto* status = new QStatusBar(&fenster);
    status->setObjectName(QStringLiteral("id1099"));
    status->setGeometry(0, 96, 400, 24);
    fenster.show();
    QWidget* eltern = nullptr;
    QRect platz;
    QTimer beobachter;
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        if (auto* b = fenster.findChild<QProgressBar*>(QStringLiteral("ExportFortschritt")); b && !eltern) {
            eltern = b->parentWidget();
            platz = b->geometry();
            test::Bildschirmfoto(&fenster, QStringLiteral("ExportFortschritt"));
        }
    });
    beobachter.start(0);
    dateien.Choose(dir.File("geb.db"));
    Namen({QStringLiteral("Geb")});
    ExportChargesToAccess(&fenster);
    beobachter.stop();
    ASSERT_NE(eltern, nullptr) << "the bar was never seen";
    EXPECT_EQ(eltern, status);
    EXPECT_EQ(platz, QRect(2, 3, 396, 18));
    EXPECT_EQ(fenster.findChild<QProgressBar*>(), nullptr);
}

TEST_F(ExpTabNameTest, VorhandeneTabelleFragt40263UndNeinLaesstSieStehen) {
    const std::string db = dir.File("geb.db");
    dateien.Choose(db);
    Namen({QStringLiteral("Geb")});
    ExportChargesToAccess(&fenster);
    GlobalGebDaten().Anzahl = 5;
    dateien.Choose(db);
    boxes.Answer(IDNO);
    Namen({QStringLiteral("Geb")});
    ExportChargesToAccess(&fenster);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Die Tabelles <Geb> existiert bereits!\n\xDC"
                                     "berschreiben?");
    EXPECT_EQ(test::SqlZeilen(db, "SELECT count(*) FROM Geb", 1), std::vector<std::string>{"40"});
    // Yes replaces it.
    dateien.Choose(db);
    Namen({QStringLiteral("Geb")});
    ExportChargesToAccess(&fenster);
    EXPECT_EQ(test::SqlZeilen(db, "SELECT count(*) FROM Geb", 1), std::vector<std::string>{"5"});
}

TEST_F(ExpTabNameTest, AbbrechenBeimFehlendenNamenExportiertNichts) {
    dateien.Choose(dir.File("geb.db"));
    boxes.Answer(IDYES);
    Namen({""});
    ExportChargesToAccess(&fenster);
    EXPECT_FALSE(FileExists(dir.File("geb.db"), 0, 0));
}

} // namespace
} // namespace kalvoran
