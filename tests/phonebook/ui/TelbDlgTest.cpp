/*
 * Drives the notebook view of the phone book through its numbered commands, form fields, tabs and
 * menu actions, then compares the widgets with the global book behind them. Except in the save
 * dialog's own test, a book is first put into ProgramSlot and the dialog is then built on it.
 * Message boxes and file dialogs are scripted: answers are queued before the command that asks,
 * and the boxes shown are read back afterwards. A modal dialog is reached by a zero-delay timer
 * that is armed before the blocking call. Settings and the command registry are global, so the
 * fixture puts them back after each test.
 */
#include "phonebook/ui/TelbDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <algorithm>

#include "base/ui/QtText.h"
#include "phonebook/TelbSearch.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbForm.h"
#include "phonebook/ui/TelbSearchDlg.h"
#include "phonebook/ui/TelbSichernDlg.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Registry.h"
#include "support/FreshProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/TelbFixtures.h"
#include "support/TempDir.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

// Pictures go into "screenshots" beside the test executable. The results of mkpath and save are
// ignored, so a picture that cannot be written fails no test.
void Shoot(QWidget& w, const char* name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(dir);
    // Both values go into one arg() call, so a "%2" inside the directory path is not taken for a
    // placeholder.
    w.grab().save(QString("%1/%2.png").arg(dir, name));
}

// A global phone book of the given records, fresh settings, scripted boxes.
class TelbDlgTest : public ::testing::Test {
protected:
    // alt_ copies the settings in the initialiser list, before the body resets them. dir_ is a
    // member too, so its path can already be used here.
    TelbDlgTest() : alt_(Settings()) {
        Settings() = Grundeinst{};
        Settings().WorkPath = dir_.Path() + "/";
        // This area code is put in front of a number taken without one: "7654321" becomes
        // "0897654321" in the test that takes a number from a list.
        Settings().EigeneOkz = "089";
        Settings().Telbook = dir_.File("kunden.TLB");
    }
    // The registry outlives the test, while handlers put into it may hold references to the test's
    // local variables. Emptying telbCommands keeps a later test from calling into variables that
    // are gone.
    ~TelbDlgTest() override {
        Settings() = alt_;
        test::RegistryOfTheTest().telbCommands.clear();
    }
    // Builds a new book and hands its ownership to the program slot, in place of the one before.
    // Call it before the dialog is constructed; the order of the records becomes the order of the
    // tabs.
    static void Book(const std::vector<TelbDatensatz>& records) {
        auto b = std::make_unique<Telefonbuch>();
        for (const auto& s : records)
            b->EintragAnhaengen()->DatensatzUebernehmen(s);
        ProgramSlot().Replace(std::move(b));
    }
    // The names stand in reverse alphabetical order, so the tabs (list order) and the tree (sorted
    // when the dialog opens) give different lists. Albrecht's number ends in "**", which matters
    // for the tests of wildcards and of the search.
    static void Three() {
        Book({test::TelbSatz("Schulz", "Eva", "0301234567"), test::TelbSatz("Meier", "Hans", "0891234567"),
              test::TelbSatz("Albrecht", "Karl", "0401111**", "040111199")});
    }
    static QStringList Tabs(const TelbDlg& d) {
        QStringList t;
        for (int i = 0; i < d.Tabs()->count(); ++i)
            t << d.Tabs()->tabText(i);
        return t;
    }
    static QStringList Baum(const TelbDlg& d) {
        QStringList t;
        for (int i = 0; i < d.Baum()->topLevelItemCount(); ++i)
            t << d.Baum()->topLevelItem(i)->text(0);
        return t;
    }
    // Finds an input field by its control id. The tests use 1108 for the name, 1103 for the
    // number, 1107 for the town and 1095 for the Bezeichnung.
    static QLineEdit* Field(const TelbDlg& d, int id) { return d.Form()->Field(id); }
    // Every entry's Position is its tab's index.
    static void PositionsMatch(const TelbDlg& d) {
        // Removing an entry has to move the later positions up: without entry 0 of three, the old
        // 1 and 2 become 0 and 1. A failing ASSERT leaves only this helper, and the calling test
        // goes on.
        for (int i = 0; i < d.Tabs()->count(); ++i)
            ASSERT_EQ(d.EintragAnTab(i)->Position, i);
        // The loop sees only entries that have a tab; comparing the counts also catches a book
        // entry without one.
        ASSERT_EQ(d.Tabs()->count(), ProgramBook().count());
    }

