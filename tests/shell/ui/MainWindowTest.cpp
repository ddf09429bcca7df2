#include "shell/ui/MainWindow.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <gmock/gmock.h>

#include "ShellFixture.h"
#include "app/ui/Application.h"
#include "base/StringTable.h"
#include "base/ui/QtText.h"
#include "data/AnrDaten.h"
#include "data/DownloadNote.h"
#include "data/GebDaten.h"
#include "data/ui/DataRegistry.h"
#include "pbx/ops/ui/MainLinkDisplay.h"
#include "program/Program.h"
#include "shell/ui/MainToolbar.h"
#include "shell/ui/Registry.h"
#include "shell/ui/Resources.h"
#include "shell/ui/StatusBar.h"
#include "support/FakeClock.h"
#include "support/FreshProgramState.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

using ::testing::HasSubstr;

// Gives the tests the same Program that the registered record checks and ShutDown are handed, so a
// count set in a hook is the one the window's commands work with.
class MainWindowTest : public test::ShellFixture {
protected:
    void TearDown() override { ShellFixture::TearDown(); }

    Program& program = test::ProgramOfTheTest();
};

// Writes the menu bar as a list of texts with "|" for a separator, so that one comparison covers
// texts, order and the place of the separator.
QStringList Popups(QMenuBar* bar) {
    QStringList l;
    for (QAction* a : bar->actions())
        l << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return l;
}

// Rendered offscreen as the user sees it: menu bar, toolbar and status bar
// each drawn, in this order from the top, none covering another, the status
// bar at the bottom edge, also after a resize.
TEST_F(MainWindowTest, RendersMenuToolbarAndStatusBarInTheirPlaces) {
    MainWindow w(test::RegistryOfTheTest());
    w.resize(640, 400);
    w.show();
    for (const QSize size : {QSize(640, 400), QSize(480, 300)}) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        // The layout reacts to a resize through posted events; without running them the positions
        // below could still be those of the previous size.
        QCoreApplication::processEvents();
        QWidget* menu = w.menuBar();
        QWidget* toolbar = w.Toolbar();
        QWidget* status = w.Statusbar();
        ASSERT_TRUE(menu && toolbar && status);
        for (QWidget* teil : {menu, toolbar, status}) {
            EXPECT_TRUE(teil->isVisible());
            // The position is taken in window coordinates, because each part's own rectangle
            // starts at 0,0 and would say nothing about its place in the window.
            const QRect r(teil->mapTo(&w, QPoint(0, 0)), teil->size());
            EXPECT_TRUE(w.rect().contains(r));
            EXPECT_FALSE(r.isEmpty());
            // Something is drawn there: not one colour.
            const QImage image = teil->grab().toImage();
            // Every pixel is compared with the top left one and both loops stop at the first
            // difference. A part that was only filled with its background stays false here.
            bool verschieden = false;
            for (int y = 0; y < image.height() && !verschieden; ++y)
                for (int x = 0; x < image.width() && !verschieden; ++x)
                    verschieden = image.pixel(x, y) != image.pixel(0, 0);
            EXPECT_TRUE(verschieden) << teil->metaObject()->className();
        }
        const int menuUnten = menu->mapTo(&w, QPoint(0, menu->height())).y();
        const int toolbarOben = toolbar->mapTo(&w, QPoint(0, 0)).y();
        const int toolbarUnten = toolbar->mapTo(&w, QPoint(0, toolbar->height())).y();
        const int statusOben = status->mapTo(&w, QPoint(0, 0)).y();
        EXPECT_LE(menuUnten, toolbarOben);
        EXPECT_LE(toolbarUnten, statusOben);
        // Equality, not just "inside": a gap below the status bar fails as well as an overhang.
        EXPECT_EQ(statusOben + status->height(), w.height());
        EXPECT_EQ(status->width(), w.width());
    }
    test::Bildschirmfoto(&w, QStringLiteral("HauptFenster"));
}

TEST_F(MainWindowTest, ProgramIconIsBuiltOnceAndShared) {
    // The application and the main window ask for it at start; each size
    // must be decoded once, not once per request.
    MainWindow w(test::RegistryOfTheTest());
    // Equal cache keys mean that both icons share the same data; two icons built separately from
    // the same pictures would have different keys.
    EXPECT_EQ(ProgrammIcon().cacheKey(), ProgrammIcon().cacheKey());
    EXPECT_EQ(w.windowIcon().cacheKey(), ProgrammIcon().cacheKey());
}

