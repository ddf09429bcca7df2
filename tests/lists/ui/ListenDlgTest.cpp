/*
 * Drives the list dialogs for participants, projects, City-Plus numbers, providers and area codes
 * through their controls and commands, without a user. Message boxes and file dialogs are
 * scripted: a test queues the answers first and then runs the command that asks for them. The
 * participant and project lists are the program's own, so a test can compare what a dialog shows
 * with what it left in the list. File contents and the global settings are checked once a dialog
 * has saved or ended.
 */
#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "base/ui/QtText.h"
#include "lists/IntTln.h"
#include "lists/Projekte.h"
#include "lists/ui/IntTlnDlg.h"
#include "lists/ui/ListsRegistry.h"
#include "lists/ui/ProjectDlg.h"
#include "lists/ui/SmallListDialogs.h"
#include "program/Program.h"
#include "settings/SettingsFile.h"
#include "shell/ui/Registry.h"
#include "shell/ui/ShellFixture.h"
#include "support/FreshProgramState.h"
#include "support/TempDir.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

using test::Bildschirmfoto;
using test::ReadFile;
using test::WriteFile;

// The numbers also appear in object names: the button is found as "id1151" and the toolbar action
// as "id3167".
constexpr int kNeu = 3167, kOeffnen = 40222, kSichern = 40223, kLoeschen = 40225, kErster = 40218,
              kVorheriger = 40219, kNaechster = 40220, kLetzter = 40221, kBeenden = 40227, kAbgleichen = 1151;

// T must fit the class of the control, otherwise findChild finds nothing. A miss is recorded with
// its id, and the null pointer is still returned.
template <class T = QLineEdit> T* Control(QWidget* dlg, int id) {
    T* w = dlg->findChild<T*>(QStringLiteral("id%1").arg(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
}

// The text is given in Windows-1252, so an umlaut is one escaped byte, such as \xFC in
// "M\xFCller".
void Type(QWidget* dlg, int id, const char* cp1252) {
    Control(dlg, id)->setText(ToQString(cp1252));
}

// Returns the labels in tab order and in the program's own encoding, ready to compare with escaped
// literals.
std::vector<std::string> TabTexts(QTabBar* tabs) {
    std::vector<std::string> t;
    for (int i = 0; i < tabs->count(); ++i)
        t.push_back(FromQString(tabs->tabText(i)));
    return t;
}

std::string Eintraege(QWidget* dlg) {
    return FromQString(dlg->findChild<QLabel*>("Eintraege")->text());
}

class ListenDlg : public test::ShellFixture {
protected:
    void TearDown() override {
        // The operations registered by the tests capture local variables by reference, and the
        // registry outlives the test, so the entry must be gone before the next one starts.
        test::RegistryOfTheTest().operations.erase(Registry::kKonfigurationLesen);
        ShellFixture::TearDown();
    }
    // Gives the texts of all boxes since the start of the test, so comparing with a one-element
    // vector also proves that no other box came up.
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& b : boxes.Boxes())
            t.push_back(b.text);
        return t;
    }
    test::ScriptedFileDialogs files;
    IntTlnListe& intTln = test::ProgramOfTheTest().intTln;
    Projektliste& projekte = test::ProgramOfTheTest().projekte;
};

