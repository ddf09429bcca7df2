/*
 * Opens the call list window and its caller dialog on four calls and checks what the user gets:
 * rows, tree, status texts, column widths, menus, help and saved files. SetUp fills d, then each
 * test builds a window on calls, settings and sources, works its table, tree or actions, and reads
 * the outcome from the widgets. The window also writes its state back into the settings it was
 * given, so some tests preset g before opening and look at it again afterwards.
 */
#include "calllist/ui/AnrTlnDatAllBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include "base/ui/QtText.h"
#include "data/RufnummerText.h"

#include "evaluation/ui/GebTlnDatAllBox.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "shell/ui/ContextHelp.h"
#include "support/DataFileFixtures.h"
#include "support/FreshProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

void Image(QWidget* w, const char* name) {
    // Pictures are taken only when the environment variable names a directory; a picture that
    // cannot be saved does not fail the test.
    const QString dir = qEnvironmentVariable("KALVORAN_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

class CallListWindow : public ::testing::Test {
protected:
    AnrDaten d;
    // The window keeps writing into this object, for instance when the shortened form ends or the
    // columns are stored, so it has to outlive the window.
    Grundeinst g;
    AuswertungSources q;
    void SetUp() override {
        // Three of the four calls share the number 030111, the last of them from 0xAA. The
        // shortened list therefore has two rows, and the second shows "AVA" with the count 003.
        const struct {
            std::uint8_t tln;
            const char* nummer;
            std::uint8_t tag;
        } anrufe[] = {{0x21, "030111", 1}, {0x22, "089222", 2}, {0x21, "030111", 3}, {0xAA, "030111", 4}};
        for (const auto& a : anrufe) {
            AnrSatz& s = d.Satz[d.Anzahl++];
            s.Tln = a.tln;
            s.Nummer = RufnummerPacken(a.nummer);
            s.Jahr = 26;
            s.Monat = 12;
            s.Tag = a.tag;
            s.Stunde = 9;
            // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as " 1.02:05".
            s.Dauer = 3725;
        }
    }
    QAction* Action(AnrTlnDatAllBox& w, int id) {
        // Actions carry "id" and their command number as object name; a number without an action
        // gives nullptr.
        return w.findChild<QAction*>(QStringLiteral("id%1").arg(id));
    }
};

TEST_F(CallListWindow, ShortenedTreeAndStatus) {
    // Has to be set before the window is built, so that it opens in the shortened form.
    g.AnrlGek = 1;
    AnrTlnDatAllBox w(d, test::ProgramOfTheTest().auswertung, g, q, test::RegistryOfTheTest());
    w.show();
    EXPECT_EQ(w.Tabelle()->model()->rowCount(), 2);
    EXPECT_EQ(w.Statustexte()[0], "Liste : Alles");
    EXPECT_EQ(w.Statustexte()[2], "     Summe der Anrufe     4");
    EXPECT_EQ(w.Tabelle()->model()->index(1, 5).data().toString(), "003");
    EXPECT_EQ(w.Tabelle()->model()->index(1, 1).data().toString(), "AVA");
    EXPECT_TRUE(Action(w, 3171)->isChecked());
    Image(&w, "anrufliste-gekuerzt.png");
    // The tree: "Alles" > "Teilnehmer" > the participants of the visible rows.
    QTreeWidgetItem* teilnehmer = w.Baum()->topLevelItem(0)->child(0);
    // Only 22 and "AVA" are left here: both calls of 21 were absorbed into the later row of 0xAA
    // for the same number.
    ASSERT_EQ(teilnehmer->childCount(), 2);
    // Choosing one participant ends the shortened form, clears AnrlGek and disables the command.
    // Going back to "Alles" enables the command again but does not bring the shortened form back,
    // hence the four rows below.
    w.Baum()->setCurrentItem(teilnehmer->child(0));
    EXPECT_FALSE(Action(w, 3171)->isEnabled());
    EXPECT_FALSE(Action(w, 3171)->isChecked());
    EXPECT_EQ(g.AnrlGek, 0u);
    w.Baum()->setCurrentItem(w.Baum()->topLevelItem(0));
    EXPECT_TRUE(Action(w, 3171)->isEnabled());
    EXPECT_EQ(w.Tabelle()->model()->rowCount(), 4);
    EXPECT_EQ(w.Tabelle()->model()->index(0, 3).data().toString(), " 1.02:05");
    Image(&w, "anrufliste.png");
}

// Without stored widths the columns take units of the list's client width
// at opening over 88: the window opens 1000 wide, its list between 704 and
// 791 pixels inside the frame, so a unit is 8 pixels.
TEST_F(CallListWindow, DefaultColumnWidthsAreUnitsOfTheListsWidthAtOpening) {
    AnrTlnDatAllBox w(d, test::ProgramOfTheTest().auswertung, g, q, test::RegistryOfTheTest());
    w.show();
    // Lets pending layout and resize events take effect before the viewport is measured.
    QApplication::processEvents();
    // A visible vertical scroll bar would take its width from the viewport and so change the unit.
    ASSERT_FALSE(w.Tabelle()->verticalScrollBar()->isVisible());
    // Whole division by 88 gives 8 across this range: 704 / 88 = 8 and 791 / 88 = 8, while 792
    // would give 9. The expected widths thus hold whatever the frame of the style takes.
    ASSERT_GE(w.Tabelle()->viewport()->width(), 704);
    ASSERT_LE(w.Tabelle()->viewport()->width(), 791);
    // The units add up to 88, so the six columns together take 704 pixels and fit even the
    // narrowest width allowed above.
    const int breiten[6] = {80, 104, 136, 80, 240, 64}; // 10, 13, 17, 10, 30 and 8 units
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(w.Tabelle()->columnWidth(s), breiten[s]) << "column " << s;
}

TEST_F(CallListWindow, ColumnsAreStored) {
    g.AnrlViewLengths = {40, -1, -1, -1, 0, -1};
    // The index is the place on the screen and the value the column, so column 5 stands first.
    g.AnrlColum = {5, 0, 1, 2, 3, 4};
    {
        AnrTlnDatAllBox w(d, test::ProgramOfTheTest().auswertung, g, q, test::RegistryOfTheTest());
        w.show();
        EXPECT_EQ(w.Tabelle()->columnWidth(0), 40);
        EXPECT_EQ(w.Tabelle()->horizontalHeader()->logicalIndex(0), 5);
        w.Tabelle()->setColumnWidth(1, 77);
        // This is the command of "&Beenden". The window is closed and destroyed before g is read
        // below, so the new width 77 must have been stored by then.
        w.Command(40227);
    }
    EXPECT_EQ(g.AnrlViewLengths[1], 77);
    EXPECT_EQ(g.AnrlColum[0], 5);
}

TEST_F(CallListWindow, CallerListAndHeaderClick) {
    AnrTlnDatAllBox w(d, test::ProgramOfTheTest().auswertung, g, q, test::RegistryOfTheTest());
    // Emitting the signal stands in for the mouse click. Column 2 is the date, so the call of 4
    // December, the one from 0xAA, comes first.
    w.Tabelle()->horizontalHeader()->sectionClicked(2); // first click: descending
    EXPECT_EQ(w.Tabelle()->model()->index(0, 1).data().toString(), "AVA");
    AnrAllSelDlg dlg(d, 0, q, &w);
    EXPECT_EQ(dlg.findChild<QLineEdit*>("id3108")->text(), "030111");
    // The calls with the number 030111 are listed, three of the four in d.
    EXPECT_EQ(dlg.findChild<QListWidget*>("id3106")->count(), 3);
    Image(&dlg, "anruferliste.png");
}

// "&Beenden" stands on the menu bar itself; every command's help shows in
// the status bar while it is highlighted.
TEST_F(CallListWindow, MenuBarAndMenuHelp) {
    AnrTlnDatAllBox w(d, test::ProgramOfTheTest().auswertung, g, q, test::RegistryOfTheTest());
    w.show();
    auto* bar = w.findChild<QMenuBar*>("menu124");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    QAction* beenden = bar->actions()[0];
    EXPECT_EQ(beenden->text(), "&Beenden");
    EXPECT_EQ(beenden->menu(), nullptr);
    EXPECT_EQ(beenden, Action(w, 40227));
    auto* status = w.findChild<QStatusBar*>("id1098");
    ASSERT_NE(status, nullptr);
    // The signal is emitted directly, so the test does not depend on where the mouse pointer is.
    emit bar->hovered(beenden);
    EXPECT_EQ(status->currentMessage(), "Dialog beenden");
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack.
    QEvent weg(QEvent::Leave);
    QApplication::sendEvent(bar, &weg);
    EXPECT_EQ(status->currentMessage(), "");

    QMenu* liste = bar->actions()[1]->menu();
    ASSERT_NE(liste, nullptr);
    const struct {
        int id;
        const char* hilfe;
    } faelle[] = {{3171, "Liste als Sammelanrufliste oder Detailiert"},
                  {3100, "Speichern der Anrufdaten in einem File"},
                  {3012, "Druckt den Inhalt des Listenfensters"}};
    for (const auto& f : faelle) {
        emit liste->hovered(Action(w, f.id));
        EXPECT_EQ(status->currentMessage(), ToQString(f.hilfe)) << f.id;
    }
    beenden->trigger();
    EXPECT_FALSE(w.isVisible());
}

// F1 opens the call list's help; in "Anruferliste" each control has the
// pop-up of its own context: the field 0x702A, the list 0x7029, "Beenden"
// 0x7045.
TEST_F(CallListWindow, HelpContexts) {
    AnrTlnDatAllBox w(d, test::ProgramOfTheTest().auswertung, g, q, test::RegistryOfTheTest());
    ASSERT_NE(w.findChild<ContextHelp*>(), nullptr);
    EXPECT_EQ(w.findChild<ContextHelp*>()->DialogContext(), 0x7002);
    AnrAllSelDlg dlg(d, 0, q, &w);
    ASSERT_NE(dlg.findChild<ContextHelp*>(), nullptr);
    EXPECT_EQ(dlg.findChild<ContextHelp*>()->DialogContext(), 0x7044);
    const struct {
        const char* id;
        const char* start;
    } faelle[] = {{"id3108", "<b>Anrufe von Rufnummer</b>"},
                  {"id3106", "<b>Liste der Anrufe</b>"},
                  {"id40227", "<b>Beenden</b>: Schlie\u00dft den Dialog"}};
    for (const auto& f : faelle) {
        QWidget* control = dlg.findChild<QWidget*>(f.id);
        ASSERT_NE(control, nullptr) << f.id;
        // Only the beginning is compared, which leaves the rest of each help text free to change.
        EXPECT_TRUE(control->whatsThis().startsWith(QString::fromUtf8(f.start)))
            << f.id << ": " << control->whatsThis().toStdString();
    }
}

// "&Speichern" writes a new name at once; an existing file is replaced only
// after "Ja" to 40018. The save works on the program's own calls and
// settings, so the test lends them and gives them back.
TEST_F(CallListWindow, SaveAsksOnlyBeforeReplacing) {
    const Grundeinst altG = Settings();
    test::TempDir dir;
    Settings() = Grundeinst{};
    Settings().WorkPath = dir.Path() + "/";
    AnrDaten& global = test::ProgramOfTheTest().anrDaten;
    // The records and their count are separate, so both have to be taken over: four records, then
    // Anzahl = 4.
    std::copy_n(d.Satz.begin(), d.Anzahl, global.Satz.begin());
    global.Anzahl = d.Anzahl;
    const std::string expected = test::AnrV20Datei({d.Satz[0], d.Satz[1], d.Satz[2], d.Satz[3]});
    const std::string alt = "alte Datei";
    const struct {
        const char* name;
        bool vorhanden;
        std::optional<int> answer;
        bool ersetzt;
    } faelle[] = {
        {"neu", false, std::nullopt, true},
        {"nein", true, IDNO, false},
        {"ja", true, IDYES, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = dir.File(std::string(f.name) + ".ANR");
        if (f.vorhanden)
            test::WriteFile(pfad, alt);
        // Both scripts have to stand before the command runs. They are made anew for each case, so
        // a box from an earlier case cannot count as asked in a later one.
        test::ScriptedMessageBoxes boxen;
        test::ScriptedFileDialogs files;
        if (f.answer)
            boxen.Answer(*f.answer);
        files.Choose(pfad);
        {
            AnrTlnDatAllBox w(global, test::ProgramOfTheTest().auswertung, Settings(), q,
                              test::RegistryOfTheTest());
            w.Command(3100);
        }
        // Looks for the wording of the question and not for the number of boxes, so other messages
        // do not count.
        const bool gefragt = std::any_of(boxen.Boxes().begin(), boxen.Boxes().end(), [](const auto& b) {
            return b.text.find("bereits existierende Datei") != std::string::npos;
        });
        EXPECT_EQ(gefragt, f.vorhanden);
        EXPECT_EQ(test::ReadFile(pfad), f.ersetzt ? expected : alt);
    }
    Settings() = altG;
}

} // namespace
} // namespace kalvoran