// The program icon decodes its sizes when first asked; whatever is asked,
// the answer must be the one of the icon decoded at once: every size, mode
// and state, on plain and high-density screens, drawn into any rectangle.
TEST_F(MainWindowTest, DeferredProgramIconAnswersAsTheDecodedOne) {
    const QIcon deferred = ProgrammIcon();
    const QIcon decoded = DecodedProgramIcon();
    // Both sides are brought to one pixel format, so that the comparison is about the colours and
    // not about how each pixmap happens to be stored.
    auto argb = [](const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); };
    EXPECT_FALSE(deferred.isNull());
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (const QIcon::Mode mode : modes)
        for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
            // Mode and state are packed into one number for the failure message: Selected is 3 and
            // Off is 1, so 31 means a selected icon in the Off state.
            SCOPED_TRACE(static_cast<int>(mode) * 10 + static_cast<int>(state));
            EXPECT_EQ(deferred.availableSizes(mode, state), decoded.availableSizes(mode, state));
            for (const QSize size :
                 {QSize(8, 8), QSize(16, 16), QSize(20, 20), QSize(24, 24), QSize(33, 33), QSize(48, 48),
                  QSize(64, 32), QSize(100, 100), QSize(128, 128), QSize(300, 300)}) {
                // Width and height in one number: 64 by 32 is traced as 64032.
                SCOPED_TRACE(size.width() * 1000 + size.height());
                EXPECT_EQ(deferred.actualSize(size, mode, state), decoded.actualSize(size, mode, state));
                for (const qreal dpr : {1.0, 1.25, 1.5, 2.0, 3.0}) {
                    SCOPED_TRACE(dpr);
                    const QPixmap a = deferred.pixmap(size, dpr, mode, state);
                    const QPixmap b = decoded.pixmap(size, dpr, mode, state);
                    // The ratio is compared by itself, since a pixmap with the right pixels but
                    // the wrong ratio would be drawn at the wrong size.
                    EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio());
                    EXPECT_EQ(argb(a), argb(b));
                }
            }
        }
    for (const qreal dpr : {1.0, 2.0})
        for (const QRect rect : {QRect(0, 0, 16, 16), QRect(3, 5, 40, 24), QRect(0, 0, 150, 150)}) {
            SCOPED_TRACE(dpr * 1000 + rect.width());
            // Paints the icon twice into one image, first disabled and aligned to the bottom
            // right, then with the default arguments two pixels further on. This covers the paint
            // path, which pixmap() above does not go through, including how the second drawing
            // blends over the first.
            auto drawn = [&](const QIcon& icon) {
                // The image has 160 times dpr device pixels but is painted in logical coordinates.
                // The largest rectangle, 150 wide and shifted by 2, ends at 152 and so fits at
                // either ratio.
                QImage image(QSize(160, 160) * dpr, QImage::Format_ARGB32);
                image.setDevicePixelRatio(dpr);
                image.fill(Qt::white);
                QPainter p(&image);
                icon.paint(&p, rect, Qt::AlignRight | Qt::AlignBottom, QIcon::Disabled);
                icon.paint(&p, rect.translated(2, 2));
                return image;
            };
            EXPECT_EQ(drawn(deferred), drawn(decoded));
        }
}