    // The fixture's members outlive the local variables of a test body, so the directory and the
    // scripted dialogs are still there while a TelbDlg declared in a test is destroyed.
    test::TempDir dir_;
    test::ScriptedMessageBoxes boxes_;
    test::ScriptedFileDialogs files_;
    // The settings as they stood before the test, written back by the destructor.
    Grundeinst alt_;
};

TEST_F(TelbDlgTest, OpensWithTabsTreeAndStatus) {
    Three();
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.resize(760, 480);
    d.show();
    EXPECT_EQ(d.objectName(), "TelbDlg");
    EXPECT_EQ(d.windowTitle(), "Telefonbuch");
    EXPECT_EQ(Tabs(d), (QStringList{"Schulz", "Meier", "Albrecht"}));
    // Tree items read "name, number" and are sorted by name, while the tabs keep the order of the
    // book.
    EXPECT_EQ(Baum(d), (QStringList{"Albrecht, 0401111**", "Meier, 0891234567", "Schulz, 0301234567"}));
    EXPECT_EQ(d.Tabs()->tabToolTip(1), "Meier,Hans");
    EXPECT_EQ(Field(d, 1108)->text(), "Schulz");
    EXPECT_EQ(Field(d, 1103)->maxLength(), 24);
    // The label shows the path from the settings. No file of that name has been written in this
    // test; the book exists in memory alone.
    EXPECT_EQ(d.findChild<QLabel*>("TelbookText")->text(), ToQString(dir_.File("kunden.TLB")));
    // The program's texts hold one byte per character, here \xE4 for "ä"; ToQString turns them
    // into Unicode before they are compared with widget texts.
    EXPECT_EQ(d.findChild<QLabel*>("Anzahl")->text(), ToQString("3 Eintr\xE4ge"));
    EXPECT_EQ(d.Tools()->objectName(), "id1096");
    EXPECT_EQ(d.Tools()->findChild<QAction*>("tb40235")->toolTip(), "Telefonbucheintrag suchen");
    // No Access driver: the database exchange is greyed.
    EXPECT_FALSE(d.findChild<QAction*>("id40250")->isEnabled());
    EXPECT_FALSE(d.findChild<QAction*>("id40251")->isEnabled());
    PositionsMatch(d);
    Shoot(d, "TelbDlg-3");

    // The tree selects the entry's tab.
    d.Baum()->setCurrentItem(d.Baum()->topLevelItem(0));
    // Runs the event loop for a moment, so that work posted by the selection is done before the
    // tab is read.
    QTest::qWait(20);
    // The first tree item is Albrecht, but Albrecht was the third record, so the tab index is 2
    // and not 0.
    EXPECT_EQ(d.Tabs()->currentIndex(), 2);
    EXPECT_EQ(Field(d, 1108)->text(), "Albrecht");
    EXPECT_EQ(Field(d, 1103)->text(), "0401111**");
}

TEST_F(TelbDlgTest, ToolbarButtonsFollowTheToolbarStyleOfTheSettings) {
    Three();
    // The two values differ in bit 0x800 alone, and this bit decides whether the buttons are flat.
    // The flags are set before each dialog is built, so both rounds start with a new toolbar.
    for (const auto& [flags, flach] : {std::pair{0x54800101u, false}, std::pair{0x54800901u, true}}) {
        Settings().TbFlags = flags;
        TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
        // The toolbar makes the button for an action itself, so it has to be asked for the widget;
        // the cast yields null if that widget is no QToolButton.
        auto* knopf =
            qobject_cast<QToolButton*>(d.Tools()->widgetForAction(d.Tools()->findChild<QAction*>("tb40235")));
        ASSERT_NE(knopf, nullptr);
        EXPECT_EQ(knopf->autoRaise(), flach) << std::hex << flags;
    }
}

