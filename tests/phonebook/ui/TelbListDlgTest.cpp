/*
 * Drives the list view of the phone book together with the editor, search and column dialogs it
 * opens. The fixture puts three numbered entries into the global book, and a test that needs
 * others replaces them before it builds the dialog. Rows start in reverse list order, so row 0 is
 * the newest entry. Edits are made on a copy in a modal editor, which the tests reach through a
 * timer armed before the command. Afterwards they compare the cells of the model with the book,
 * since both have to agree.
 */
#include "phonebook/ui/TelbListDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

#include "base/ui/QtText.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbForm.h"
#include "phonebook/ui/TelbSearchDlg.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "shell/ToolbarButtons.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/Registry.h"
#include "shell/ui/ShellFixture.h"
#include "support/FreshProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/TelbFixtures.h"
#include "support/TempDir.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

// Each test starts with all columns shown and three entries; dir and boxes come from ShellFixture.
class TelbListDlgTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Grundeinst& g = Settings();
        ShowEveryTelbColumn(g);
        // Without a driver the two database commands are greyed, whatever the machine offers.
        g.AccessDriver = 0;
        Book(3);
    }
    // n entries "Name0000" ... in list order, every one with its own number.
    void Book(int n) {
        auto b = std::make_unique<Telefonbuch>();
        for (int i = 0; i < n; ++i) {
            char name[16];
            // "Name" and four digits take 8 characters and the closing zero, which fits into 16.
            // Entry 1 alone gets 0x8000 | 17: the high bit is the T9 mark and the rest is the Kwz,
            // 17.
            std::snprintf(name, sizeof name, "Name%04d", i);
            b->EintragAnhaengen()->DatensatzUebernehmen(
                test::TelbSatz(name, i % 2 ? "Eva" : "Hans", "089" + std::to_string(1000 + i), "",
                               static_cast<std::uint16_t>(i == 1 ? 0x8000 | 17 : 0)));
        }
        ProgramSlot().Replace(std::move(b));
    }
    // Asks the model and not the table, so cells of hidden columns can be read too. Column 3 is
    // the name, 4 the first name, 8 the number, 10 the Kwz and 11 the T9 mark.
    static QString Cell(const TelbListDlg& d, int zeile, int spalte) {
        return d.Model()->data(d.Model()->index(zeile, spalte), Qt::DisplayRole).toString();
    }
    // Runs f on the modal dialog that the next step opens.
    template <class Dlg, class F> static void Afterwards(F f) {
        // f is copied into the timer's lambda because this function has returned by the time the
        // timer fires. Call it directly before the step that opens the dialog, whose event loop
        // then runs f. A failing ASSERT leaves only the lambda.
        QTimer::singleShot(0, [f] {
            auto* d = qobject_cast<Dlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            f(d);
        });
    }
    static void Waehlen(TelbListDlg& d, int zeile) { d.Liste()->selectRow(zeile); }
};

