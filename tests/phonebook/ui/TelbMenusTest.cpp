// Both phone book views: their menus and toolbars, item by item, as the user
// meets them (texts with their Alt letters, command ids, status texts,
// enabling, separators, the right-aligned part, the toolbar's buttons).

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbDlg.h"
#include "phonebook/ui/TelbListDlg.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "shell/ToolbarButtons.h"
#include "shell/ui/ShellFixture.h"
#include "support/FreshProgramState.h"
#include "support/TelbFixtures.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

// Appends one line for each action to out and calls itself for submenus, so the text shows the
// order and nesting the user sees. Two spaces stand for one level: Dump starts the bar's actions
// at depth 1, so the items of a top-level menu get four spaces and those of its submenu six.
void DumpActions(const QList<QAction*>& actions, int depth, QString& out) {
    const QString indent(depth * 2, QLatin1Char(' '));
    for (QAction* a : actions) {
        // A separator is written as dashes and left at once, since it has no text, id or state
        // worth comparing.
        if (a->isSeparator()) {
            out += indent + QStringLiteral("---\n");
            continue;
        }
        // All five strings go into a single arg() call, which fills the places in one pass. With
        // chained calls, a text that itself held something like %3 would be taken for a place
        // still to fill.
        out += QStringLiteral("%1%2 [%3] \"%4\"%5\n")
                   .arg(indent, a->text(), a->objectName(), a->statusTip(),
                        a->isEnabled() ? QString() : QStringLiteral(" disabled"));
        // menu() is null for an ordinary command. A submenu's items follow directly below the line
        // with its title, one level deeper.
        if (QMenu* m = a->menu())
            DumpActions(m->actions(), depth + 1, out);
    }
}

// Turns a view's menu bar and toolbar into one text, so a whole view can be compared with a single
// string. The order of the parts and the exact spacing belong to the expected texts below;
// changing a format here means changing both of them.
QString Dump(QMenuBar* bar, QToolBar* tools) {
    QString out = QStringLiteral("menu %1\n").arg(bar->objectName());
    DumpActions(bar->actions(), 1, out);
    // The style is printed as the number of Qt's enum; 0 is Qt::ToolButtonIconOnly, so the buttons
    // show no text beside their icons.
    out += QStringLiteral("toolbar %1 icons %2x%3 style %4\n")
               .arg(tools->objectName())
               .arg(tools->iconSize().width())
               .arg(tools->iconSize().height())
               .arg(tools->toolButtonStyle());
    for (QAction* a : tools->actions()) {
        if (a->isSeparator()) {
            out += QStringLiteral("  ---\n");
            continue;
        }
        // The flat look belongs to the widget the toolbar made for the action, not to the action
        // itself. If that widget is not a QToolButton the cast gives null, and the line just lacks
        // " flat".
        auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(a));
        // The last two places stay empty in the normal case for an icon and for a raised button,
        // so a missing icon shows up as an extra " no icon" in the comparison.
        out += QStringLiteral("  [%1] \"%2\" tip \"%3\" \"%4\"%5%6\n")
                   .arg(a->objectName(), a->text(), a->toolTip(), a->statusTip(),
                        a->icon().isNull() ? QStringLiteral(" no icon") : QString(),
                        button && button->autoRaise() ? QStringLiteral(" flat") : QString());
    }
    return out;
}

// Gives each test a phone book with one entry. It must be in the program's slot before EachView
// runs, because both dialogs are constructed with that slot.
class TelbMenusTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto b = std::make_unique<Telefonbuch>();
        b->EintragAnhaengen()->DatensatzUebernehmen(test::TelbSatz("Meier", "Hans", "0891234567"));
        // The slot takes over the book, so b is empty after this line.
        ProgramSlot().Replace(std::move(b));
    }
};