TEST_F(ListenDlg, TheMainMenuOpensEveryListDialogAndStartUpBuildsTheLists) {
    Registry e;
    RegisterLists(e, intTln, projekte);
    // The record has 92 bytes: the factor 0x64, low byte first, the number 0x21, the group 0, the
    // name, and 83 zero bytes for the rest.
    WriteFile(dir.File("A.TLN"), std::string("InterneTln V2.0\0", 16) + std::string("\x64\0\x21\0Meier", 9) +
                                     std::string(83, '\0'));
    Settings().IntTlnFile = dir.File("A.TLN");
    Settings().ProjectFile = dir.File("fehlt.PRJ");
    Registry::Execute(e.projekteErzeugen);
    Registry::Execute(e.intTlnErzeugen);
    EXPECT_EQ(intTln.TlnBezeichnung("%2X", 0x21), "Meier");
    EXPECT_EQ(projekte.ProjektName(0), "  0"); // the default project names nothing
    // A tab number left over from a longer list: with one entry loaded, opening the participants
    // dialog has to bring it back to 0, as checked after the loop.
    intTln.TabNummer = 5;
    for (const auto& [key, name] : {std::pair{RegistryDialog::IntTlnDlg, "IntTlnDlg"},
                                    std::pair{RegistryDialog::ProjectDlg, "ProjectDlg"},
                                    std::pair{RegistryDialog::CityPlusDlg, "CityPlusDlg"},
                                    std::pair{RegistryDialog::ProviderDlg, "ProviderDlg"},
                                    std::pair{RegistryDialog::SearchDlg, "SearchDlg"}}) {
        std::string geoeffnet;
        // RunDialog blocks until the dialog ends. The timer fires inside the dialog's own event
        // loop, notes which dialog is open and closes it; without it the test would wait forever.
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                geoeffnet = w->objectName().toStdString();
                static_cast<QDialog*>(w)->reject();
            }
        });
        e.RunDialog(key, nullptr);
        EXPECT_EQ(geoeffnet, name);
    }
    EXPECT_EQ(intTln.TabNummer, 0);
    Registry::Execute(e.intTlnLoeschen);
    Registry::Execute(e.projekteLoeschen);
}

// Participants

TEST_F(ListenDlg, ParticipantsNewValidationAndWrapAround) {
    IntTlnDlg dlg(test::RegistryOfTheTest(), intTln);
    // An empty list is shown as one tab with an empty entry, and that entry is counted in the
    // label too.
    EXPECT_EQ(TabTexts(dlg.Tabs()), std::vector<std::string>{"Leer"});
    EXPECT_EQ(Eintraege(&dlg), "1 Eintr\xE4ge");
    dlg.Command(kNeu); // nothing filled in: nothing to add
    EXPECT_EQ(dlg.Tabs()->count(), 1);

    Type(&dlg, 1121, "21");
    Type(&dlg, 1120, "M\xFCller");
    Control<QRadioButton>(&dlg, 1133)->setChecked(true); // group 2
    dlg.Command(kNeu);
    // "Neu" first takes the form over into the current entry and then opens an empty one behind
    // it, which becomes the current tab.
    EXPECT_EQ(TabTexts(dlg.Tabs()), (std::vector<std::string>{"M\xFCller", "Leer"}));
    EXPECT_EQ(dlg.CurrentTab(), 1);
    EXPECT_EQ(intTln.Erster()->Gruppe, 2);

    Type(&dlg, 1121, "21");
    Type(&dlg, 1120, "Schmidt");
    dlg.Command(kNaechster); // the same number: refused, the dialog stays
    EXPECT_EQ(dlg.CurrentTab(), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "Teilnehmernummer bereits vorhanden\nBitte korrigieren Sie den Eintrag"});
    // With a free number the same command goes through: the entry is stored as "Schmidt" and the
    // move wraps from tab 1 to tab 0.
    Type(&dlg, 1121, "7");
    dlg.Command(kNaechster); // from the last tab to the first
    EXPECT_EQ(dlg.CurrentTab(), 0);
    EXPECT_EQ(Control(&dlg, 1120)->text(), QString::fromUtf8("Müller"));
    dlg.Command(kVorheriger); // from the first tab to the last
    EXPECT_EQ(dlg.CurrentTab(), 1);
    EXPECT_EQ(Control(&dlg, 1121)->text(), "7");
    EXPECT_EQ(TabTexts(dlg.Tabs()), (std::vector<std::string>{"M\xFCller", "Schmidt"}));
    EXPECT_EQ(Eintraege(&dlg), "2 Eintr\xE4ge");
    Bildschirmfoto(&dlg, "IntTlnDlg");
}