TEST_F(MainWindowTest, TitleMenuPopupsAndEveryItemWithItsId) {
    MainWindow w(test::RegistryOfTheTest());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kalvoran Geb\u00fchrenauswertung"));
    // Small places get the icon drawn for 16 pixels, not the 32-pixel one shrunk.
    const QImage klein = w.windowIcon().pixmap(QSize(16, 16), 1.0).toImage();
    EXPECT_EQ(klein.convertToFormat(QImage::Format_ARGB32),
              QImage(QStringLiteral(":/icons/kalvoran-16.png")).convertToFormat(QImage::Format_ARGB32));
    // The separator puts "&Info" at the right end.
    EXPECT_EQ(Popups(w.menuBar()), (QStringList{"&TK-Anlage", "&Geb\u00fchrenauswertung", "&Zubeh\u00f6r",
                                                "&Optionen", "&Service", "|", "&Info"}));
    const std::pair<int, const char*> points[] = {
        {40200, "&Grundeinstellungen"},
        {40201, "&Anrufliste"},
        {40202, "&Gebührenerfassung"},
        {40203, "&Telefonbuch"},
        {40206, "&Provider"},
        {40207, "&City-Plus"},
        {40208, "&Interne Teilnehmer"},
        {40209, "&Avon"},
        {40210, "Hilfe&themen"},
        {40211, "&Info über ..."},
        {40212, "&Statusbar"},
        {40213, "&Sichtbar"},
        {40214, "&Flach"},
        {40215, "&Ikonen beschriften"},
        {40227, "&Beenden"},
        {40229, "&Gebührendaten lesen"},
        {40230, "Gebührendaten &löschen"},
        {40231, "&Anrufdaten lesen"},
        {40232, "Anrufdaten lös&chen"},
        {40233, "&Projekte"},
        {40237, "&Tip des Tages"},
        {40238, "EPROM &Version"},
        {40239, "&Hilfe über Hilfe"},
        {40240, "&FWZ-Kennziffer"},
        {40241, "&Fernabfrage beenden"},
        {40249, "Ge&bührensatatistik"},
        {40382, "Gebührendaten &sichern und löschen"}, // download, verified save, then delete
        {40383, "Aus dem A&rchiv öffnen…"},            // the charges of a period from the archive
    };
    int commands = 0;
    // Actions without a command number, such as separators and the popups' own entries, yield 0
    // and are left out. Comparing the count with the table makes a command that was added to the
    // menu but not to the table fail; the loop below finds the opposite case.
    for (QAction* a : w.menuBar()->findChildren<QAction*>())
        if (a->data().toInt() != 0)
            ++commands;
    EXPECT_EQ(commands, static_cast<int>(std::size(points)));
    for (const auto& [id, text] : points) {
        QAction* a = w.MenuAction(id);
        ASSERT_NE(a, nullptr) << id;
        EXPECT_EQ(a->text(), QString::fromUtf8(text)) << id;
        EXPECT_EQ(a->data().toInt(), id);
        // The status tip must be the string stored under the command's own number, so a new menu
        // item also needs its entry in the string table.
        EXPECT_EQ(a->statusTip(), ToQString(LoadStr(id))) << id;
    }
    // The toolbar toggles sit in the popup "&Symbolleiste" of "&Optionen".
    auto* sub = w.menuBar()->findChild<QMenu*>(QStringLiteral("Symbolleiste"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->actions().size(), 3);
    // The action in the submenu has to be the very object MenuAction returns; a second action with
    // the same text would not get its check mark.
    EXPECT_EQ(sub->actions().front(), w.MenuAction(40213));
}

TEST_F(MainWindowTest, ToolbarDefaultOrderLabelsAndTooltips) {
    MainWindow w(test::RegistryOfTheTest());
    ASSERT_NE(w.Toolbar(), nullptr);
    QStringList gesehen;
    // Separators become "-" and buttons "number label", so one list fixes grouping, order and
    // labels together. The bar begins with a separator, which is part of the expected list.
    for (QAction* a : w.Toolbar()->actions())
        gesehen << (a->isSeparator() ? QStringLiteral("-")
                                     : QStringLiteral("%1 %2").arg(a->data().toInt()).arg(a->text()));
    EXPECT_EQ(gesehen, (QStringList{"-", "40229 H-TK-Geb", "40230 L-TK-Geb", "40231 H-TK-Anr",
                                    "40232 L-TK-Anr", "-", "40202 Geb-Ausw", "40201 Anr-Ausw", "-",
                                    "40203 Telbuch", "40233 Projekte", "40206 Provider.", "40208 Int-Tln",
                                    "40207 City-Plus", "-", "40210 Hilfe", "40211 Info"}));
    EXPECT_EQ(w.Toolbar()->Knopf(40229)->toolTip(),
              QStringLiteral("Lesen der Geb\u00fchrendatens\u00e4tze aus der TK-Anlage"));
    EXPECT_EQ(w.Toolbar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(w.Toolbar()->Knopf(40229)->icon().isNull());
}

TEST_F(MainWindowTest, FlachIsWrittenAsTbFlags1417677057AtShutdown) {
    {
        // The inner block destroys the window before ShutDown, so the value in the ini text has to
        // come from the settings and not from a toolbar that still exists.
        MainWindow w(test::RegistryOfTheTest());
        EXPECT_FALSE(w.Toolbar()->Flat());
        w.Command(40214);
        ASSERT_NE(w.Toolbar(), nullptr);
        EXPECT_TRUE(w.Toolbar()->Flat());
        // Knopf returns the action; the raised or flat look belongs to the button widget the
        // toolbar made for it, which is why that widget is looked up here.
        auto* knopf = qobject_cast<QToolButton*>(w.Toolbar()->widgetForAction(w.Toolbar()->Knopf(40229)));
        ASSERT_NE(knopf, nullptr);
        EXPECT_TRUE(knopf->autoRaise());
        // Check marks are brought up to date by PrepareMenu, so it is called before isChecked is
        // read; the test opens no menu itself.
        w.PrepareMenu(nullptr);
        EXPECT_TRUE(w.MenuAction(40214)->isChecked());
    }
    ShutDown(test::RegistryOfTheTest(), program);
    EXPECT_THAT(Ini(), HasSubstr("TbFlags=1417677057\r\n"));
}

TEST_F(MainWindowTest, IkonenBeschriftenOffRebuildsWithoutLabels) {
    MainWindow w(test::RegistryOfTheTest());
    w.Command(40215);
    EXPECT_EQ(Settings().Text, 0u);
    ASSERT_NE(w.Toolbar(), nullptr);
    EXPECT_EQ(w.Toolbar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_TRUE(w.Toolbar()->Knopf(40229)->text().isEmpty());
    // Changing the labels replaces the toolbar. No event loop runs between the command and this
    // count, so an old bar that was still a child waiting for deferred deletion would be counted
    // as a second one.
    EXPECT_EQ(w.findChildren<MainToolbar*>().size(), 1);
}

TEST_F(MainWindowTest, TogglingTheStatusBarLeavesExactlyOneToolbarOfTheSameStyle) {
    // Style and labels are set before the window is built, because its constructor creates the
    // toolbar from them.
    Settings().TbFlags |= 0x800;
    Settings().Text = 0;
    MainWindow w(test::RegistryOfTheTest());
    w.show();
    // Two passes, off and on again: in pass 0 the status bar is hidden and its menu item
    // unchecked, in pass 1 it is back and checked. The toolbar checks are the same in both.
    for (int i = 0; i < 2; ++i) {
        w.Command(40212);
        EXPECT_EQ(w.Statusbar()->isHidden(), i == 0);
        const auto bars = w.findChildren<MainToolbar*>();
        ASSERT_EQ(bars.size(), 1);
        EXPECT_EQ(bars.front(), w.Toolbar());
        EXPECT_TRUE(bars.front()->Flat());
        EXPECT_FALSE(bars.front()->MitText());
        w.PrepareMenu(nullptr);
        EXPECT_EQ(w.MenuAction(40212)->isChecked(), i == 1);
    }
    test::Bildschirmfoto(&w, QStringLiteral("hauptfenster-flach"));
    auto* optionen = w.menuBar()->findChild<QMenu*>(QStringLiteral("Optionen"));
    // The signal stands in for opening the menu, and adjustSize gives it its full size, since for
    // the picture it is never popped up.
    emit optionen->aboutToShow();
    optionen->adjustSize();
    test::Bildschirmfoto(optionen, QStringLiteral("menu-optionen"));
}

TEST_F(MainWindowTest, SichtbarHidesAndCreatesTheToolbar) {
    Settings().ShowBar = 0;
    MainWindow w(test::RegistryOfTheTest());
    // Toolbar() is null when the window starts without the bar, so code that uses it must be ready
    // for that.
    EXPECT_EQ(w.Toolbar(), nullptr);
    w.PrepareMenu(nullptr);
    EXPECT_FALSE(w.MenuAction(40213)->isChecked());
    w.Command(40213);
    ASSERT_NE(w.Toolbar(), nullptr);
    EXPECT_EQ(Settings().ShowBar, 1u);
    EXPECT_FALSE(w.Toolbar()->isHidden());
    // The second toggle hides the existing bar and keeps the object, as the isHidden check on it
    // needs; only the rebuild by 40214 below leaves none.
    w.Command(40213);
    EXPECT_EQ(Settings().ShowBar, 0u);
    EXPECT_TRUE(w.Toolbar()->isHidden());
    // "Flach" while hidden keeps it away.
    w.Command(40214);
    EXPECT_EQ(w.Toolbar(), nullptr);
}

TEST_F(MainWindowTest, PlacementWrittenOnDeactivationAndAppliedOnActivation) {
    MainWindow w(test::RegistryOfTheTest());
    w.show();
    w.setGeometry(120, 80, 500, 300);
    QEvent weg(QEvent::WindowDeactivate);
    // sendEvent delivers at once, so the ini text can be read on the next lines without running
    // the event loop or depending on a real change of focus.
    QApplication::sendEvent(&w, &weg);
    // setGeometry sets the inner area, while the placement is stored with the frame. The fields
    // are width, height, x, y: without any frame margins the line would end in 500,300,120,80.
    const QRect aussen = w.frameGeometry();
    EXPECT_THAT(Ini(), HasSubstr(QStringLiteral("KalvoranXyField=%1,%2,%3,%4\r\n")
                                     .arg(aussen.width())
                                     .arg(aussen.height())
                                     .arg(aussen.x())
                                     .arg(aussen.y())
                                     .toStdString()));

    // Moves the window away from the stored place, so that the activation has something to
    // restore.
    w.setGeometry(10, 10, 200, 150);
    QEvent her(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &her);
    EXPECT_EQ(w.frameGeometry(), aussen);
}

TEST_F(MainWindowTest, MenuHelpShowsTheCommandsTextInOneField) {
    MainWindow w(test::RegistryOfTheTest());
    QAction* a = w.MenuAction(40212);
    auto* menu = w.menuBar()->findChild<QMenu*>(QStringLiteral("Optionen"));
    ASSERT_NE(menu, nullptr);
    // The signals of the menu are emitted by hand in the order a user causes them: showing,
    // hovering, hiding. The single-field mode begins and ends with them.
    emit menu->aboutToShow();
    emit menu->hovered(a);
    EXPECT_TRUE(w.Statusbar()->SimpleMode());
    EXPECT_EQ(w.Statusbar()->SimpleText(), QStringLiteral("Statuszeile ein- bzw. ausschalten"));
    // The entry that opens a submenu is no command and has no help text; the field must be emptied
    // instead of keeping the text of the item hovered before.
    emit menu->hovered(menu->findChild<QMenu*>(QStringLiteral("Symbolleiste"))->menuAction());
    EXPECT_EQ(w.Statusbar()->SimpleText(), QString());
    emit menu->aboutToHide();
    EXPECT_FALSE(w.Statusbar()->SimpleMode());
}

TEST_F(MainWindowTest, DeleteCommandsAskFirstAndRunTheOperationOnlyOnYes) {
    std::vector<int> gelaufen;
    RegisterRecordChecks(test::RegistryOfTheTest(), program.gebDaten, program.anrDaten);
    for (int id : {40230, 40232})
        test::RegistryOfTheTest().operations[id] = [&gelaufen, id](QWidget*) { gelaufen.push_back(id); };
    MainWindow w(test::RegistryOfTheTest());
    // The answer has to be given before the command, because the box is asked and answered inside
    // Command.
    boxes.Answer(IDNO);
    w.Command(40230);
    boxes.Answer(IDYES);
    w.Command(40232);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(
        ToQString(boxes.Boxes()[0].text),
        QStringLiteral("Sind Sie sicher, da\u00df sie die Geb\u00fchrendatens\u00e4tze in der TK-Anlage "
                       "l\u00f6schen m\u00f6chten"));
    EXPECT_EQ(boxes.Boxes()[1].title, "Info");
    for (const auto& box : boxes.Boxes()) {
        // The masks cut out the button set and the icon; the default button lies outside them and
        // is checked on the next line.
        EXPECT_EQ(box.flags & (MB_TYPEMASK | MB_ICONMASK), MB_YESNO | MB_ICONQUESTION);
        EXPECT_TRUE(box.flags & MB_DEFBUTTON2) << "Return must not delete: \"Nein\" is the default";
    }
    // Only 40232, answered with yes, ran; 40230 was stopped by the no.
    EXPECT_EQ(gelaufen, (std::vector<int>{40232}));
}

TEST_F(MainWindowTest, ClosingWaitsWhileDownloadedRecordsWantSaving) {
    // The answer of the hook: false keeps the window open, true lets it close. It is captured by
    // reference, so changing it between the two attempts changes what the window is told.
    bool schliessen = false;
    int gefragt = 0;
    test::RegistryOfTheTest().saveUnsaved = [&](QWidget*) {
        ++gefragt;
        return schliessen;
    };
    MainWindow w(test::RegistryOfTheTest());
    w.show();
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    schliessen = true;
    EXPECT_TRUE(w.close());
    // Each attempt asks anew; a refusal is not remembered.
    EXPECT_EQ(gefragt, 2);
}

TEST_F(MainWindowTest, RemoteQueryWithThreeCharacterCodeIsRefused) {
    int gelaufen = 0;
    test::RegistryOfTheTest().operations[40240] = [&](QWidget*) { ++gelaufen; };
    // Stands in for the code dialog: it stores three characters and returns 1 for confirmed, so
    // the refusal comes from the length check after the dialog and not from a cancelled dialog.
    test::RegistryOfTheTest().dialogs[RegistryDialog::FwzKzDlg] = [](QWidget*) {
        Settings().FwzKz = "123";
        return 1;
    };
    MainWindow w(test::RegistryOfTheTest());
    w.Command(40240);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Kennziffer unvollst\xE4ndig\nFunktion abgebrochen");
    EXPECT_EQ(boxes.Boxes()[0].title, "Info");
    EXPECT_EQ(gelaufen, 0);
    EXPECT_EQ(Settings().FwzKz, ""); // later saves are no remote query's
    Settings().FwzKz = "1234";
    // This dialog confirms without touching the settings, so the four characters set just above
    // are what the command checks.
    test::RegistryOfTheTest().dialogs[RegistryDialog::FwzKzDlg] = [](QWidget*) { return 1; };
    w.Command(40240);
    EXPECT_EQ(gelaufen, 1);
}

TEST_F(MainWindowTest, PhoneBookOpensTheViewLastChosen) {
    std::vector<std::string> geoeffnet;
    // The lambda copies the name, a pointer to a string literal, and refers only to the outer
    // vector; the list of pairs itself is gone after the loop.
    for (const auto& [key, name] : {std::pair{RegistryDialog::TelbListDlg, "TelbListDlg"},
                                    std::pair{RegistryDialog::TelbDlg, "TelbDlg"}})
        test::RegistryOfTheTest().dialogs[key] = [&geoeffnet, name](QWidget*) {
            geoeffnet.push_back(name);
            return 0;
        };
    MainWindow w(test::RegistryOfTheTest());
    w.Command(40203);
    // Pending events run before the next command, so that a view opened by a posted call is logged
    // in its turn.
    QApplication::processEvents();
    w.Command(40204);
    w.Command(40203);
    QApplication::processEvents();
    // Without an earlier choice 40203 opens TelbDlg. 40204 opens the list and is stored as the
    // choice, so the second 40203 opens the list too.
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{"TelbDlg", "TelbListDlg", "TelbListDlg"}));
    EXPECT_EQ(Settings().TelbAnsicht, 40204u);
}

TEST_F(MainWindowTest, ReadingChargesOpensTheEvaluationAndSavesOnlyWhenRecordsCame) {
    int gespeichert = 0;
    int geoeffnet = 0;
    std::uint16_t gelesen = 0;
    Registry& e = test::RegistryOfTheTest();
    RegisterRecordChecks(e, program.gebDaten, program.anrDaten);
    // Plays the download: it sets the record count to whatever the test has put into gelesen, 0 at
    // first and 3 later.
    e.operations[40229] = [&](QWidget*) { program.gebDaten.Anzahl = gelesen; };
    e.gebAutosave = [&] { ++gespeichert; };
    e.window[RegistryWindow::Gebuehrenerfassung] = [&](QWidget*) { ++geoeffnet; };
    MainWindow w(test::RegistryOfTheTest());
    w.Command(40229);
    // With 0 records there is neither a save nor a window.
    EXPECT_EQ(gespeichert, 0);
    EXPECT_EQ(geoeffnet, 0);
    gelesen = 3;
    w.Command(40229);
    EXPECT_EQ(gespeichert, 1);
    EXPECT_EQ(geoeffnet, 1);
    // With automatic saving off the save count stays at 1, but the window still opens for the
    // records.
    Settings().GebAutosave = 0;
    w.Command(40229);
    EXPECT_EQ(gespeichert, 1);
    EXPECT_EQ(geoeffnet, 2);
}

// A download that stopped early is not shown as complete: the message names
// the file it was saved to and what each exchange gave; the window opens on
// it with the note. A complete download says nothing.
TEST_F(MainWindowTest, ADownloadStoppedEarlySaysSoAndNamesItsFile) {
    bool abgebrochen = true;
    std::optional<DownloadNote> beimOeffnen;
    Registry& e = test::RegistryOfTheTest();
    RegisterRecordChecks(e, program.gebDaten, program.anrDaten);
    e.operations[40229] = [&](QWidget*) {
        program.gebDaten.Anzahl = 3;
        program.gebDaten.marks.unsaved = true;
        // The note holds, in this order, the counts for A and B, whether each was read to the
        // message's "gelesen", and the file name. With 3, 0, true, false the message reports 3
        // records from A and B as not read.
        program.gebDaten.marks.cutShort =
            abgebrochen ? std::optional(DownloadNote{3, 0, true, false, ""}) : std::nullopt;
    };
    e.operations[40231] = [&](QWidget*) {
        program.anrDaten.Anzahl = 2;
        program.anrDaten.marks.cutShort = DownloadNote{2, 0, false, false, ""};
    };
    // Saving sets the file name that both the message and the note must carry, so it has to happen
    // before either of them is made.
    e.gebAutosave = [&] {
        Settings().GebFile = dir.File("050398.Gds");
        program.gebDaten.marks.unsaved = false;
    };
    // Copies the note at the moment the window opens; looking at the container after the command
    // would not show whether the note was complete by then.
    e.window[RegistryWindow::Gebuehrenerfassung] = [&](QWidget*) {
        beimOeffnen = program.gebDaten.marks.cutShort;
    };
    e.window[RegistryWindow::Anrufliste] = [](QWidget*) {};
    MainWindow w(test::RegistryOfTheTest());
    w.Command(40229);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // A \x escape takes in every hex digit that follows it. Here h, n and t end it; before a
    // letter from a to f the string would have to be split.
    EXPECT_EQ(boxes.Boxes()[0].text, "Die Geb\xFChrendaten wurden in " + dir.File("050398.Gds") +
                                         " gespeichert.\nDas Lesen wurde vorzeitig beendet, die Daten sind "
                                         "unvollst\xE4ndig.\nGelesen: 3 Datens\xE4tze von Anlage A, Anlage B "
                                         "nicht gelesen.");
    // An assertion that stops the test, because the next line reads through the optional.
    ASSERT_TRUE(beimOeffnen);
    EXPECT_EQ(beimOeffnen->file, dir.File("050398.Gds"));

    abgebrochen = false;
    beimOeffnen.reset();
    w.Command(40229);
    // Still one box, the one from the first download: the complete one added none and opened the
    // window without a note.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_FALSE(beimOeffnen);

    w.Command(40231);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_NE(boxes.Boxes()[1].text.find("Anrufdaten wurde vorzeitig beendet"), std::string::npos);
}

// A download empties its container first: records not saved yet are offered
// before it, and the download does not run when the offer is declined.
TEST_F(MainWindowTest, ReadingAgainOffersUnsavedRecordsFirst) {
    // One log for questions and downloads together, so that the comparison also proves that each
    // question came before its download.
    std::vector<std::string> ablauf;
    bool weiter = false;
    Registry& e = test::RegistryOfTheTest();
    // The flag tells which records are about to be replaced, true for calls and false for charges;
    // the return value decides whether the download may go on.
    e.saveBeforeReplacing = [&](QWidget*, bool anrufe) {
        ablauf.push_back(anrufe ? "frage Anrufe" : "frage Gebuehren");
        return weiter;
    };
    e.operations[40229] = [&](QWidget*) { ablauf.push_back("lese Gebuehren"); };
    e.operations[40231] = [&](QWidget*) { ablauf.push_back("lese Anrufe"); };
    MainWindow w(test::RegistryOfTheTest());
    w.Command(40229);
    w.Command(40231);
    // Both offers were declined, so the log holds the questions and no download.
    EXPECT_EQ(ablauf, (std::vector<std::string>{"frage Gebuehren", "frage Anrufe"}));
    weiter = true;
    ablauf.clear();
    w.Command(40229);
    w.Command(40231);
    EXPECT_EQ(ablauf,
              (std::vector<std::string>{"frage Gebuehren", "lese Gebuehren", "frage Anrufe", "lese Anrufe"}));
}

TEST_F(MainWindowTest, TipOfTheDayComesBeforeTheWindowIsVisible) {
    test::WriteFile(Settings().TipFile, "1,Erster Tip\r\n");
    Settings().TipOfDay = 1;
    // Both start values are the failing ones: if the timer finds no dialog, the checks after the
    // window is built fail.
    bool fensterSichtbar = true;
    bool dialog = false;
    // Set up before the window, because the tip dialog runs modally inside the constructor. The
    // dialog's own event loop fires the timer, and accept() lets the constructor return.
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        dialog = d->objectName() == QStringLiteral("TipOfDayDlg");
        fensterSichtbar = d->parentWidget() && d->parentWidget()->isVisible();
        static_cast<QDialog*>(d)->accept();
    });
    MainWindow w(test::RegistryOfTheTest());
    EXPECT_TRUE(dialog);
    EXPECT_FALSE(fensterSichtbar);
    // Accepting the dialog leaves the tip switched on for the next start.
    EXPECT_EQ(Settings().TipOfDay, 1u);
}