// vCard and CSV, appended to "Datei" behind the Part's items.
TEST_F(TelbDlgTest, VCardImportAndVCardAndCsvExport) {
    Three();
    // With the own country code known, "+49 89 7777" counts as a domestic number and is stored as
    // 0897777. The vCard export turns it back into +49897777.
    Settings().EigeneLkz = "0049";
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.show();
    QMenu* datei = d.findChild<QMenuBar*>()->actions().first()->menu();
    const QList<QAction*> aktionen = datei->actions();
    ASSERT_GE(aktionen.size(), 4);
    EXPECT_EQ(aktionen[aktionen.size() - 5]->objectName(), "id40227") << "Beenden stays where it was";
    EXPECT_EQ(aktionen[aktionen.size() - 3]->objectName(), "id40392");
    EXPECT_EQ(aktionen[aktionen.size() - 2]->objectName(), "id40393");
    EXPECT_EQ(aktionen[aktionen.size() - 1]->objectName(), "id40394");

    // The first card has two numbers: the one for work becomes the entry's number, the mobile one
    // goes into its comment. The second card repeats Meier's number with a space in it, which
    // still counts as the same number, so the card is skipped.
    test::WriteFile(dir_.File("k.vcf"),
                    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Neu;Nina;;;\r\nTEL;TYPE=WORK:+49 89 7777\r\n"
                    "TEL;TYPE=CELL:0171 99\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nN:Meier;Hans\r\n"
                    "TEL:089 1234567\r\nEND:VCARD\r\n");
    files_.Choose(dir_.File("k.vcf"));
    d.findChild<QAction*>("id40392")->trigger();
    EXPECT_EQ(Tabs(d), (QStringList{"Schulz", "Meier", "Albrecht", "Neu"}));
    EXPECT_EQ(d.findChild<QLabel*>("Anzahl")->text(), ToQString("4 Eintr\xE4ge"));
    ASSERT_FALSE(boxes_.Boxes().empty());
    // The counts follow from the two cards: two read, one taken, none without a number, one
    // already there, one further number in a comment. The literal is split after \xFC because a
    // hex escape would swallow the following "be" as more digits.
    EXPECT_EQ(boxes_.Boxes().back().text,
              "2 vCards gelesen:\n1 Eintr\xE4ge \xFC"
              "bernommen,\n0 ohne verwendbare Telefonnummer,\n1 schon im Telefonbuch."
              "\n1 weitere Nummern stehen im Kommentar ihres Eintrags.");
    PositionsMatch(d);
    d.resize(760, 480);
    Shoot(d, "TelbDlg-vcard");

    files_.Choose(dir_.File("aus.vcf"));
    d.findChild<QAction*>("id40393")->trigger();
    EXPECT_NE(test::ReadFile(dir_.File("aus.vcf"))
                  .find("N:Neu;Nina;;;\r\nTEL;TYPE=work,voice;VALUE=uri:tel:+49897777"),
              std::string::npos);
    files_.Choose(dir_.File("aus.csv"));
    d.findChild<QAction*>("id40394")->trigger();
    const std::string csv = test::ReadFile(dir_.File("aus.csv"));
    // Four entries and one line more make five line ends.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);
    // The mobile number from the card stands in the comment column without its space, as "mobil:
    // 017199".
    EXPECT_NE(csv.find(",,,Neu,Nina,,,,0897777,,,nein,mobil: 017199\r\n"), std::string::npos) << csv;

    // A file that is no vCard changes nothing.
    test::WriteFile(dir_.File("leer.vcf"), "kein vCard");
    files_.Choose(dir_.File("leer.vcf"));
    d.findChild<QAction*>("id40392")->trigger();
    EXPECT_EQ(d.Tabs()->count(), 4);
    EXPECT_NE(boxes_.Boxes().back().text.find("enth\xE4lt keine vCard"), std::string::npos);
}

// "Hilfe" sits at the right end of the menu bar, the other items at the left.
TEST_F(TelbDlgTest, HelpIsRightAlignedInTheMenuBar) {
    Three();
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    // The menu bar is laid out for a given width, so the dialog gets a fixed size and is shown
    // before any geometry is read.
    d.resize(760, 480);
    d.show();
    QMenuBar* bar = d.Menue();
    const QRect hilfe = bar->actionGeometry(d.findChild<QAction*>("id40226"));
    const QRect letzter = bar->actionGeometry(d.findChild<QAction*>("id40221"));
    // An empty rectangle would mean that the item has no place in the bar, and the comparisons
    // below would say nothing.
    ASSERT_FALSE(hilfe.isEmpty());
    EXPECT_GT(hilfe.right(), bar->width() - 20) << hilfe.right() << " of " << bar->width();
    // A gap of more than 50 pixels shows that "Hilfe" is set apart; an item simply following its
    // neighbour would begin close to it.
    EXPECT_GT(hilfe.left(), letzter.right() + 50);
    EXPECT_LT(bar->actionGeometry(bar->actions().first()).left(), 20);
}