TEST_F(ListenDlg, ParticipantsRejectedOnATabClickAreRemoved) {
    IntTlnDlg dlg(test::RegistryOfTheTest(), intTln);
    Type(&dlg, 1121, "21");
    Type(&dlg, 1120, "Meier");
    dlg.Command(kNeu);
    Type(&dlg, 1121, "21");
    Type(&dlg, 1120, "Zweiter");
    // The tab bar has already switched when the dialog hears of it, so the refused entry cannot
    // stay on screen for correction. It is deleted instead, and the box says so, unlike with the
    // command "Naechster", which stays on the tab.
    dlg.Tabs()->setCurrentIndex(0); // as a click does it
    EXPECT_EQ(Texts(), std::vector<std::string>{"Teilnehmernummer bereits vorhanden\nEintrag gel\xF6scht"});
    EXPECT_EQ(TabTexts(dlg.Tabs()), std::vector<std::string>{"Meier"});
    EXPECT_EQ(intTln.count(), 1);
    dlg.Command(kLoeschen); // the only entry: one empty tab stays
    EXPECT_EQ(TabTexts(dlg.Tabs()), std::vector<std::string>{"Leer"});
    EXPECT_EQ(Control(&dlg, 1120)->text(), "");
}

TEST_F(ListenDlg, ParticipantsLeftEmptyDeleteTheirFileOnlyWhenTheUserSaysSo) {
    for (int answer : {IDNO, IDYES}) {
        const std::string datei = dir.File("A.TLN");
        WriteFile(datei, std::string("InterneTln V2.0\0", 16) + std::string("\x64\0\x21\0Meier", 9) +
                             std::string(83, '\0'));
        Settings().IntTlnFile = datei;
        IntTlnErzeugen(intTln);
        IntTlnDlg dlg(test::RegistryOfTheTest(), intTln);
        dlg.Command(kLoeschen);
        // The answer is queued before the command because the question comes up while kBeenden
        // runs. With IDNO the file and its name in the settings stay, with IDYES both go; the
        // dialog ends with 1 either way.
        boxes.Answer(answer);
        dlg.Command(kBeenden);
        EXPECT_EQ(dlg.result(), 1);
        EXPECT_EQ(std::filesystem::exists(datei), answer == IDNO) << answer;
        EXPECT_EQ(Settings().IntTlnFile.empty(), answer == IDYES);
    }
}

TEST_F(ListenDlg, ParticipantsSaveAsksBeforeReplacingAndOpenReadsTheChosenFile) {
    const std::string alt = dir.File("Alt.TLN");
    WriteFile(alt, "alt");
    IntTlnDlg dlg(test::RegistryOfTheTest(), intTln);
    Type(&dlg, 1121, "21");
    Type(&dlg, 1120, "Meier");
    // Two choices are queued for one save: the first is used up by the refused replacement, the
    // second names a file that does not exist yet and needs no question.
    files.Choose(alt);
    files.Choose(dir.File("Neu.TLN"));
    boxes.Answer(IDNO); // do not replace Alt.TLN: the dialog comes again
    dlg.Command(kSichern);
    EXPECT_EQ(ReadFile(alt), "alt");
    EXPECT_EQ(Settings().IntTlnFile, dir.File("Neu.TLN"));
    // The signature of 16 bytes and one record of 92.
    EXPECT_EQ(ReadFile(dir.File("Neu.TLN")).size(), 16u + 92u);
    EXPECT_EQ(files.Requests().at(0).title, "Interne Teilnehmer sichern/sichern als...");

    files.Cancel(); // a cancelled save keeps the name
    dlg.Command(kSichern);
    EXPECT_EQ(Settings().IntTlnFile, dir.File("Neu.TLN"));

    // The letter 'd' is 0x64, so the factor field shows 100 in decimal, while the number byte 0x33
    // is shown by its hex digits as "33".
    WriteFile(alt, std::string("InterneTln V2.0\0", 16) + std::string(1, 'd') + std::string(1, 0) +
                       std::string(1, '\x33') + std::string(89, '\0'));
    boxes.Answer(IDNO);
    files.Choose(alt);
    dlg.Command(kOeffnen);
    EXPECT_EQ(files.Requests().back().title, "Interne Teilnehmerfile \xF6"
                                             "ffnen");
    EXPECT_EQ(Settings().IntTlnFile, alt);
    EXPECT_EQ(intTln.count(), 1);
    EXPECT_EQ(Control(&dlg, 1121)->text(), "33");
    EXPECT_EQ(Control(&dlg, 1126)->text(), "100");
}