TEST_F(MainWindowTest, UnbuiltCommandsDoNothing) {
    MainWindow w(test::RegistryOfTheTest());
    // For these numbers the test registers no operation, dialog or window, and 1 is not a menu
    // command at all. Command must pass over a missing entry without a message.
    for (int id :
         {40200, 40201, 40202, 40206, 40207, 40208, 40209, 40229, 40231, 40233, 40238, 40241, 40249, 1})
        w.Command(id);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(&w));
}

TEST_F(MainWindowTest, StatusBarClockAndBlinkingIcon) {
    // A one-digit hour and minute show the padding: the hour gets a blank, minutes and seconds a
    // zero, giving " 9:05:07".
    test::FakeClock uhr(LocalDateTime{2026, 12, 18, 9, 5, 7, 5});
    MainWindow w(test::RegistryOfTheTest());
    StatusBar* s = w.Statusbar();
    EXPECT_TRUE(s->Uhr().isActive());
    EXPECT_EQ(s->Uhr().interval(), 1000);
    // The tick is called directly instead of waiting a second for the timer.
    s->UhrTakt();
    EXPECT_EQ(s->State().Uhr(), " 9:05:07");
    s->LinkAnzeige(nullptr, true);
    std::vector<int> icons;
    for (int i = 0; i < 3; ++i) {
        // Each tick swaps the two icons, so three ticks give 223, 224 and 223 again.
        s->UhrTakt();
        icons.push_back(s->State().Icon());
    }
    EXPECT_EQ(icons, (std::vector<int>{223, 224, 223}));
    EXPECT_EQ(s->State().Part2(), "Offline:");
}