TEST_F(TelbDlgTest, AnEmptyPhoneBookShowsThePlaceholder) {
    Book({});
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    EXPECT_EQ(Tabs(d), QStringList{"[Name]"});
    EXPECT_EQ(Field(d, 1095)->text(), "[Bezeichnung]");
    // The tree text is again "name, number"; the placeholder has no number, so the text ends after
    // the comma and the space.
    EXPECT_EQ(Baum(d), QStringList{"[Name], "});
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TelbDlgTest, NumberTakenFromAListOpensOnTheNewTabAndGoesWhenLeftIncomplete) {
    Book({test::TelbSatz("Meier", "Hans", "0891234567")});
    // The state is taken before the number is added. RunTelbDlg compares with this state, so an
    // entry that comes and goes again counts as no change.
    const TelbStand vorher = TakeTelbStand(ProgramBook());
    std::string nummer = "7654321";
    ProgramBook().NummerAufnehmen(nummer);
    bool geprueft = false;
    // RunTelbDlg blocks in its own event loop, so the steps inside it are armed beforehand and run
    // once the dialog is the active modal widget. geprueft is set after the checks and shows that
    // the lambda got that far.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TelbDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        EXPECT_EQ(Tabs(*d), (QStringList{"Meier", "[Neu]"}));
        EXPECT_EQ(d->Tabs()->currentIndex(), 1);
        EXPECT_EQ(Field(*d, 1103)->text(), "0897654321");
        EXPECT_EQ(Baum(*d), QStringList{"Meier, 0891234567"}); // not complete: no tree item
        Shoot(*d, "TelbDlg-Neu");
        // The new entry has a number but no name, so it is incomplete and is removed when its tab
        // is left.
        d->Command(40218); // first: leaves the new entry
        EXPECT_EQ(Tabs(*d), QStringList{"Meier"});
        PositionsMatch(*d);
        geprueft = true;
        d->close();
    });
    EXPECT_EQ(RunTelbDlg(test::RegistryOfTheTest(), ProgramSlot(), nullptr, &vorher),
              0); // nothing changed for the caller
    EXPECT_TRUE(geprueft);
    EXPECT_TRUE(boxes_.Boxes().empty());

    // Completed, it stays, and the caller learns of the change.
    nummer = "7654321";
    ProgramBook().NummerAufnehmen(nummer);
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TelbDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // With a name beside the number 0897654321 the entry is complete. Closing the dialog
        // commits the field, so no other command is needed.
        Field(*d, 1108)->setText("Neumann");
        d->close();
    });
    EXPECT_EQ(RunTelbDlg(test::RegistryOfTheTest(), ProgramSlot(), nullptr, &vorher), 1);
    EXPECT_EQ(ProgramBook().count(), 2);
    EXPECT_EQ(ProgramBook().Letzter()->Gueltig, 1u);
}

TEST_F(TelbDlgTest, NeuOnlyFromACompleteEntryAndANewOneGoesWhenLeftIncomplete) {
    Three();
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    // The hyphen makes the number invalid, and command 3167 then adds nothing: the tab count stays
    // at three until a valid number is back in the field.
    Field(d, 1103)->setText("030-123"); // malformed
    d.Command(3167);
    EXPECT_EQ(d.Tabs()->count(), 3);
    Field(d, 1103)->setText("0301234567");
    d.Command(3167);
    EXPECT_EQ(Tabs(d), (QStringList{"Schulz", "Meier", "Albrecht", "[Neu]"}));
    EXPECT_EQ(d.Tabs()->currentIndex(), 3);
    // "[Neu]" is a text of the tab alone; the name field of the new entry is empty.
    EXPECT_EQ(Field(d, 1108)->text(), "");
    // The count takes in the new entry although it is still incomplete.
    EXPECT_EQ(d.findChild<QLabel*>("Anzahl")->text(), ToQString("4 Eintr\xE4ge"));
    // A name alone does not complete an entry, just as a number alone does not.
    Field(d, 1108)->setText("Ohne Nummer");
    // Switching the tab from code sends the same currentChanged signal as a click. The removed tab
    // stood behind the chosen one, so index 0 stays right.
    d.Tabs()->setCurrentIndex(0); // the user clicks a tab
    EXPECT_EQ(Tabs(d), (QStringList{"Schulz", "Meier", "Albrecht"}));
    EXPECT_EQ(d.Tabs()->currentIndex(), 0);
    EXPECT_EQ(Field(d, 1108)->text(), "Schulz");
    PositionsMatch(d);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TelbDlgTest, DuplicateNumberIsAnnouncedAndDeleted) {
    Three();
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.Command(3167);
    Field(d, 1108)->setText("Doppelt");
    // The number is not compared while it is typed; the duplicate is found when the entry is left
    // by the next command.
    Field(d, 1103)->setText("0891234567"); // Meier's
    d.Command(40220);                      // next: from the last to the first
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    // The quotation marks are part of the message text itself.
    EXPECT_EQ(boxes_.Boxes()[0].text,
              "\"Rufnummer bereits im Telefonbuch vorhanden!\nEintrag gel\xF6scht.\"");
    EXPECT_EQ(boxes_.Boxes()[0].title, "Info");
    // The new entry is the one that goes, and Meier, who had the number first, stays.
    EXPECT_EQ(Tabs(d), (QStringList{"Schulz", "Meier", "Albrecht"}));
    EXPECT_EQ(d.Tabs()->currentIndex(), 0);
    PositionsMatch(d);
}