TEST_F(ListenDlg, AbgleichenRunsTheRegisteredConfigurationRead) {
    {
        // Without a registered operation the button is disabled and carries a tooltip.
        IntTlnDlg ohne(test::RegistryOfTheTest(), intTln);
        EXPECT_FALSE(Control<QPushButton>(&ohne, kAbgleichen)->isEnabled());
        EXPECT_FALSE(Control<QPushButton>(&ohne, kAbgleichen)->toolTip().isEmpty());
    }
    int laeufe = 0;
    // Stands in for the exchange: it appends to the very list the dialog is showing, so the dialog
    // has to build its tabs anew once the operation returns.
    test::RegistryOfTheTest().operations[Registry::kKonfigurationLesen] = [&](QWidget*) {
        ++laeufe;
        EXPECT_EQ(intTln.count(), 0); // the empty placeholder went first
        for (std::uint8_t tln : {0x21, 0x22}) {
            IntTlnEintrag* e = intTln.TlnAnhaengen();
            e->Tln = tln;
            SetField(e->Name, tln == 0x21 ? "S0 Tln 21" : "S0 Tln 22");
            e->Gueltig = 1;
        }
    };
    IntTlnDlg dlg(test::RegistryOfTheTest(), intTln);
    ASSERT_TRUE(Control<QPushButton>(&dlg, kAbgleichen)->isEnabled());
    Control<QPushButton>(&dlg, kAbgleichen)->click();
    EXPECT_EQ(laeufe, 1);
    EXPECT_EQ(TabTexts(dlg.Tabs()), (std::vector<std::string>{"S0 Tln 21", "S0 Tln 22"}));
    EXPECT_EQ(Control(&dlg, 1121)->text(), "21");
}

// An entry left empty by "Neu" goes before "Abgleichen", so the
// participants read from the exchange survive a save and the next load.
TEST_F(ListenDlg, ParticipantsReadBehindAnEmptyEntrySurviveSaveAndReload) {
    test::RegistryOfTheTest().operations[Registry::kKonfigurationLesen] = [&](QWidget*) {
        // The empty entry is removed before the operation runs and not after it, so the new
        // entries follow directly behind Meier.
        EXPECT_EQ(intTln.count(), 1); // only Meier: the empty entry went
        for (std::uint8_t tln : {0x22, 0x23}) {
            IntTlnEintrag* e = intTln.TlnAnhaengen();
            e->Tln = tln;
            SetField(e->Name, "S0");
            e->Gueltig = 1;
        }
    };
    const std::string datei = dir.File("A.TLN");
    {
        IntTlnDlg dlg(test::RegistryOfTheTest(), intTln);
        Type(&dlg, 1121, "21");
        Type(&dlg, 1120, "Meier");
        dlg.Command(kNeu); // a new, empty entry
        dlg.Command(kAbgleichen);
        files.Choose(datei);
        dlg.Command(kSichern);
    }
    // The first dialog is gone here, and the list is built again from the saved file, so the
    // numbers below are those that reached the disk.
    Settings().IntTlnFile = datei;
    IntTlnErzeugen(intTln);
    std::vector<int> nummern;
    for (const IntTlnEintrag* e = intTln.Erster(); e; e = IntTlnListe::Naechster(e))
        nummern.push_back(e->Tln);
    EXPECT_EQ(nummern, (std::vector<int>{0x21, 0x22, 0x23}));
}