// The exchange with address books and spreadsheets, as the notebook view has it.
TEST_F(TelbListDlgTest, VCardImportAddsARowAndBothExportsWriteTheirFiles) {
    // Own country and area code let "+49 89 7777" arrive as 0897777.
    Settings().EigeneLkz = "0049";
    Settings().EigeneOkz = "089";
    test::ScriptedFileDialogs files;
    TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.show();
    QMenu* datei = d.Menue()->actions().first()->menu();
    ASSERT_EQ(datei->title(), "&Datei");
    const QList<QAction*> a = datei->actions();
    ASSERT_GE(a.size(), 6);
    // The new items are counted from the end of the menu, so items added further up do not disturb
    // these checks.
    const auto n = a.size();
    EXPECT_EQ(a[n - 5]->objectName(), "id40227") << "Beenden stays where it was";
    EXPECT_TRUE(a[n - 4]->isSeparator());
    EXPECT_EQ(a[n - 3]->objectName(), "id40392");
    EXPECT_EQ(a[n - 2]->objectName(), "id40393");
    EXPECT_EQ(a[n - 1]->objectName(), "id40394");
    for (QAction* x : {a[n - 3], a[n - 2], a[n - 1]})
        EXPECT_FALSE(x->statusTip().isEmpty()) << x->objectName().toStdString();

    test::WriteFile(
        dir.File("k.vcf"),
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Neu;Nina;;;\r\nTEL;TYPE=WORK:+49 89 7777\r\nEND:VCARD\r\n");
    files.Choose(dir.File("k.vcf"));
    a[n - 3]->trigger();
    ASSERT_EQ(d.Model()->rowCount(), 4);
    EXPECT_EQ(Cell(d, 0, 3), "Neu"); // the newest row comes first
    EXPECT_EQ(Cell(d, 0, 8), "0897777");

    files.Choose(dir.File("aus.vcf"));
    a[n - 2]->trigger();
    EXPECT_NE(test::ReadFile(dir.File("aus.vcf")).find("N:Neu;Nina;;;\r\n"), std::string::npos);
    files.Choose(dir.File("aus.csv"));
    a[n - 1]->trigger();
    const std::string csv = test::ReadFile(dir.File("aus.csv"));
    EXPECT_NE(csv.find(",Name0002,Hans,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",Neu,Nina,"), std::string::npos) << csv;
}

// F1 in the list view and in the two dialogs it opens shows each one's own
// section of the phone book's help.
TEST_F(TelbListDlgTest, HelpContextsOfTheListViewAndItsDialogs) {
    // The editor is given this entry, so it is declared before the editor and outlives it.
    TelbEintrag eintrag;
    TelbListDlg liste(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    TelbEditDlg editor(&liste, eintrag);
    TelbSpaltenBox spalten(&liste);
    const struct {
        QDialog* dlg;
        const char* address;
    } faelle[] = {{&liste, "qrc:/help/telefonbuch.html#ctx30608"},
                  {&editor, "qrc:/help/telefonbuch.html#ctx30464"},
                  {&spalten, "qrc:/help/telefonbuch.html#ctx30610"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.dlg->objectName().toStdString());
        // Closes the help window of the round before, so the window found after F1 was opened by
        // this key press.
        HelpWindow::Close();
        f.dlg->show();
        QApplication::setActiveWindow(f.dlg);
        QTest::keyClick(f.dlg, Qt::Key_F1);
        ASSERT_NE(HelpWindow::Vorhanden(), nullptr);
        EXPECT_EQ(HelpWindow::Vorhanden()->Source().toString(), QString::fromLatin1(f.address));
        // Hidden again, so the next dialog can become the active window.
        f.dlg->hide();
    }
    HelpWindow::Close();
}

// The editor's fields carry the pop-ups of the notebook view's form.
TEST_F(TelbListDlgTest, TheEditorsFieldsHaveTheirPopUpHelp) {
    TelbEintrag eintrag;
    TelbEditDlg editor(nullptr, eintrag);
    const std::pair<int, int> fields[] = {{1095, 30466}, {1100, 30467}, {1101, 30468}, {1108, 30469},
                                          {1109, 30470}, {1102, 30471}, {1106, 30472}, {1107, 30473},
                                          {1105, 30474}, {1103, 30475}, {1104, 30476}};
    for (const auto& [control, context] : fields) {
        auto* w = editor.findChild<QWidget*>(QStringLiteral("id%1").arg(control));
        ASSERT_NE(w, nullptr) << control;
        // Two empty texts would be equal as well, so the help text itself is checked before the
        // comparison.
        EXPECT_FALSE(HilfeText(context).isEmpty()) << context;
        EXPECT_EQ(w->whatsThis(), HilfeText(context)) << control;
    }
}

TEST_F(TelbListDlgTest, TheToolbarFollowsTbFlags) {
    for (const std::uint32_t flags : {kTbFlagsStandard, kTbFlagsStandard | kTbFlat}) {
        Settings().TbFlags = flags;
        TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
        // Each of the nine toolbar commands is looked up as "tb" with its number, and each button
        // has to follow the flat bit.
        for (int command : {40227, 40254, 40222, 40223, 3167, 3033, 40225, 40235, 40226}) {
            QAction* a = d.Tools()->findChild<QAction*>(QStringLiteral("tb%1").arg(command));
            ASSERT_NE(a, nullptr) << command;
            auto* knopf = qobject_cast<QToolButton*>(d.Tools()->widgetForAction(a));
            ASSERT_NE(knopf, nullptr) << command;
            EXPECT_EQ(knopf->autoRaise(), (flags & kTbFlat) != 0) << command;
        }
    }
}

// A read from the handset that brought nothing still drops an empty head
// entry standing in front of others.
TEST_F(TelbListDlgTest, AnEmptyHeadGoesAfterAReadFromTheHandsetThatAddedNothing) {
    // The first entry stays as EintragAnhaengen made it, without name or number; the second is
    // complete.
    auto b = std::make_unique<Telefonbuch>();
    b->EintragAnhaengen();
    b->EintragAnhaengen()->DatensatzUebernehmen(test::TelbSatz("Alt", "Anna", "0891234", "", 0));
    ProgramSlot().Replace(std::move(b));
    Registry& e = test::RegistryOfTheTest();
    int gelesen = 0;
    // The handler counts its call and returns 0 without touching the book, as a read that found
    // nothing would.
    e.telbCommands[40267] = [&](QWidget*) { return ++gelesen, 0; };
    {
        TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
        // Opening the view does not drop the empty entry; only the read below does.
        ASSERT_EQ(d.Model()->rowCount(), 2);
        d.Command(40267);
        EXPECT_EQ(gelesen, 1);
        ASSERT_EQ(d.Model()->rowCount(), 1);
        EXPECT_EQ(Cell(d, 0, 3), "Alt");
        // The texts of all labels in the status bar are collected, so the check does not depend on
        // which label shows the count.
        QStringList status;
        for (const QLabel* l : d.findChild<QStatusBar*>("id1004")->findChildren<QLabel*>())
            status << l->text();
        EXPECT_TRUE(status.contains(ToQString("1 Eintr\xE4ge"))) << status.join('|').toStdString();
    }
    // Checked after the dialog has gone: the entry was removed from the book itself and not only
    // from the rows.
    EXPECT_EQ(ProgramBook().count(), 1);
}

TEST_F(TelbListDlgTest, HelpIsRightAlignedInTheMenuBar) {
    TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.resize(760, 480);
    d.show();
    QMenuBar* bar = d.Menue();
    const QRect hilfe = bar->actionGeometry(d.findChild<QAction*>("id40226"));
    ASSERT_FALSE(hilfe.isEmpty());
    EXPECT_GT(hilfe.right(), bar->width() - 20) << hilfe.right() << " of " << bar->width();
    EXPECT_LT(bar->actionGeometry(bar->actions().first()).left(), 20);
}

TEST_F(TelbListDlgTest, TausendEintraegeLetzterZuerst) {
    // Replaces the three entries from SetUp. Entry i then stands in row 999 - i.
    Book(1000);
    TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.show();
    ASSERT_EQ(d.Model()->rowCount(), 1000);
    EXPECT_EQ(Cell(d, 0, 3), "Name0999");
    EXPECT_EQ(Cell(d, 999, 3), "Name0000");
    // Row 998 is entry 1, the one with the T9 mark and Kwz 17. Row 997 is entry 2, whose Kwz of 0
    // is shown as an empty cell.
    EXPECT_EQ(Cell(d, 998, 11), "Ja");
    EXPECT_EQ(Cell(d, 998, 10), "17");
    EXPECT_EQ(Cell(d, 997, 10), "");
    EXPECT_EQ(Cell(d, 997, 11), "Nein");
    test::Bildschirmfoto(&d, QStringLiteral("TelbListDlg-1000"));
}

// Without stored widths a column is its factor times the list's client
// width over 88: the view opens 760 wide, its list 758 inside the frame.
TEST_F(TelbListDlgTest, DefaultColumnWidthsAreFactorsOfTheClientWidth) {
    TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.show();
    // Lets the pending layout events run, because the widths depend on the final size of the list.
    QApplication::processEvents();
    // All the expected widths below are derived from 758, so the test stops here if the list has
    // another width.
    ASSERT_EQ(d.Liste()->viewport()->width(), 758);
    // Fractions are cut off and not rounded: factor 13 gives 758 * 13 / 88 = 111.98 and a width of
    // 111, factor 8 gives 68.9 and 68.
    const struct {
        int column, width;
    } faelle[] = {
        {3, 86},  // Name, factor 10: 7580 / 88
        {4, 258}, // Vorname, factor 30: three times Name
        {2, 146}, // Abteilung, factor 17
        {6, 111}, // Plz, factor 13
        {10, 68}, // Kwz, factor 8
    };
    for (const auto& f : faelle)
        EXPECT_EQ(d.Liste()->columnWidth(f.column), f.width) << "column " << f.column;
}

// The rows start in reverse list order, which is no order of their names; a
// header click sorts Z to A first, then A to Z, without regard to case; every
// column keeps its own direction; Kwz does not sort.
TEST_F(TelbListDlgTest, HeaderClicksSortDescendingThenAscending) {
    auto b = std::make_unique<Telefonbuch>();
    // Names and first names are paired so that sorting by one gives a different order than sorting
    // by the other. The small "albrecht" shows whether case is ignored, as it would otherwise sort
    // behind "Zander".
    const char* namen[][2] = {{"Meier", "Dora"}, {"albrecht", "Berta"}, {"Zander", "Anton"},
                              {"Otto", "Emil"},  {"Bauer", "Cora"},     {"Schulz", "Fritz"}};
    int i = 0;
    for (const auto& n : namen)
        b->EintragAnhaengen()->DatensatzUebernehmen(
            test::TelbSatz(n[0], n[1], "089" + std::to_string(1000 + i++)));
    ProgramSlot().Replace(std::move(b));
    TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    auto spalte = [&d](int s) {
        QStringList l;
        for (int z = 0; z < d.Model()->rowCount(); ++z)
            l << Cell(d, z, s);
        return l;
    };
    // The rows before any click are the list above read backwards.
    ASSERT_EQ(spalte(3), (QStringList{"Schulz", "Bauer", "Otto", "Zander", "albrecht", "Meier"}));

    d.HeaderClicked(3);
    EXPECT_EQ(spalte(3), (QStringList{"Zander", "Schulz", "Otto", "Meier", "Bauer", "albrecht"}));
    d.HeaderClicked(3);
    const QStringList aufsteigend{"albrecht", "Bauer", "Meier", "Otto", "Schulz", "Zander"};
    EXPECT_EQ(spalte(3), aufsteigend);
    // A click on the Kwz column leaves the rows as the last sort put them.
    d.HeaderClicked(10);
    EXPECT_EQ(spalte(3), aufsteigend);
    d.HeaderClicked(4);
    EXPECT_EQ(spalte(4), (QStringList{"Fritz", "Emil", "Dora", "Cora", "Berta", "Anton"}));
    // The name column had been sorted upwards by its second click, so its third goes down again,
    // although column 4 was clicked in between.
    d.HeaderClicked(3); // its own direction: Z to A again
    EXPECT_EQ(spalte(3), (QStringList{"Zander", "Schulz", "Otto", "Meier", "Bauer", "albrecht"}));
    // The phone book keeps its order.
    EXPECT_EQ(FieldText(ProgramBook().Erster()->Satz().Name), "Meier");
}

TEST_F(TelbListDlgTest, EditierenArbeitetAufEinerKopie) {
    TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.show();
    Waehlen(d, 1); // Name0001, with the T9 mark
    Afterwards<TelbEditDlg>([](TelbEditDlg* e) {
        test::Bildschirmfoto(e, QStringLiteral("TelbEditDlg"));
        EXPECT_EQ(e->Form()->T9(), nullptr);
        // An empty name makes the copy incomplete. Closing the editor then discards the copy, and
        // the entry in the book keeps its name.
        e->Form()->Field(1108)->clear();
        e->findChild<QPushButton*>(QStringLiteral("id40227"))->click();
    });
    d.Command(3033);
    // With three entries row 1 is also position 1. The pointer is used again after the second
    // edit, so that edit has to change this entry in place and not replace it.
    const TelbEintrag* e = ProgramBook().AnPosition(1);
    EXPECT_EQ(FieldText(e->Satz().Name), "Name0001");
    EXPECT_EQ(Cell(d, 1, 3), "Name0001");

    Afterwards<TelbEditDlg>([](TelbEditDlg* e) {
        e->Form()->Field(1109)->setText(QStringLiteral("J\u00FCrgen"));
        e->findChild<QPushButton*>(QStringLiteral("id40227"))->click();
    });
    d.Command(3033);
    EXPECT_EQ(FieldText(e->Satz().Vorname), "J\xFCrgen");
    // The editor has no T9 box, so the mark must come through the edit untouched.
    EXPECT_TRUE(e->Satz().T9());
    EXPECT_EQ(Cell(d, 1, 4), QStringLiteral("J\u00FCrgen"));

    // Without a selection: 40094.
    d.Liste()->clearSelection();
    d.Command(3033);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "kein Eintrag im markiert\nFunktion abgebrochen");
}

// The search lands on an entry: a half-done edit there must not delete it.
TEST_F(TelbListDlgTest, SuchenEditiertEineKopie) {
    TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.show();
    bool gesucht = false;
    Afterwards<TelbSearchDlg>([&](TelbSearchDlg* s) {
        s->Suchfeld()->setText(QStringLiteral("Name0002"));
        ASSERT_EQ(s->Liste()->rowCount(), 1);
        s->Liste()->selectRow(0);
        // Armed inside the search dialog's step: no event loop runs before Beenden, so this timer
        // fires once the search has closed and the editor is the modal dialog.
        Afterwards<TelbEditDlg>([](TelbEditDlg* e) {
            EXPECT_EQ(e->Form()->Field(1108)->text(), "Name0002");
            // As above, clearing the name spoils the copy alone, and the entry that was found
            // stays in the book.
            e->Form()->Field(1108)->clear();
            e->findChild<QPushButton*>(QStringLiteral("id40227"))->click();
        });
        gesucht = true;
        s->Beenden();
    });
    d.Command(40235);
    EXPECT_TRUE(gesucht);
    ASSERT_EQ(ProgramBook().count(), 3);
    EXPECT_EQ(FieldText(ProgramBook().AnPosition(2)->Satz().Name), "Name0002");
    EXPECT_EQ(d.Model()->rowCount(), 3);
}

TEST_F(TelbListDlgTest, NeuLoeschenUndDoppelteNummer) {
    TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.show();
    Afterwards<TelbEditDlg>([](TelbEditDlg* e) {
        e->Form()->Field(1108)->setText(QStringLiteral("Doppelt"));
        // This is the number of Name0000. The list view keeps the entry without a box, whereas the
        // notebook view announces the duplicate and deletes it.
        e->Form()->Field(1103)->setText(QStringLiteral("0891000"));
        e->findChild<QPushButton*>(QStringLiteral("id40227"))->click();
    });
    d.Command(3167);
    EXPECT_EQ(ProgramBook().count(), 4);
    EXPECT_EQ(Cell(d, 0, 3), "Doppelt");
    // Leaving the editor by button 1132 adds nothing, so the count stays at four.
    Afterwards<TelbEditDlg>(
        [](TelbEditDlg* e) { e->findChild<QPushButton*>(QStringLiteral("id1132"))->click(); });
    d.Command(3167);
    EXPECT_EQ(ProgramBook().count(), 4);
    EXPECT_EQ(d.Model()->rowCount(), 4);

    // Row 0 is the newest entry, "Doppelt"; after it is deleted Name0002 moves up to row 0.
    Waehlen(d, 0);
    d.Command(40225);
    EXPECT_EQ(ProgramBook().count(), 3);
    EXPECT_EQ(d.Model()->rowCount(), 3);
    EXPECT_EQ(Cell(d, 0, 3), "Name0002");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TelbListDlgTest, SpaltendialogLaesstNameStehenUndSchliessenSpeichert) {
    TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.show();
    Afterwards<TelbSpaltenBox>([](TelbSpaltenBox* box) {
        test::Bildschirmfoto(box, QStringLiteral("TelbSpaltenBox"));
        // Every box is cleared, yet the column for the name cannot be switched off.
        for (QCheckBox* c : box->findChildren<QCheckBox*>())
            c->setChecked(false);
        box->findChild<QPushButton*>(QStringLiteral("id40227"))->click();
    });
    d.Command(40252);
    // 8 is 1 << 3, the bit of column 3, the name.
    EXPECT_EQ(Settings().TelbFlags, 8);
    for (int n = 0; n < 13; ++n)
        EXPECT_EQ(d.Liste()->isColumnHidden(n), n != 3) << n;
    // The close box leaves the flags.
    Afterwards<TelbSpaltenBox>([](TelbSpaltenBox* box) {
        // Ticks a box and then rejects the dialog; the flags stay at 8, so they are only written
        // when the dialog is closed by its button.
        box->findChild<QCheckBox*>(QStringLiteral("id1180"))->setChecked(true);
        box->reject();
    });
    d.Command(40252);
    EXPECT_EQ(Settings().TelbFlags, 8);

    // Moves the name column to the front. The new order is written to the settings when the view
    // is closed.
    d.Liste()->horizontalHeader()->moveSection(3, 0);
    d.close();
    // TelbColum is indexed by place and holds the column shown there. TelbViewLengths is indexed
    // by column: 0 is hidden and stored with width 0, while 3 keeps its width although it now
    // stands first.
    EXPECT_EQ(Settings().TelbColum[0], 3);
    EXPECT_EQ(Settings().TelbViewLengths[0], 0);
    EXPECT_GT(Settings().TelbViewLengths[3], 0);
}

TEST_F(TelbListDlgTest, AnsichtWechselUndDatenbankGrauOhneTreiber) {
    TelbListDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    // The two database commands are greyed because SetUp sets AccessDriver to 0.
    EXPECT_FALSE(d.findChild<QAction*>(QStringLiteral("id40250"))->isEnabled());
    EXPECT_FALSE(d.findChild<QAction*>(QStringLiteral("id40251"))->isEnabled());
    EXPECT_TRUE(d.findChild<QAction*>(QStringLiteral("tb40254")));
    d.Command(40254);
    // The view does not open the notebook itself; it leaves this wish for its caller to read.
    EXPECT_TRUE(d.OtherViewWanted());
}

} // namespace
} // namespace kalvoran