TEST_F(TelbDlgTest, T9WithWildcardIsRefused) {
    Three();
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.Command(40221); // last: Albrecht with "**"
    // Albrecht's number "0401111**" contains the wildcard. Ticking the box raises no question yet;
    // leaving the entry does.
    d.Form()->T9()->setChecked(true);
    d.Command(40218);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Eintr\xE4ge mit Durchwahlfilter k\xF6nnen\nnicht als T9-Eintrag "
                                      "ausgew\xE4hlt werden\nAuswahl gel\xF6scht");
    EXPECT_EQ(d.Tabs()->count(), 3);
    // Only the T9 mark is taken back: the entry keeps its place and is still valid.
    EXPECT_FALSE(ProgramBook().Letzter()->Satz().T9());
    EXPECT_EQ(ProgramBook().Letzter()->Gueltig, 1u);
}

TEST_F(TelbDlgTest, DeletingTheLastEntryLeavesThePlaceholder) {
    Book({test::TelbSatz("Meier", "Hans", "0891234567"), test::TelbSatz("Huber", "", "0892")});
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.Command(40221);
    // The deleted tab was the last one, so the view moves to the entry before it.
    d.Command(40225);
    EXPECT_EQ(Tabs(d), QStringList{"Meier"});
    EXPECT_EQ(d.Tabs()->currentIndex(), 0);
    d.Command(40225);
    EXPECT_EQ(Tabs(d), QStringList{"[Name]"});
    EXPECT_EQ(Field(d, 1108)->text(), "[Name]");
    // The placeholder is a real entry of the book and not just a text in the view, so the count is
    // 1 and the positions still match.
    EXPECT_EQ(d.findChild<QLabel*>("Anzahl")->text(), ToQString("1 Eintr\xE4ge"));
    PositionsMatch(d);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TelbDlgTest, LookingAtAnEntryNeverChangesIt) {
    // As another program may have written it: a lone line feed in the
    // comment, a tab in the name, a number the rules would refuse.
    TelbDatensatz alt = test::TelbSatz("Alt\tFirma", "", "089-12", "", 0x8000 | 150);
    // SetField writes straight into the record, past the form and its rules, so the lone line feed
    // arrives in the book as it is.
    SetField(alt.Kommentar, "Zeile 1\nZeile 2");
    alt.Reserve = {7, 7, 7, 7};
    Book({test::TelbSatz("Meier", "Hans", "0891234567"), alt});
    const TelbStand vorher = TakeTelbStand(ProgramBook());
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    // Paging three times through two entries goes 0, 1, 0, 1. Each entry is thus shown and left at
    // least once, and leaving is the moment at which fields are committed.
    d.Command(40220);
    d.Command(40220);
    d.Command(40220);
    EXPECT_EQ(d.Tabs()->count(), 2);
    // The malformed number "089-12" does not get the entry removed either, because nothing in it
    // was edited.
    EXPECT_EQ(TakeTelbStand(ProgramBook()), vorher);
    // Typing in the comment takes it with Windows line breaks.
    d.Command(40221);
    d.Form()->Kommentar()->setPlainText("neu\nzwei");
    // Once an entry is edited its number is checked, so "089-12" has to give way to a valid number
    // or the entry would not be kept.
    Field(d, 1103)->setText("08912");
    d.Command(40218);
    EXPECT_EQ(FieldText(ProgramBook().Letzter()->Satz().Kommentar), "neu\r\nzwei");
    // The name and the Kwz were not edited and keep their stored values, even the tab character
    // that a one-line field cannot be trusted to give back.
    EXPECT_EQ(FieldText(ProgramBook().Letzter()->Satz().Name), "Alt\tFirma");
    EXPECT_EQ(ProgramBook().Letzter()->Satz().Kwz(), 150);
}