// Numbers with letter digits are shown as "%2X" and taken back as shown;
// the field accepts hex digits but never "FF".
TEST_F(ListenDlg, ParticipantNumbersWithLetterDigitsStay) {
    const std::string datei = dir.File("A.TLN");
    std::string bytes = std::string("InterneTln V2.0\0", 16);
    // The number is added as a single char between two literals; 2 + 1 + 6 + 83 bytes again make a
    // record of 92.
    for (const char tln : {'\x2A', '\xAA'})
        bytes += std::string("\x64\0", 2) + tln + std::string("\0Meier", 6) + std::string(83, '\0');
    WriteFile(datei, bytes);
    Settings().IntTlnFile = datei;
    IntTlnErzeugen(intTln);
    IntTlnDlg dlg(test::RegistryOfTheTest(), intTln);
    EXPECT_EQ(Control(&dlg, 1121)->text(), "2A");
    dlg.Command(kNaechster);
    EXPECT_EQ(Control(&dlg, 1121)->text(), "AA");
    // Each move takes the form it leaves over into its entry. After two moves both numbers have
    // gone from byte to text and back, and the wrap has returned to the first tab.
    dlg.Command(kNaechster);
    EXPECT_EQ(intTln.Erster()->Tln, 0x2A);
    EXPECT_EQ(intTln.Letzter()->Tln, 0xAA);
    EXPECT_TRUE(boxes.Boxes().empty());
    QLineEdit* nummer = Control(&dlg, 1121);
    int pos = 0;
    for (const char* text : {"2b", "C", "FF", "1G"}) {
        QString t = QString::fromLatin1(text);
        const bool ok = nummer->validator()->validate(t, pos) == QValidator::Acceptable;
        // Lower case and a single digit pass; "1G" fails for its letter, and "FF" fails although
        // both its digits are hex.
        EXPECT_EQ(ok, std::string(text) != "FF" && std::string(text) != "1G") << text;
    }
}

TEST_F(ListenDlg, PrnTlnNameDlgGivesTheChosenNumber) {
    for (std::uint8_t tln : {0x21, 0x05, 0x2A}) {
        IntTlnEintrag* e = intTln.TlnAnhaengen();
        e->Tln = tln;
        SetField(e->Name, tln == 5 ? "F\xFCnf" : "Meier");
    }
    PrnTlnNameDlg dlg(intTln);
    auto* name = dlg.findChild<QComboBox*>("Name");
    auto* nummer = dlg.findChild<QComboBox*>("Nebenstelle");
    EXPECT_EQ(nummer->currentText(), "21");
    name->setCurrentIndex(1);
    // Setting the index from code does not make a QComboBox emit activated, so the test sends the
    // signal a user's choice would send.
    emit name->activated(1);
    // Numbers are padded with a zero in this box, where the format "%2X" would put a blank.
    EXPECT_EQ(nummer->currentText(), "05");
    Bildschirmfoto(&dlg, "PrnTlnNameDlg");
    dlg.Drucken();
    // The dialog hands the number back as its result code, read as hex: "2a" below gives 0x2A,
    // which is 42.
    EXPECT_EQ(dlg.result(), 5);
    // Only the number box is changed, and no signal is sent: what it shows when Drucken runs
    // decides the result.
    nummer->setCurrentIndex(2); // "2a"
    dlg.Drucken();
    EXPECT_EQ(dlg.result(), 0x2A);
    dlg.reject();
    // 255 means that nothing was chosen. It is 0xFF, the number the participants dialog does not
    // accept, so it cannot be mistaken for one entered there.
    EXPECT_EQ(dlg.result(), 255);
}

// Projects

TEST_F(ListenDlg, ProjectsOnAnEmptyListLeaveNothingBehind) {
    ProjekteLoeschen(projekte);
    projekte.AlleEntfernen();
    // The dialog needs an entry to show and puts up "[Neu]" for the empty list; the checks after
    // closing make sure this entry is not left behind or written.
    ProjectDlg dlg(projekte);
    EXPECT_EQ(TabTexts(dlg.Tabs()), std::vector<std::string>{"[Neu]"});
    EXPECT_EQ(Control<QSpinBox>(&dlg, 1122)->value(), 0);
    EXPECT_EQ(Control<QSpinBox>(&dlg, 1122)->maximum(), 999);
    dlg.reject(); // the close box takes the form over: "[Neu]" is no name
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(projekte.count(), 0);
    ASSERT_TRUE(projekte.ProjekteSchreiben(dir.File("P.PRJ")));
    EXPECT_EQ(ReadFile(dir.File("P.PRJ")), "[Projecte.V2.01]");
}

