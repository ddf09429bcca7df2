#include "shell/ui/HelpWindow.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QWhatsThis>
#include <QtTest/QTest>
#include <gmock/gmock.h>

#include "ShellFixture.h"
#include "app/ui/Application.h"
#include "shell/ui/ContextHelp.h"
#include "shell/ui/InfoDlg.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Registry.h"
#include "shell/ui/Resources.h"
#include "support/FreshProgramState.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

using ::testing::StartsWith;

// Clicks the help window's "Schließen" the way the window system delivers a
// click, so that a window blocked by a modal dialog does not get it.
void ClickCloseHelp(HelpWindow* h) {
    for (QToolButton* b : h->findChildren<QToolButton*>()) {
        if (!b->defaultAction() || !b->defaultAction()->text().contains(QStringLiteral("Schlie")))
            continue;
        const QPoint mitte = b->mapTo(h->window(), b->rect().center());
        QTest::mouseClick(h->window()->windowHandle(), Qt::LeftButton, {}, mitte);
        return;
    }
    ADD_FAILURE() << "no Schliessen button";
}

class Hilfe : public test::ShellFixture {
protected:
    // The help window lives as long as the program: a window another test
    // sized or filled would start this one elsewhere.
    void SetUp() override {
        ShellFixture::SetUp();
        HelpWindow::Close();
    }
    void TearDown() override {
        HelpWindow::Close();
        ShellFixture::TearDown();
    }
};

TEST_F(Hilfe, EveryContextOfTheMapHasItsPageAndAnchor) {
    LoadResources();
    QFile map(QStringLiteral(":/help/contexts.txt"));
    ASSERT_TRUE(map.open(QIODevice::ReadOnly));
    int zeilen = 0;
    while (!map.atEnd()) {
        const QString zeile = QString::fromUtf8(map.readLine()).trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char('#')))
            continue;
        const QStringList teile = zeile.split(QLatin1Char('\t'));
        ASSERT_EQ(teile.size(), 2) << zeile.toStdString();
        EXPECT_EQ(HelpAddress(teile[0].toInt()).toString(), QStringLiteral("qrc:/help/") + teile[1]);
        ++zeilen;
    }
    EXPECT_GT(zeilen, 20);
    EXPECT_EQ(HelpAddress(28677).toString(), QStringLiteral("qrc:/help/einfuehrung.html#ctx28677"));
    EXPECT_TRUE(HelpAddress(12345).isEmpty());
}

TEST_F(Hilfe, ControlPopupIsTheTextOfItsParagraph) {
    EXPECT_THAT(HilfeText(28689).toStdString(), StartsWith("<b>PTT-Grundfaktor</b>"));
    EXPECT_TRUE(HilfeText(4711).isEmpty());
}

TEST_F(Hilfe, F1OpensTheDialogsContextAndControlsGetTheirPopups) {
    QDialog dlg;
    auto* field = new QLineEdit(&dlg);
    field->setObjectName(QStringLiteral("id1005"));
    ContextHelp::Install(&dlg, 28672, {{1005, 28689}});
    EXPECT_THAT(field->whatsThis().toStdString(), StartsWith("<b>PTT-Grundfaktor</b>"));
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowContextHelpButtonHint);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F1);
    ASSERT_NE(HelpWindow::Vorhanden(), nullptr);
    EXPECT_EQ(HelpWindow::Vorhanden()->Source().toString(),
              QStringLiteral("qrc:/help/grundeinstellungen.html#ctx28672"));
    EXPECT_TRUE(HelpWindow::Vorhanden()->isVisible());

    // Shift+F1 on a control without a pop-up asks which control is meant.
    auto* ohne = new QLineEdit(&dlg);
    ohne->show();
    ohne->setFocus();
    QTest::keyClick(ohne, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    QWhatsThis::leaveWhatsThisMode();
    // The what's-this mode swallowed the release of Shift: without it the
    // application would take Shift as held in every later test (a click then
    // extends a selection instead of making one).
    QTest::keyRelease(ohne, Qt::Key_Shift);
    EXPECT_EQ(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier, Qt::NoModifier);
    EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
}

TEST_F(Hilfe, F1InTheShellsOwnDialogsOpensTheirSection) {
    InfoDlg dlg(nullptr);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QTest::keyClick(&dlg, Qt::Key_F1);
    ASSERT_NE(HelpWindow::Vorhanden(), nullptr);
    EXPECT_EQ(HelpWindow::Vorhanden()->Source().toString(), QStringLiteral("qrc:/help/tip_info.html#info"));
}