// What the views showed before their menus came from one table, with the
// database exchange off and flat buttons.
constexpr char kNotebook[] = R"(menu Menue201
  &Datei [] ""
    Ö&ffnen [id40222] "Vorhandenes oder neues Datenfile öffnen"
    &Sichern [id40223] "Sichern der Daten"
    &Importieren [id40250] "" disabled
    Exportieren [] ""
      Format [] "" disabled
      ---
      &Kal98 [id40255] ""
      &Access [id40251] "" disabled
    ---
    &Beenden [id40227] "Dialog beenden"
    ---
    vCard i&mportieren... [id40392] "vCard-Datei ins Telefonbuch importieren"
    Als v&Card exportieren... [id40393] "Telefonbuch als vCard-Datei exportieren"
    Als CS&V exportieren... [id40394] "Telefonbuch als CSV-Datei für Tabellenkalkulationen exportieren"
  &T9 [] ""
    In &das T9 schreiben [id40266] ""
    &Aus dem T9 lesen [id40267] ""
    &T9 löschen [id40268] ""
  Kurzwahl [] ""
    &Schreiben [id40258] ""
    &Lesen [id40257] ""
  Eintra&g [] ""
    &Neu [id3167] "Neuer Eintrag"
    &Löschen [id40225] "Eintrag löschen"
    &Suchen [id40235] "Telefonbucheintrag suchen"
  &Erster Eintrag [id40218] "Erster Datensatz"
  &Voheriger [id40219] "Vorheriger Datensatz"
  Nä&chster [id40220] "Nächster Datensatz"
  Let&zter Eintrag [id40221] "Letzter Datensatz"
  ---
  &Hilfe [id40226] "Hilfe"
toolbar id1096 icons 16x16 style 0
  [tb40227] "Dialog beenden" tip "Dialog beenden" "Dialog beenden" flat
  [tb40253] "Listendarstellung des Telefonbuches" tip "Listendarstellung des Telefonbuches" "Listendarstellung des Telefonbuches" flat
  ---
  [tb40222] "Vorhandenes oder neues Datenfile öffnen" tip "Vorhandenes oder neues Datenfile öffnen" "Vorhandenes oder neues Datenfile öffnen" flat
  [tb40223] "Sichern der Daten" tip "Sichern der Daten" "Sichern der Daten" flat
  ---
  [tb3167] "Neuer Eintrag" tip "Neuer Eintrag" "Neuer Eintrag" flat
  [tb40225] "Eintrag löschen" tip "Eintrag löschen" "Eintrag löschen" flat
  [tb40235] "Telefonbucheintrag suchen" tip "Telefonbucheintrag suchen" "Telefonbucheintrag suchen" flat
  ---
  [tb40218] "Erster Datensatz" tip "Erster Datensatz" "Erster Datensatz" flat
  [tb40219] "Vorheriger Datensatz" tip "Vorheriger Datensatz" "Vorheriger Datensatz" flat
  [tb40220] "Nächster Datensatz" tip "Nächster Datensatz" "Nächster Datensatz" flat
  [tb40221] "Letzter Datensatz" tip "Letzter Datensatz" "Letzter Datensatz" flat
  ---
  [tb40226] "Hilfe" tip "Hilfe" "Hilfe" flat
)";

// Differs from the notebook's text in more than the commands: Exportieren has an Alt letter here,
// the icons are 24x24, and the toolbar offers 40254 where the notebook has 40253. The gap before
// Strg+C is a real tab character, which Qt uses to set the shortcut apart from the text; an editor
// that turns tabs into spaces would break the comparison.
constexpr char kList[] = R"(menu id4026
  &Datei [] ""
    Ö&ffnen [id40222] "Vorhandenes oder neues Datenfile öffnen"
    &Sichern [id40223] "Sichern der Daten"
    &Importieren [id40250] "" disabled
    &Exportieren [] ""
      Format [] "" disabled
      ---
      &Kal98 [id40255] ""
      &Access [id40251] "" disabled
    ---
    &Beenden [id40227] "Dialog beenden"
    ---
    vCard i&mportieren... [id40392] "vCard-Datei ins Telefonbuch importieren"
    Als v&Card exportieren... [id40393] "Telefonbuch als vCard-Datei exportieren"
    Als CS&V exportieren... [id40394] "Telefonbuch als CSV-Datei für Tabellenkalkulationen exportieren"
  &T9 [] ""
    In &das T9 schreiben [id40266] ""
    &Aus dem T9 lesen [id40267] ""
    &T9 löschen [id40268] ""
  Eintra&g [] ""
    &Neu [id3167] "Neuer Eintrag"
    &Löschen [id40225] "Eintrag löschen"
    &Editieren [id3033] "Selektierten Eintrag editieren"
    &Suchen [id40235] "Telefonbucheintrag suchen"
    ---
    &Kopieren	Strg+C [id40466] "Kopiert die markierten Zeilen mit einer Kopfzeile, durch Tabulatoren getrennt"
  &Optionen [] ""
    &Spaltenkonfiguration [id40252] "Konfiguration der Spalten des Listenfensters"
  ---
  &Hilfe [id40226] "Hilfe"