TEST_F(ListenDlg, ProjectsTreeTabsAndTheHundredthProject) {
    ProjectDlg dlg(projekte);
    for (int i = 1; i <= 3; ++i) {
        Control<QSpinBox>(&dlg, 1122)->setValue(i * 10);
        Type(&dlg, 1123, ("Projekt " + std::to_string(i)).c_str());
        dlg.Command(kNeu);
    }
    // Three named projects and the new one.
    EXPECT_EQ(TabTexts(dlg.Tabs()),
              (std::vector<std::string>{"Projekt 1", "Projekt 2", "Projekt 3", "[Neu]"}));
    // The tree holds only the named projects, so it has three items while the tab bar has four
    // tabs.
    ASSERT_EQ(dlg.Baum()->topLevelItemCount(), 3);
    EXPECT_EQ(dlg.Baum()->topLevelItem(2)->text(0), "30, Projekt 3");
    EXPECT_EQ(dlg.Tabs()->tabToolTip(1), "20,Projekt 2");
    Control<QPlainTextEdit>(&dlg, 1129)->setPlainText("a\nb");
    // The number is not touched, so this project keeps 0 and appears in the tree as "0, Vier".
    Type(&dlg, 1123, "Vier");
    Bildschirmfoto(&dlg, "ProjectDlg");
    dlg.Command(kErster);
    // Leaving the fourth tab stored its form. The edit field separates lines with \n, while the
    // record keeps \r\n as in the file.
    EXPECT_EQ(projekte.An(3)->Satz.Kommentar, std::string("a\r\nb"));
    dlg.Command(kLoeschen); // the first goes; the tree keeps the others
    ASSERT_EQ(dlg.Baum()->topLevelItemCount(), 3);
    QTreeWidgetItem* vier = nullptr;
    // The item is looked up by its text, so the test does not depend on where the tree puts it.
    for (int i = 0; i < dlg.Baum()->topLevelItemCount(); ++i) {
        if (dlg.Baum()->topLevelItem(i)->text(0) == "0, Vier")
            vier = dlg.Baum()->topLevelItem(i);
    }
    ASSERT_NE(vier, nullptr);
    dlg.BaumWaehlen(vier);
    // "Vier" was at index 3 and moved to 2 when the first project was deleted; the tree item must
    // lead to the new place.
    EXPECT_EQ(dlg.Tabs()->currentIndex(), 2);
    EXPECT_EQ(Control(&dlg, 1123)->text(), "Vier");
    EXPECT_EQ(Eintraege(&dlg), "3 Eintr\xE4ge");

    QAction* neu = dlg.Toolbar()->findChild<QAction*>("id3167");
    // Starts at three projects. Each pass names the current one first, because "[Neu]" does not
    // count as a name, and then adds the next until the limit is reached.
    while (projekte.count() < kMaxProjekte) {
        EXPECT_TRUE(neu->isEnabled());
        Type(&dlg, 1123, "X");
        dlg.Command(kNeu);
    }
    EXPECT_FALSE(neu->isEnabled());
    // Calling the command directly gets past the disabled action, so the limit has to hold in the
    // command as well.
    dlg.Command(kNeu);
    EXPECT_EQ(projekte.count(), kMaxProjekte);
}

// Moving through the tree with the keyboard selects the tab as a click does.
TEST_F(ListenDlg, ProjectsTreeFollowsTheKeyboard) {
    ProjectDlg dlg(projekte);
    for (int i = 1; i <= 3; ++i) {
        Control<QSpinBox>(&dlg, 1122)->setValue(i);
        Type(&dlg, 1123, ("P" + std::to_string(i)).c_str());
        dlg.Command(kNeu);
    }
    dlg.show();
    QTreeWidget* baum = dlg.Baum();
    ASSERT_EQ(baum->topLevelItemCount(), 3);
    baum->setFocus();
    // The current tab is still the unnamed fourth one here, so this selection already makes the
    // dialog leave a tab and take its form over.
    baum->setCurrentItem(baum->topLevelItem(0));
    EXPECT_EQ(dlg.Tabs()->currentIndex(), 0);
    EXPECT_EQ(Control(&dlg, 1123)->text(), "P1");
    QTest::keyClick(baum, Qt::Key_Down);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), 1);
    EXPECT_EQ(Control(&dlg, 1123)->text(), "P2");
    // End goes to the last tree item, which is P3 at tab 2.
    QTest::keyClick(baum, Qt::Key_End);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), 2);
    // Leaving the tab renames its tree item: the item made anew chooses nothing.
    Type(&dlg, 1123, "Drei");
    QTest::keyClick(baum, Qt::Key_Up);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), 1);
    EXPECT_EQ(Control(&dlg, 1123)->text(), "P2");
    // The unnamed "[Neu]" went when its tab was left, as on a click.
    EXPECT_EQ(TabTexts(dlg.Tabs()), (std::vector<std::string>{"P1", "P2", "Drei"}));
    Bildschirmfoto(&dlg, "ProjectDlg-Tastatur");
}