TEST_F(TelbDlgTest, PagingWrapsAround) {
    Three();
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    // Command 40219 goes back and 40220 goes on, both in a ring: from 0 back to 2 of three, then
    // on to 0 again.
    d.Command(40219);
    EXPECT_EQ(d.Tabs()->currentIndex(), 2);
    d.Command(40220);
    EXPECT_EQ(d.Tabs()->currentIndex(), 0);
    d.Command(40220);
    EXPECT_EQ(d.Tabs()->currentIndex(), 1);
    EXPECT_EQ(Field(d, 1108)->text(), "Meier");
    d.Command(40221);
    d.Command(40218);
    EXPECT_EQ(Field(d, 1108)->text(), "Schulz");
}

TEST_F(TelbDlgTest, RenamingChangesTheTabAndMovesTheTreeItemToTheEnd) {
    Three();
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    Field(d, 1108)->setText("Aaron"); // Schulz
    d.Command(40220);
    EXPECT_EQ(Tabs(d), (QStringList{"Aaron", "Meier", "Albrecht"}));
    // The item is not sorted in again: by name "Aaron" would come first, yet it stands last.
    EXPECT_EQ(Baum(d), (QStringList{"Albrecht, 0401111**", "Meier, 0891234567", "Aaron, 0301234567"}));
    EXPECT_EQ(d.Tabs()->tabToolTip(0), "Aaron,Eva");
    // A long name: 13 characters on the tab.
    d.Command(40218);
    Field(d, 1108)->setText("Mustermann-Schmidt");
    d.Command(40220);
    EXPECT_EQ(d.Tabs()->tabText(0), "Mustermann-Sc");
}

TEST_F(TelbDlgTest, SearchFindsByNameAndByNumber) {
    Three();
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    bool gesucht = false;
    QTimer::singleShot(0, [&] {
        auto* s = qobject_cast<TelbSearchDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(s);
        EXPECT_EQ(s->windowTitle(), "Suchdialog");
        EXPECT_EQ(s->Suchfeld()->maxLength(), 24);
        // A small "m" finds "Meier", so case is ignored. The key clicks go through the widget as
        // typing would.
        QTest::keyClicks(s->Suchfeld(), "m");
        ASSERT_EQ(s->Liste()->rowCount(), 1);
        EXPECT_EQ(s->Liste()->item(0, 0)->text(), "Meier");
        EXPECT_EQ(s->Liste()->item(0, 1)->text(), "0891234567");
        // The same field also searches the numbers from their beginning: all three begin with "0",
        // and only Albrecht's begins with "04".
        s->Suchfeld()->setText("0");
        EXPECT_EQ(s->Liste()->rowCount(), 3);
        s->Suchfeld()->setText("04");
        ASSERT_EQ(s->Liste()->rowCount(), 1);
        s->Suchfeld()->setText("");
        EXPECT_EQ(s->Liste()->rowCount(), 1); // an empty field keeps the results
        s->Liste()->selectRow(0);
        Shoot(*s, "TelbSearchDlg");
        gesucht = true;
        s->Beenden();
    });
    d.Command(40235);
    EXPECT_TRUE(gesucht);
    // The selected row was Albrecht, so closing the search moves the notebook to tab 2.
    EXPECT_EQ(d.Tabs()->currentIndex(), 2);
    EXPECT_EQ(Field(d, 1108)->text(), "Albrecht");

    // A search text beginning with "-" lists nothing; a double-click without
    // a selection keeps the dialog open with a box; the close box gives -1.
    TelbSearchDlg s(ProgramBook(), &d);
    s.Suchfeld()->setText("-m");
    EXPECT_EQ(s.Liste()->rowCount(), 0);
    s.DoubleClicked();
    EXPECT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].title, "Info");
    // The dialog is given as the timer's context, so the call is dropped if the dialog is
    // destroyed before the timer fires.
    QTimer::singleShot(0, &s, [&] { s.close(); });
    EXPECT_EQ(s.exec(), -1);
}