// The help stays usable beside a modal dialog, whether F1 opened it from the
// dialog or it was open before the dialog came (the introduction of the first
// start before the settings dialog).
TEST_F(Hilfe, HelpTakesInputWhileAModalDialogRuns) {
    for (const bool vorher : {false, true}) {
        SCOPED_TRACE(vorher ? "open before the dialog" : "opened by F1 in the dialog");
        if (vorher)
            HelpWindow::Instance().Context(28677);
        QDialog dlg;
        ContextHelp::Install(&dlg, 28672);
        bool offenVorKlick = false;
        bool offenNachKlick = true;
        // A timer of its own, not a posted call: the events the dialog's start
        // posted are then processed below.
        QTimer::singleShot(10, &dlg, [&] {
            if (!vorher) {
                QApplication::setActiveWindow(&dlg);
                QTest::keyClick(&dlg, Qt::Key_F1);
            }
            QCoreApplication::processEvents();
            HelpWindow* h = HelpWindow::Vorhanden();
            offenVorKlick = h && h->isVisible();
            if (h)
                ClickCloseHelp(h);
            QCoreApplication::processEvents();
            offenNachKlick = h && h->isVisible();
            dlg.reject();
        });
        dlg.exec();
        EXPECT_TRUE(offenVorKlick);
        EXPECT_FALSE(offenNachKlick);
        // The window outlives the dialog and stays a window of its own.
        ASSERT_NE(HelpWindow::Vorhanden(), nullptr);
        EXPECT_EQ(HelpWindow::Vorhanden()->parentWidget(), nullptr);
        HelpWindow::Instance().Inhalt();
        EXPECT_TRUE(HelpWindow::Vorhanden()->isVisible());
        HelpWindow::Vorhanden()->hide();
    }
}

// The help never covers the dialog it serves: open before the dialog or
// opened from it, it moves beside it, keeps its size, and stays where it was
// put when the dialog ends.
TEST_F(Hilfe, HelpStandsBesideTheModalDialogAndKeepsItsSize) {
    for (const bool vorher : {false, true}) {
        SCOPED_TRACE(vorher ? "open before the dialog" : "opened by F1 in the dialog");
        HelpWindow& h = HelpWindow::Instance();
        h.resize(360, 300);
        h.move(60, 40);
        if (vorher)
            h.Context(28677);
        InfoDlg dlg(nullptr);
        dlg.move(20, 20);
        QRect hilfeImDialog;
        QRect dialog;
        QTimer::singleShot(10, &dlg, [&] {
            if (!vorher) {
                QApplication::setActiveWindow(&dlg);
                QTest::keyClick(&dlg, Qt::Key_F1);
            }
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            hilfeImDialog = h.isVisible() ? h.frameGeometry() : QRect();
            dialog = dlg.frameGeometry();
            if (vorher) {
                // The dialog grows into the help: the help moves out of its way.
                dlg.resize(dlg.width() + 20, dlg.height());
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
                EXPECT_FALSE(h.frameGeometry().intersects(dlg.frameGeometry()));
                EXPECT_EQ(h.size(), QSize(360, 300));
                hilfeImDialog = h.frameGeometry();
                dialog = dlg.frameGeometry();
            }
            const QByteArray ziel = qgetenv("KALVORAN_SCREENSHOT_DIR");
            if (!ziel.isEmpty() && vorher)
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QDir(QString::fromLocal8Bit(ziel)).filePath(QStringLiteral("HilfenebenDialog.png")));
            dlg.reject();
        });
        dlg.exec();
        ASSERT_FALSE(hilfeImDialog.isNull());
        EXPECT_FALSE(hilfeImDialog.intersects(dialog))
            << "help " << hilfeImDialog.x() << "," << hilfeImDialog.y();
        EXPECT_EQ(h.size(), QSize(360, 300));
        EXPECT_EQ(h.frameGeometry(), hilfeImDialog);
        h.hide();
    }
}