TEST_F(ListenDlg, ProjectsBeendenReplacesWithoutAskingSaveAsksFirst) {
    const std::string datei = dir.File("P.PRJ");
    WriteFile(datei, "alt");
    {
        ProjectDlg dlg(projekte);
        Type(&dlg, 1123, "Umbau");
        files.Choose(datei);
        boxes.Answer(IDNO); // the save command asks and is told no: the dialog comes again
        // After the refusal the file dialog opens a second time; this queued cancel ends the save
        // with the old file unchanged.
        files.Cancel();
        dlg.Command(kSichern);
        EXPECT_EQ(ReadFile(datei), "alt");
        EXPECT_EQ(Texts().back(), "Soll die bereits existierende Datei <" + datei + "> ersetzt werden ?");
        // The count is taken after the refused save, so the difference of one below is the
        // question about saving alone.
        const std::size_t gefragt = boxes.Boxes().size();
        boxes.Answer(IDYES); // save the changes?
        files.Choose(datei);
        dlg.Command(kBeenden);
        EXPECT_EQ(dlg.result(), 1);
        EXPECT_EQ(boxes.Boxes().size(), gefragt + 1); // no question about replacing
    }
    EXPECT_EQ(ReadFile(datei).substr(0, 16), "[Projecte.V2.01]");
    // One record of 144 bytes behind the signature: the old three bytes are fully replaced.
    EXPECT_EQ(ReadFile(datei).size(), 16u + 144u);
    EXPECT_EQ(Settings().ProjectFile, datei);
}

// City-Plus, providers, area codes

TEST_F(ListenDlg, CityPlusDuplicatesAndTheCloseBox) {
    // The entry "alt" in the last place is not touched by the test and must come through the save
    // unchanged.
    Settings().CityPlusRnr = {"", "", "", "", "alt"};
    {
        CityPlusDlg dlg;
        Type(&dlg, 3158, "0301234");
        // The blanks are cut off before comparing, so this equals the number in field 3158. Of the
        // two equal entries the later one stays: index 1 is emptied and index 3 keeps the trimmed
        // number.
        Type(&dlg, 3160, " 0301234 ");
        Bildschirmfoto(&dlg, "CityPlusDlg");
        dlg.Beenden();
    }
    EXPECT_EQ(Texts(), std::vector<std::string>{"City-Plus-Eintrag doppelt\nEintrag gel\xF6scht"});
    EXPECT_EQ(Settings().CityPlusRnr, (std::array<std::string, 5>{"", "", "", "0301234", "alt"}));
    {
        CityPlusDlg dlg;
        EXPECT_EQ(Control(&dlg, 3160)->text(), "0301234");
        Type(&dlg, 3157, "999");
        // Closing by the close box drops what was typed, so the first place stays empty.
        dlg.reject();
    }
    EXPECT_EQ(Settings().CityPlusRnr[0], "");
}