TEST_F(TelbDlgTest, SearchAfterADeletionSelectsThatEntry) {
    Three();
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.Command(40225); // Schulz goes; positions move up
    QTimer::singleShot(0, [&] {
        auto* s = qobject_cast<TelbSearchDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(s);
        s->Suchfeld()->setText("alb");
        s->Liste()->selectRow(0);
        s->Beenden();
    });
    d.Command(40235);
    EXPECT_EQ(Field(d, 1108)->text(), "Albrecht");
    // Albrecht stood at position 2 before the deletion and stands at 1 now. A search that used the
    // old position would miss the tab.
    EXPECT_EQ(d.Tabs()->currentIndex(), 1);
}

TEST_F(TelbDlgTest, SaveAndOpenThroughTheirDialogs) {
    Three();
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    // The town is at first only in the form; the last check of this test reads it back from the
    // saved file.
    Field(d, 1107)->setText("Berlin");
    files_.Choose(dir_.File("kunden.TLB"));
    d.Command(40223); // commit, then save
    // The file has 13 bytes in front and 512 bytes for each record: 13 + 3 * 512 = 1549.
    EXPECT_EQ(test::ReadFile(dir_.File("kunden.TLB")).size(), 13u + 3 * 512);
    // The Kal98 export asks for a name of its own.
    files_.Choose(dir_.File("kal98.txt"));
    d.Command(40255);
    EXPECT_EQ(files_.Requests().back().fileName, "");
    EXPECT_EQ(files_.Requests().back().title, "Telefonbuch sichern/sichern als...");
    EXPECT_EQ(test::ReadFile(dir_.File("kal98.txt")),
              "[Telefonbuch]\nSchulz,Eva;;;0301234567;0;\n"
              "Meier,Hans;;;0891234567;0;\nAlbrecht,Karl;;;0401111**;0;\n"
              "[Ende Telefonbuch]\n");

    // "Öffnen": the save question (No), then the chosen file replaces the
    // phone book and the view fills anew.
    test::WriteFile(dir_.File("andere.TLB"), test::TlbDatei({[] {
                        test::TelbRaw r;
                        r.name = "Zander";
                        r.phone = "0711";
                        return r;
                    }()}));
    // Answers are queued before the command runs: No for the question about saving, then the file
    // to open.
    boxes_.Answer(IDNO);
    files_.Choose(dir_.File("andere.TLB"));
    d.Command(40222);
    EXPECT_EQ(Tabs(d), QStringList{"Zander"});
    EXPECT_EQ(Baum(d), QStringList{"Zander, 0711"});
    EXPECT_EQ(d.findChild<QLabel*>("TelbookText")->text(), ToQString(dir_.File("andere.TLB")));
    // One box in all means that the two saves above asked nothing.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    // The literal is split because the "c" after \xF6 would be read as a hex digit. "Möchten Sie"
    // is 11 bytes long, as "ö" takes one byte here.
    EXPECT_EQ(boxes_.Boxes()[0].text.substr(0, 11), "M\xF6"
                                                    "chten Sie");

    // Reading the saved file shows the committed town.
    files_.Cancel(); // no save
    boxes_.Answer(IDNO);
    files_.Choose(dir_.File("kunden.TLB"));
    boxes_.Answer(IDNO);
    d.Command(40222);
    EXPECT_EQ(Tabs(d), QStringList{"Zander"}); // the cancelled dialog changed nothing
    d.Command(40222);
    EXPECT_EQ(Tabs(d), (QStringList{"Schulz", "Meier", "Albrecht"}));
    EXPECT_EQ(Field(d, 1107)->text(), "Berlin");
}