toolbar id1096 icons 24x24 style 0
  [tb40227] "Dialog beenden" tip "Dialog beenden" "Dialog beenden" flat
  [tb40254] "Notebookdarstellung des Telefonbuches" tip "Notebookdarstellung des Telefonbuches" "Notebookdarstellung des Telefonbuches" flat
  ---
  [tb40222] "Vorhandenes oder neues Datenfile öffnen" tip "Vorhandenes oder neues Datenfile öffnen" "Vorhandenes oder neues Datenfile öffnen" flat
  [tb40223] "Sichern der Daten" tip "Sichern der Daten" "Sichern der Daten" flat
  ---
  [tb3167] "Neuer Eintrag" tip "Neuer Eintrag" "Neuer Eintrag" flat
  [tb3033] "Selektierten Eintrag editieren" tip "Selektierten Eintrag editieren" "Selektierten Eintrag editieren" flat
  [tb40225] "Eintrag löschen" tip "Eintrag löschen" "Eintrag löschen" flat
  ---
  [tb40235] "Telefonbucheintrag suchen" tip "Telefonbucheintrag suchen" "Telefonbucheintrag suchen" flat
  ---
  [tb40226] "Hilfe" tip "Hilfe" "Hilfe" flat
)";

// f on the menu bar and toolbar of each view, with the view's dump as it was.
void EachView(const std::function<void(QMenuBar*, QToolBar*, const char* expected)>& f) {
    {
        // Each dialog lives in its own block, so the first is destroyed before the second is
        // built. Neither is shown or executed here: f sees the menus as they stand after
        // construction.
        TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
        f(d.Menue(), d.Tools(), kNotebook);
    }
    {
        TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
        f(d.Menue(), d.Tools(), kList);
    }
}

TEST_F(TelbMenusTest, BothViewsShowTheirMenusAndToolbars) {
    // The settings are set before EachView because the dialogs are constructed inside it. Without
    // a driver three lines carry " disabled": 40250, Format and 40251.
    Settings().AccessDriver = 0;
    Settings().TbFlags = kTbFlat;
    EachView([](QMenuBar* bar, QToolBar* tools, const char* expected) {
        // toStdString() gives UTF-8, so the umlauts match only while the literals above are
        // compiled as UTF-8 as well.
        EXPECT_EQ(Dump(bar, tools).toStdString(), expected);
    });
}

// With a database driver both database commands are there; raised buttons
// when the toolbar is not flat.
TEST_F(TelbMenusTest, DatabaseDriverAndRaisedButtons) {
    Settings().AccessDriver = 1;
    Settings().TbFlags = 0;
    EachView([](QMenuBar* bar, QToolBar* tools, const char*) {
        // findChild searches by object name through all levels below the bar. A failing ASSERT
        // leaves just this lambda, so the other view is still checked.
        for (const char* name : {"id40250", "id40251"}) {
            const auto* a = bar->findChild<QAction*>(name);
            ASSERT_NE(a, nullptr) << name;
            EXPECT_TRUE(a->isEnabled()) << name;
        }
        const QString dump = Dump(bar, tools);
        // Of the three disabled lines in the texts above, the driver enables two, 40250 and 40251,
        // which leaves one.
        EXPECT_EQ(dump.count(QStringLiteral(" disabled")), 1) << dump.toStdString(); // "Format"
        EXPECT_FALSE(dump.contains(QStringLiteral(" flat"))) << dump.toStdString();
    });
}

} // namespace
} // namespace kalvoran