TEST_F(ListenDlg, ProvidersTabsGapsAndCancel) {
    WriteFile(Settings().IniPath, "[Provider]\r\nA=11|a|\r\nB=22|b|\r\nC=33|c|\r\n");
    {
        ProviderDlg dlg;
        EXPECT_EQ(TabTexts(dlg.Tabs()), (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_EQ(dlg.findChild<QLabel*>("Vorwahl")->text(), "010-");
        Bildschirmfoto(&dlg, "ProviderDlg");
        dlg.Command(kNaechster);
        // Deletes B, the middle one. The form goes back to A, and "Letzter" has to find C across
        // the freed place.
        dlg.Command(kLoeschen);
        EXPECT_EQ(TabTexts(dlg.Tabs()), (std::vector<std::string>{"A", "C"}));
        EXPECT_EQ(Control(&dlg, 1159)->text(), "A");
        dlg.Command(kLetzter);
        Type(&dlg, 1159, "  Cneu");
        dlg.Command(kBeenden);
    }
    std::string ini = ReadFile(Settings().IniPath);
    EXPECT_EQ(ini.find("B=22"), std::string::npos);
    EXPECT_NE(ini.find("Cneu=33|c|"), std::string::npos);
    {
        ProviderDlg dlg;
        Type(&dlg, 1161, ""); // an emptied number frees the entry when its tab is left
        dlg.Command(kNaechster);
        EXPECT_EQ(TabTexts(dlg.Tabs()), std::vector<std::string>{"Cneu"});
        // A has been freed by now, so this renames Cneu; neither change may outlast the cancel.
        Type(&dlg, 1159, "Anders");
        dlg.reject(); // "Abbrechen": the ini file's table comes back
    }
    EXPECT_EQ(Settings().Provider[0].Name, "A");
    // Read anew from the ini file, Cneu comes directly after A: the place that B had is not kept
    // as a gap.
    EXPECT_EQ(Settings().Provider[1].Name, "Cneu");
}

TEST_F(ListenDlg, ProvidersFromAnEmptySection) {
    ProviderDlg dlg;
    EXPECT_EQ(TabTexts(dlg.Tabs()), std::vector<std::string>{"Leer"});
    // The empty entry has to be filled before another can be added, so the tab count stays at 1.
    dlg.Command(kNeu);
    EXPECT_EQ(dlg.Tabs()->count(), 1);
    Type(&dlg, 1159, "Tele2");
    Type(&dlg, 1161, "13");
    dlg.Command(kNeu);
    // A fresh entry behind a filled one is labelled "Neuer Eintrag", not "Leer" as in an empty
    // table.
    EXPECT_EQ(TabTexts(dlg.Tabs()), (std::vector<std::string>{"Tele2", "Neuer Eintrag"}));
    EXPECT_EQ(Eintraege(&dlg), "2 Eintr\xE4ge");
    dlg.Command(kNeu); // the new entry has no number yet
    EXPECT_EQ(dlg.Tabs()->count(), 2);
}

TEST_F(ListenDlg, SearchListsRowsOnDemandAndCopiesTheCode) {
    std::string verzeichnis;
    // Gives the codes 02000 to 06999; together with 089 these are the 5001 rows found for "0".
    for (int i = 0; i < 5000; ++i)
        verzeichnis += "0" + std::to_string(2000 + i) + ":Ort" + std::to_string(i) + " Land\r\n";
    verzeichnis += "089:M\xFCnchen Stadt\r\n";
    Settings().AvonFile = dir.File("AVON.DAT");
    WriteFile(Settings().AvonFile, verzeichnis);
    SearchDlg dlg;
    dlg.resize(400, 300);
    Type(&dlg, 3102, "0");
    EXPECT_EQ(dlg.Liste()->model()->rowCount(), 5001);
    // Letters search the place names instead of the codes, and without regard to case: "m\xFC"
    // finds the place with the capital M.
    Type(&dlg, 3102, "m\xFC");
    ASSERT_EQ(dlg.Liste()->model()->rowCount(), 1);
    EXPECT_EQ(dlg.Liste()->model()->index(0, 0).data().toString(), "089");
    // The place column ends at the blank, so the "Stadt" behind it is not part of it.
    EXPECT_EQ(dlg.Liste()->model()->index(0, 1).data().toString(), QString::fromUtf8("München"));
    EXPECT_EQ(dlg.Liste()->model()->headerData(1, Qt::Horizontal).toString(), "Ort/Land");
    dlg.Copy(0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "089");
    Type(&dlg, 3102, "024");
    dlg.show();
    QApplication::processEvents();
    Bildschirmfoto(&dlg, "SearchDlg");
    // The width follows the viewport, which gets its final size only when the dialog is shown and
    // the pending events have run. The code column takes a quarter of it, rounded down.
    EXPECT_EQ(dlg.Liste()->columnWidth(0), dlg.Liste()->viewport()->width() / 4);
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
} // namespace kalvoran