TEST_F(TelbDlgTest, CommandsOfLaterSubsystemsGoThroughTheRegistry) {
    Three();
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    // Unregistered: nothing at all.
    for (int command : {40250, 40251, 40257, 40258, 40266, 40267, 40268})
        d.Command(command);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(d.Tabs()->count(), 3);

    std::vector<int> gerufen;
    // Each handler keeps its own copy of the command number but shares gerufen by reference, so
    // the vector shows the calls in their order.
    for (int command : {40266, 40267, 40258})
        test::RegistryOfTheTest().telbCommands[command] = [&gerufen, command](QWidget*) {
            gerufen.push_back(command);
            if (command == 40267) { // the read puts an entry in front without number
                Telefonbuch& b = ProgramBook();
                TelbEintrag* e = b.EintragAnhaengen();
                SetField(e->SatzAendern().Name, "T9 Neu");
                SetField(e->SatzAendern().Telefonnummer, "0221");
                e->Gueltig = 1;
                // Erster() is Schulz here, whose number is emptied, while the appended entry is
                // complete. This is the state that the view has to tidy up after the read.
                SetField(b.Erster()->SatzAendern().Telefonnummer, "");
            }
            return 0;
        };
    d.Command(40266); // no entry with T9: 40269, nothing called
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Kein T9-Eintrag\nim Telefonbuch vorhanden");
    d.Form()->T9()->setChecked(true); // Schulz: committed before the check
    // With a T9 entry in the book the command asks first. No leaves gerufen empty, and only Yes
    // gets through to the handler.
    boxes_.Answer(IDNO);
    d.Command(40266);
    EXPECT_TRUE(gerufen.empty());
    boxes_.Answer(IDYES);
    d.Command(40266);
    EXPECT_EQ(gerufen, std::vector<int>{40266});
    boxes_.Answer(IDYES);
    d.Command(40267);
    EXPECT_EQ(gerufen, (std::vector<int>{40266, 40267}));
    // The head entry lost its number: dropped, the view filled anew.
    EXPECT_EQ(Tabs(d), (QStringList{"Meier", "Albrecht", "T9 Neu"}));
    PositionsMatch(d);
    d.Command(40258); // no question of its own
    EXPECT_EQ(gerufen.back(), 40258);
}

TEST_F(TelbDlgTest, BeendenAsksToSaveTheListViewCommandCloses) {
    Three();
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    boxes_.Answer(IDNO);
    d.Command(40227);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text.substr(0, 8), "M\xF6"
                                                   "chten ");
    EXPECT_NE(boxes_.Boxes()[0].text.find("kunden.TLB"), std::string::npos);
    // Answering No goes on with closing, without a save.
    EXPECT_EQ(d.result(), 0);
    TelbDlg l(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    // Command 40253 closes this view and sets OtherViewWanted for the caller. The box count is
    // still the one from the first dialog.
    l.Command(40253);
    EXPECT_TRUE(l.OtherViewWanted());
    EXPECT_EQ(boxes_.Boxes().size(), 1u); // no question
}

TEST_F(TelbDlgTest, SaveDialogHasItsTwoCheckBoxes) {
    FileDialogRequest anfrage;
    anfrage.title = "Telefonbuch sichern/sichern als...";
    anfrage.filters = filters::PhoneBook();
    anfrage.defaultExtension = "TLB";
    anfrage.initialDirectory = dir_.Path() + "/";
    anfrage.fileName = dir_.File("kunden.TLB");
    // The dialog is filled from the request and never executed, because Choice() can be read from
    // the controls at once.
    TelbSichernDlg dlg(anfrage, nullptr);
    EXPECT_EQ(dlg.windowTitle(), "Telefonbuch sichern/sichern als...");
    EXPECT_TRUE(dlg.Telefonbuch()->isChecked());
    EXPECT_FALSE(dlg.Ascii()->isChecked());
    dlg.Ascii()->setChecked(true);
    dlg.resize(640, 420);
    Shoot(dlg, "TelbSichernDlg");
    const TelbSichernChoice w = dlg.Choice();
    EXPECT_EQ(w.pfad, dir_.File("kunden.TLB"));
    EXPECT_TRUE(w.telefonbuch);
    EXPECT_TRUE(w.ascii);
}

TEST_F(TelbDlgTest, AThousandEntries) {
    std::vector<TelbDatensatz> records;
    // Each number is different, from 0891100000 to 0891100999, so none of the entries counts as a
    // duplicate.
    for (int i = 0; i < 1000; ++i)
        records.push_back(
            test::TelbSatz("Name" + std::to_string(1000 + i), "V", "0891" + std::to_string(100000 + i)));
    Book(records);
    TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    d.resize(760, 480);
    d.show();
    EXPECT_EQ(d.Tabs()->count(), 1000);
    EXPECT_EQ(d.Baum()->topLevelItemCount(), 1000);
    EXPECT_TRUE(d.Tabs()->usesScrollButtons());
    d.Command(40221);
    // The last record has i = 999, hence the name "Name" + 1999.
    EXPECT_EQ(Field(d, 1108)->text(), "Name1999");
    PositionsMatch(d);
    Shoot(d, "TelbDlg-1000");
}

} // namespace
} // namespace kalvoran