// Left above the top edge, the help comes back onto the screen when it is
// asked for again; Escape closes it.
TEST_F(Hilfe, HelpOpensOnTheScreenAndEscapeClosesIt) {
    HelpWindow& h = HelpWindow::Instance();
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    h.resize(400, 300);
    h.move(frei.x() + 30, frei.y() - 280);
    h.Context(28677);
    ASSERT_TRUE(h.isVisible());
    EXPECT_TRUE(frei.contains(h.frameGeometry())) << h.frameGeometry().x() << "," << h.frameGeometry().y();
    EXPECT_EQ(h.size(), QSize(400, 300));
    QApplication::setActiveWindow(&h);
    QTest::keyClick(&h, Qt::Key_Escape);
    EXPECT_FALSE(h.isVisible());
}

TEST_F(Hilfe, ContentsAndHelpOnHelpFromTheMenu) {
    MainWindow w(test::RegistryOfTheTest());
    w.Command(40210);
    EXPECT_EQ(HelpWindow::Instance().Source().toString(), QStringLiteral("qrc:/help/index.html"));
    test::Bildschirmfoto(&HelpWindow::Instance(), QStringLiteral("HilfeFenster"));
    w.Command(40239);
    EXPECT_EQ(HelpWindow::Instance().Source().toString(), QStringLiteral("qrc:/help/hilfe.html"));
}

// The pages share one stylesheet: a page whose link finds nothing would show
// its headings in the plain black of the browser.
TEST_F(Hilfe, PagesTakeTheirLookFromTheSharedStylesheet) {
    MainWindow w(test::RegistryOfTheTest());
    w.Command(40210);
    auto* browser = HelpWindow::Instance().findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    for (const char* seite : {"index.html", "projekte.html", "telefonbuch.html"}) {
        browser->setSource(QUrl(QStringLiteral("qrc:/help/") + QLatin1String(seite)));
        const QTextBlock erste = browser->document()->findBlockByNumber(1); // the heading after the links
        ASSERT_TRUE(erste.isValid()) << seite;
        EXPECT_EQ(erste.charFormat().foreground().color(), QColor(0x00, 0x00, 0x80)) << seite;
        EXPECT_EQ(erste.charFormat().fontPointSize(), 15.0) << seite;
    }
}

TEST_F(Hilfe, FirstStartShowsTheIntroductionOnceAndTheSettingsDialogWhenCodesAreMissing) {
    int einstellungen = 0;
    test::RegistryOfTheTest().dialogs[RegistryDialog::GrundeinstDlg] = [&](QWidget*) {
        ++einstellungen;
        return 0; // cancelled
    };
    Settings().Init = 0;
    Settings().EigeneOkz = "089";
    MainWindow w(test::RegistryOfTheTest());
    w.show();
    StartAfterShow(w, test::RegistryOfTheTest(), test::ProgramOfTheTest());
    ASSERT_NE(HelpWindow::Vorhanden(), nullptr);
    EXPECT_EQ(HelpWindow::Vorhanden()->Source().fragment(), QStringLiteral("ctx28677"));
    EXPECT_EQ(Settings().Init, 1u);
    EXPECT_EQ(einstellungen, 1); // EigeneLkz is empty
    EXPECT_TRUE(w.isVisible());

    HelpWindow::Vorhanden()->Context(28672);
    Settings().EigeneLkz = "0049";
    StartAfterShow(w, test::RegistryOfTheTest(), test::ProgramOfTheTest());
    EXPECT_EQ(HelpWindow::Vorhanden()->Source().fragment(), QStringLiteral("ctx28672"));
    EXPECT_EQ(einstellungen, 1);
}

// The driver probe waits for the event loop, so that the first paint does
// not wait for the ODBC installer; its answer is in place before any
// phone-book view can be opened.
TEST_F(Hilfe, DriverProbeRunsOnceTheWindowIsShown) {
    int proben = 0;
    test::RegistryOfTheTest().accessTreiberSuchen = [&] {
        ++proben;
        return 2;
    };
    Settings().Init = 1;
    Settings().EigeneOkz = "089";
    Settings().EigeneLkz = "0049";
    Settings().AccessDriver = 1;
    MainWindow w(test::RegistryOfTheTest());
    w.show();
    StartAfterShow(w, test::RegistryOfTheTest(), test::ProgramOfTheTest());
    EXPECT_EQ(proben, 0);
    QApplication::processEvents();
    EXPECT_EQ(proben, 1);
    EXPECT_EQ(Settings().AccessDriver, 2u);
}

} // namespace
} // namespace kalvoran