TEST_F(MainWindowTest, OnlinePartIsPaintedRed) {
    MainWindow w(test::RegistryOfTheTest());
    w.show();
    // The display is given a function that fetches the status bar, not a pointer to it.
    MainLinkDisplay engineSicht([&w] { return w.Statusbar(); });
    engineSicht.ShowOnline("TK-Anlage A", true);
    StatusBar* s = w.Statusbar();
    EXPECT_EQ(s->State().Part2(), "Online: TK-Anlage A");
    const QImage image = s->grab().toImage();
    const QRect r = s->PartRect(2);
    // The sample lies 4 pixels in from the right edge and 3 below the top of the part, so it shows
    // the background as long as the text does not reach that far.
    EXPECT_EQ(image.pixelColor(r.right() - 4, r.top() + 3), QColor(255, 0, 0));
    test::Bildschirmfoto(&w, QStringLiteral("hauptfenster-online"));
    engineSicht.ShowOffline(false);
    // Uses the rectangle measured while online, so both samples come from the same spot and only
    // the colour can differ.
    EXPECT_NE(s->grab().toImage().pixelColor(r.right() - 4, r.top() + 3), QColor(255, 0, 0));
    test::Bildschirmfoto(&w, QStringLiteral("hauptfenster"));
}

} // namespace
} // namespace kalvoran
