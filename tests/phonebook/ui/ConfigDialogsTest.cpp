/*
 * Opens the real dialogs offscreen or on screen, types and clicks through their widgets by object
 * name, and compares the outcome with the global settings, the settings file and the phone book.
 * Commands and RunDialog block while their dialog is open, so a test first arms a polling timer
 * through WhenShown or EndWhenDone and then starts the blocking call; the timer does the user's
 * part from inside the dialog's event loop. Settings(), ProgramSlot() and the connection of the
 * test are shared by the tests, which is why SettingsGuard stands first where they are changed.
 * Tests that talk to a simulator write the port fields first, then call UpdateLinkChecksumBase and
 * UpdateDdeMode.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "app/ui/ConfigurationRegistry.h"
#include "base/ui/QtText.h"
#include "pbx/ops/ConnectionEngine.h"
#include "pbx/ops/ui/PbxRegistry.h"
#include "pbx/ops/ui/V24AbortDlg.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/SpeedDialResultDlg.h"
#include "phonebook/ui/T9Registry.h"
#include "phonebook/ui/TelbDlg.h"
#include "program/Program.h"
#include "settings/GrundeinstFields.h"
#include "settings/SettingsFile.h"
#include "settings/ui/GrundeinstDlg.h"
#include "settings/ui/VerzeichnisWaehlen.h"
#include "shell/ui/Registry.h"
#include "support/FreshProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/SimProcess.h"
#include "support/TelbFixtures.h"
#include "support/TempDir.h"
#include "support/ui/TestScope.h"
#include "support/ui/WindowSideOfTheTest.h"

// The settings dialog, the speed-dial result and the handset transfer as the
// user meets them, against the simulated exchange and telephone on a pty.
namespace kalvoran {
namespace {

// Keeps the program's settings as they were around a test.
struct SettingsGuard {
    // The copy is taken on construction, so the guard has to be declared before the first change
    // to Settings(). As the first local it is also destroyed last, after the dialogs, the
    // simulators and the temporary directory.
    Grundeinst saved = Settings();
    ~SettingsGuard() {
        // The engine outlives the test. Without this, a link opened to this test's simulator would
        // still be there for the next one.
        test::ConnectionOfTheTest().Engine().CloseLink();
        Settings() = saved;
        // Putting the struct back is not enough: these two calls take their input from it, so they
        // run again after the assignment.
        UpdateLinkChecksumBase(Settings());
        UpdateDdeMode(Settings());
    }
};

// Saves a picture of the widget when KALVORAN_SHOTS names a directory.
void Shot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("KALVORAN_SHOTS");
    // An unset variable also gives an empty array, so an ordinary run renders nothing.
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Calls f with the first top-level widget of type W once one is shown;
// gives up after the bound (the test then fails on what did not happen).
template <class W> void WhenShown(std::function<void(W*)> f, int boundMs = 20000) {
    // Returns at once, so it has to be called before the code that opens the window. The timer
    // belongs to the test scope object and cannot outlive it, even if the window never appears.
    auto* timer = new QTimer(test::TestScope());
    // Shared because the count has to live on after this function has returned and be changed from
    // a lambda whose own captures are const.
    auto started = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, f, started, boundMs] {
        *started += 50;
        // The list also holds widgets that exist but are hidden, hence the visibility check
        // besides the cast.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<W*>(w); d && d->isVisible()) {
                // Stopped before f runs: f may click a button that enters another event loop,
                // where a running timer would find the same window and call f again. Deleting has
                // to be deferred because this code runs inside the timer's own signal.
                timer->stop();
                timer->deleteLater();
                f(d);
                return;
            }
        }
        // Counts ticks, not clock time: with the default bound the watch ends on tick 401, when
        // the sum reaches 20050. Ticks held up by a busy event loop make the real wait longer.
        if (*started > boundMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(50);
}

// Type and object name must both match. A missing widget is reported with its name through EXPECT,
// since ASSERT cannot be used in a function that returns a value.
template <class T> T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

TEST(GrundeinstDlg, ShowsTheSettingsAndBeendenTakesThemOver) {
    SettingsGuard guard;
    test::TempDir dir;
    Settings().IniPath = dir.File("K.ini");
    Settings().EigeneOkz = "0711";
    Settings().AsciiTrenner = ';';
    Settings().PTTFaktor = 121;
    // The last argument supplies the list of serial devices, so the test does not depend on the
    // ports of the machine it runs on.
    GrundeinstDlg dlg(Settings(), {}, [] { return std::vector<std::string>{"/dev/ttyUSB0"}; });
    dlg.show();
    EXPECT_EQ(Child<QLineEdit>(&dlg, "id3146")->text(), "0711");
    EXPECT_EQ(Child<QComboBox>(&dlg, "id3054")->count(), 4);
    EXPECT_EQ(Child<QComboBox>(&dlg, "id3054")->itemText(0), "COM1  (/dev/ttyS0)");
    EXPECT_EQ(Child<QComboBox>(&dlg, "id1112")->currentText(), ";");
    EXPECT_EQ(Child<QComboBox>(&dlg, "id1139")->itemText(2), "9600");
    // Letters never reach the price field.
    QLineEdit* ptt = Child<QLineEdit>(&dlg, "id3150");
    ptt->clear();
    // Sent key by key, because setText would go past the checks that apply to typing. Of "3a0b0"
    // the digits 3, 0 and 0 remain.
    QTest::keyClicks(ptt, "3a0b0");
    EXPECT_EQ(ptt->text(), "300");
    // Nor the codes, which the vCard export writes into tel: URIs.
    for (const char* id : {"id3146", "id3147"}) {
        QLineEdit* code = Child<QLineEdit>(&dlg, id);
        code->clear();
        QTest::keyClicks(code, "b4+9");
        EXPECT_EQ(code->text(), "49") << id;
    }
    // Entered without leading zeros on purpose: after "Beenden" the settings hold "089" for 89 and
    // "0049" for 49.
    Child<QLineEdit>(&dlg, "id3146")->setText("89");
    Child<QLineEdit>(&dlg, "id3147")->setText("49");
    // The port is chosen before the device is typed, because the device text goes to the port
    // currently selected. The entry at index 1 then shows the new device in its label.
    Child<QComboBox>(&dlg, "id3054")->setCurrentIndex(1);
    Child<QComboBox>(&dlg, "geraet")->setEditText("/dev/ttyUSB0");
    EXPECT_EQ(Child<QComboBox>(&dlg, "id3054")->itemText(1), "COM2  (/dev/ttyUSB0)");
    Child<QRadioButton>(&dlg, "id1204")->setChecked(true);
    Shot(&dlg, "GrundeinstDlg");
    Child<QPushButton>(&dlg, "id40227")->click();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(Settings().EigeneOkz, "089");
    EXPECT_EQ(Settings().EigeneLkz, "0049");
    EXPECT_EQ(Settings().PTTFaktor, 300);
    // The port is counted from 0 in ComPort but from 1 in the name and in ComDevice, so index 1,
    // "COM2" and the argument 2 all mean the same port.
    EXPECT_EQ(Settings().ComPort, 1);
    EXPECT_EQ(Settings().ComName, "COM2");
    // 51 is the character code of '3'; the field holds the digit as a character, as the
    // assignments of '3' in other tests show.
    EXPECT_EQ(Settings().AnlSwVersion, 51);
    EXPECT_EQ(ComDevice(Settings().IniPath, 2), "/dev/ttyUSB0");
}

// "Beenden" writes the settings file at once, so that a command-line run in
// the meantime reads what was set; the close box writes nothing. A file that
// cannot be written is named.
TEST(GrundeinstDlg, BeendenWritesTheSettingsFileAtOnce) {
    SettingsGuard guard;
    test::TempDir dir;
    test::ScriptedMessageBoxes boxen;
    Settings().IniPath = dir.File("K.ini");
    Settings().PTTFaktor = 121;
    // Puts 121 into the file first, so that reading 121 after the close box proves the file was
    // left alone and not merely absent.
    ASSERT_TRUE(SaveGrundeinst(Settings()));
    const auto eingeben = [](GrundeinstDlg& dlg) {
        Child<QLineEdit>(&dlg, "id3150")->setText("300");
        Child<QLineEdit>(&dlg, "id3146")->setText("30");
    };
    {
        GrundeinstDlg dlg(Settings(), {}, [] { return std::vector<std::string>{}; });
        dlg.show();
        eingeben(dlg);
        // The dialog is left by reject with changed fields still in it, the same way as through
        // the close box.
        dlg.reject();
    }
    EXPECT_EQ(LoadGrundeinst(dir.File("K.ini")).PTTFaktor, 121u);
    {
        GrundeinstDlg dlg(Settings(), {}, [] { return std::vector<std::string>{}; });
        dlg.show();
        eingeben(dlg);
        Child<QPushButton>(&dlg, "id40227")->click();
    }
    // Read back from the file rather than from Settings(), which would hold the new values even if
    // nothing had been written.
    const Grundeinst gelesen = LoadGrundeinst(dir.File("K.ini"));
    EXPECT_EQ(gelesen.PTTFaktor, 300u);
    EXPECT_EQ(gelesen.EigeneOkz, "030");
    EXPECT_TRUE(boxen.Boxes().empty());

    // The directory "fehlt" is never created, so the file cannot be opened for writing.
    Settings().IniPath = dir.File("fehlt/K.ini");
    {
        GrundeinstDlg dlg(Settings(), {}, [] { return std::vector<std::string>{}; });
        dlg.show();
        Child<QPushButton>(&dlg, "id40227")->click();
        // The failed write does not keep the dialog open: it still ends with 1, and the message
        // box is the only sign.
        EXPECT_EQ(dlg.result(), 1);
    }
    ASSERT_EQ(boxen.Boxes().size(), 1u);
    EXPECT_EQ(boxen.Boxes()[0].text, "Die Einstellungen konnten nicht in die Einstellungsdatei " +
                                         dir.File("fehlt/K.ini") + " geschrieben werden.");
    EXPECT_EQ(boxen.Boxes()[0].title, "Fehler");
}

TEST(GrundeinstDlg, TheMaskingFieldShowsAndStoresTheDigits) {
    SettingsGuard guard;
    test::TempDir dir;
    Settings().IniPath = dir.File("K.ini");
    Settings().ShortenRufnummer = 9; // as a hand-edited file may hold it
    GrundeinstDlg dlg(Settings(), {}, [] { return std::vector<std::string>{}; });
    dlg.show();
    QSpinBox* field = Child<QSpinBox>(&dlg, "id1180");
    // The stored 9 lies above the field's upper limit, so the field shows 6 instead.
    EXPECT_EQ(field->value(), 6) << "clamped";
    field->setValue(0);
    // Zero is displayed as a word, so the text is compared here and not the value.
    EXPECT_EQ(field->text(), "aus");
    field->setValue(3);
    Shot(&dlg, "GrundeinstDlg-Kuerzen");
    Child<QPushButton>(&dlg, "id40227")->click();
    EXPECT_EQ(Settings().ShortenRufnummer, 3u);
}

TEST(GrundeinstDlg, AbgleichenUsesThePortOfTheDialogAndStaysAfterTheCloseBox) {
    SettingsGuard guard;
    test::TempDir dir;
    test::WriteFile(dir.File("s.txt"), "country 43\narea 1\nunit-price 140\n");
    test::SimProcess sim({"--scenario", dir.File("s.txt")});
    ASSERT_FALSE(sim.Path().empty());
    Settings().IniPath = dir.File("K.ini");
    Settings().ComPort = 0;
    Settings().DdeOn = 0;
    Settings().AnlSwVersion = '3';
    // Both calls follow the assignments above, as they work from the values just set.
    UpdateLinkChecksumBase(Settings());
    UpdateDdeMode(Settings());
    Registry e;
    RegisterConfiguration(e, test::ConnectionOfTheTest(), test::ProgramOfTheTest().intTln);
    // Armed before RunDialog, which returns only after this function has closed the dialog. The
    // reference to sim stays valid for that reason.
    WhenShown<GrundeinstDlg>([&sim](GrundeinstDlg* dlg) {
        Child<QComboBox>(dlg, "id3054")->setCurrentIndex(1);
        Child<QComboBox>(dlg, "geraet")->setEditText(QString::fromStdString(sim.Path()));
        Child<QPushButton>(dlg, "id1151")->click(); // runs the location read to its end
        EXPECT_EQ(Child<QLineEdit>(dlg, "id3147")->text(), "0043");
        // The scenario's area 1 arrives as "01" and its country 43 as "0043", in the form in which
        // the settings keep them.
        EXPECT_EQ(Child<QLineEdit>(dlg, "id3146")->text(), "01");
        EXPECT_EQ(Child<QLineEdit>(dlg, "id3150")->text(), "140");
        dlg->reject(); // the close box
    });
    // The result is 0 as for a cancelled dialog, yet the port and the values read by "Abgleichen"
    // are expected in the settings below.
    EXPECT_EQ(e.RunDialog(RegistryDialog::GrundeinstDlg, nullptr), 0);
    EXPECT_EQ(Settings().ComPort, 1);
    EXPECT_EQ(Settings().ComName, "COM2");
    EXPECT_EQ(Settings().EigeneLkz, "0043");
    EXPECT_EQ(Settings().PTTFaktor, 140);
}

TEST(VerzeichnisWaehlen, RefusesADirectoryThatDoesNotExist) {
    test::TempDir dir;
    test::ScriptedMessageBoxes boxes;
    // Starts with another directory, so that the comparison at the end shows it was replaced.
    std::string ziel = "alt/";
    WhenShown<VerzeichnisDialog>([&dir](VerzeichnisDialog* d) {
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(dir.File("gibt-es-nicht")));
        // Called directly instead of through a button. The first call must leave the dialog open
        // and raise the one box; the second, with a directory that exists, closes it.
        d->accept();
        EXPECT_TRUE(d->isVisible());
        name->setText(QString::fromStdString(dir.Path()));
        d->accept();
    });
    EXPECT_TRUE(VerzeichnisWaehlen(nullptr, ziel));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Angegebenes Direktory existiert nicht");
    // The result carries a trailing slash that the chosen path did not have.
    EXPECT_EQ(ziel, dir.Path() + "/");
}

// A full path typed while the dialog shows another folder: the dialog
// completes it in the background to the folder's bare name; the choice is
// still the folder typed.
TEST(VerzeichnisWaehlen, TakesAFullPathTheDialogCompletedToItsName) {
    test::TempDir shown;
    test::TempDir other;
    test::ScriptedMessageBoxes boxes;
    VerzeichnisDialog d(nullptr);
    d.setDirectory(QString::fromStdString(shown.Path()));
    d.show();
    auto* name = d.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    const QString typed = QString::fromStdString(other.Path());
    name->setText(typed);
    // Give the file-system model the time to list both folders.
    for (int i = 0; i < 100 && name->text() == typed; ++i)
        QTest::qWait(20);
    // The wait above ends as soon as the text changes, or after 100 rounds of 20 ms, about two
    // seconds. The choice has to be the same whether or not the completion came in time.
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted) << name->text().toStdString();
    EXPECT_EQ(d.Chosen(), typed);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(T9Registry, SpeedDialReadShowsTheTableAndTakesOverOnlyOnYes) {
    SettingsGuard guard;
    test::TempDir dir;
    test::WriteFile(dir.File("s.txt"), "speeddial 0 0891234\nspeeddial 5 0302265890\n");
    test::SimProcess sim({"--scenario", dir.File("s.txt")});
    ASSERT_FALSE(sim.Path().empty());
    // ComPort 0 stands for COM1, so this entry leads the connection to the simulator's pty.
    test::WriteFile(dir.File("K.ini"), "[Com]\r\nCOM1=" + sim.Path() + "\r\n");
    Settings().IniPath = dir.File("K.ini");
    Settings().ComPort = 0;
    Settings().DdeOn = 0;
    Settings().AnlSwVersion = '3';
    Settings().EigeneOkz = "089";
    UpdateLinkChecksumBase(Settings());
    UpdateDdeMode(Settings());
    auto buch = std::make_unique<Telefonbuch>();
    TelbEintrag* e1 = buch->EintragAnhaengen();
    SetField(e1->SatzAendern().Name, "Weiss");
    // The same number as slot 5 of the scenario but without its short code, which is what brings
    // the remark about another code into the table.
    SetField(e1->SatzAendern().Telefonnummer, "0302265890");
    e1->Gueltig = 1;
    ProgramSlot().Replace(std::move(buch));

    Registry e;
    RegisterT9(e, test::ConnectionOfTheTest(), ProgramSlot());
    test::ScriptedMessageBoxes boxes;
    // Scripts the answer to the first question only; the second click below is to be taken as Yes.
    boxes.Answer(IDNO);
    bool seen = false;
    WhenShown<SpeedDialResultDlg>([&seen](SpeedDialResultDlg* d) {
        seen = true;
        auto* t = Child<QTableWidget>(d, "tabelle");
        EXPECT_EQ(t->rowCount(), 2);
        // Rows follow the slots, so row 1 is slot 5, shown as 100 + 5 = 105.
        EXPECT_EQ(t->item(1, 1)->text(), "105");
        EXPECT_EQ(t->item(1, 3)->text(), QString("Weiss  (dort andere Kurzwahl)"));
        Shot(d, "KurzwahlErgebnisDlg");
        Child<QPushButton>(d, "uebernehmen")->click(); // answered No: nothing changes
        EXPECT_TRUE(d->isVisible());
        Child<QPushButton>(d, "uebernehmen")->click(); // Yes
    });
    EXPECT_EQ(e.telbCommands.at(40257)(nullptr), 1);
    // Without this flag the test could pass over the checks in the callback unnoticed, had the
    // dialog never appeared.
    EXPECT_TRUE(seen);
    EXPECT_EQ(ProgramBook().Erster()->Satz().Kwz(), 105);
}

// Nothing is started (no operation dialog, no connection) while a number
// would arrive cut; the box names it.
TEST(T9Registry, SpeedDialWriteRefusesNumbersTheExchangeCannotStore) {
    SettingsGuard guard;
    auto buch = std::make_unique<Telefonbuch>();
    // 100 gets a number that can be dialled; 101 gets one with a space and a letter. Only the
    // second may appear in the message, but it stops the whole transfer.
    for (const auto& [kwz, nummer] : {std::pair<std::uint16_t, const char*>{100, "0891"}, {101, "089 12x"}}) {
        TelbEintrag* e = buch->EintragAnhaengen();
        SetField(e->SatzAendern().Telefonnummer, nummer);
        e->SatzAendern().KwzSetzen(kwz);
        e->Gueltig = 1;
    }
    ProgramSlot().Replace(std::move(buch));
    Registry e;
    RegisterT9(e, test::ConnectionOfTheTest(), ProgramSlot());
    test::ScriptedMessageBoxes boxes;
    // Should the operation dialog open after all, it is closed at once (and
    // noted) instead of waiting for a button; the watch ends with the test.
    bool dialog = false;
    // WhenShown does not fit here, because no dialog is expected. This timer lives on the stack
    // and looks every 20 ms until it is stopped.
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [&dialog] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w);
                d && d->isVisible() && d->objectName() == "V24AbortDlg") {
                dialog = true;
                d->reject();
            }
    });
    wache.start(20);
    EXPECT_EQ(e.telbCommands.at(40258)(nullptr), 0);
    wache.stop();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The literal is split after \xF6 because a hex escape takes in all hex digits that follow,
    // and the "c" of "chstens" is one.
    EXPECT_EQ(boxes.Boxes()[0].text, "Nicht w\xE4hlbar (nur Ziffern, # und *, h\xF6"
                                     "chstens 24): 101: 089 12x");
    EXPECT_EQ(boxes.Boxes()[0].title, "Fehler");
    EXPECT_FALSE(dialog);
}

TEST(T9Registry, HandsetReadMergesIntoThePhoneBook) {
    SettingsGuard guard;
    test::TempDir dir;
    // The scenario file is UTF-8, while the phone book keeps one byte per character: the two bytes
    // C3 BC here come back as FC in the name below.
    test::WriteFile(dir.File("s.txt"), "handset M\xC3\xBCller,J\xC3\xB6rg = 0891234\n");
    test::SimProcess sim({"--scenario", dir.File("s.txt"), "--handset"});
    ASSERT_FALSE(sim.Path().empty());
    test::WriteFile(dir.File("K.ini"), "[Com]\r\nCOM1=" + sim.Path() + "\r\n");
    Settings().IniPath = dir.File("K.ini");
    Settings().ComPort = 0;
    ProgramSlot().Replace(std::make_unique<Telefonbuch>());
    Registry e;
    RegisterT9(e, test::ConnectionOfTheTest(), ProgramSlot());
    WhenShown<V24AbortDlg>([](V24AbortDlg* d) {
        auto* button = Child<QPushButton>(d, "id1132");
        // Owned by the dialog, so the polling ends with it. The button's text serves as the sign
        // of completion, as it changes to "Beenden" when the transfer is over.
        auto* poll = new QTimer(d);
        QObject::connect(poll, &QTimer::timeout, [d, button, poll] {
            if (button->text() != "Beenden")
                return;
            poll->stop();
            EXPECT_EQ(Child<QLabel>(d, "id3046")->text(), "Telefonbuch geladen");
            // The telephone's transfer has no progress to show: two plain lines.
            EXPECT_EQ(d->findChild<QProgressBar*>(), nullptr);
            EXPECT_TRUE(Child<QLabel>(d, "id3047")->isVisible());
            Shot(d, "T9Dlg");
            button->click();
        });
        poll->start(50);
    });
    EXPECT_EQ(e.telbCommands.at(40267)(nullptr), 1);
    const TelbEintrag* neu = ProgramBook().Erster();
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(FieldText(neu->Satz().Name), "M\xFCller");
    EXPECT_EQ(FieldText(neu->Satz().Vorname), "J\xF6rg");
    // An entry that comes from the telephone has to carry the mark for it, not only the name and
    // number.
    EXPECT_TRUE(neu->Satz().T9());
}

// Presses the dialog's button once it shows "Beenden"; keeps its lines.
template <class W> void EndWhenDone(std::string* lines, const char* shot) {
    // Serves one dialog and is then used up, so it is called anew before each operation. The
    // string behind lines must exist until that dialog has closed.
    WhenShown<W>([lines, shot](W* d) {
        auto* button = Child<QPushButton>(d, "id1132");
        auto* poll = new QTimer(d);
        QObject::connect(poll, &QTimer::timeout, [d, button, poll, lines, shot] {
            if (button->text() != "Beenden")
                return;
            // Stopped first so that the button is pressed once. The lines are copied before the
            // click, because closing the dialog may take its labels away.
            poll->stop();
            *lines = FromQString(Child<QLabel>(d, "id3046")->text()) + "|" +
                     FromQString(Child<QLabel>(d, "id3047")->text());
            Shot(d, shot);
            button->click();
        });
        poll->start(50);
    });
}

// A first start against a V3.00 exchange: the settings still say V2.00, the
// user picks V3.00 and presses "Abgleichen" at once. A read that cannot even
// open the line must not wipe the codes the user typed meanwhile.
TEST(GrundeinstDlg, AbgleichenSpeaksTheChosenGenerationAndAFailedReadKeepsTheTypedCodes) {
    SettingsGuard guard;
    test::TempDir dir;
    test::WriteFile(dir.File("s.txt"), "generation 3\ncountry 43\narea 1\nunit-price 140\n");
    test::SimProcess sim({"--scenario", dir.File("s.txt")});
    ASSERT_FALSE(sim.Path().empty());
    Settings().IniPath = dir.File("K.ini");
    Settings().ComPort = 0;
    Settings().DdeOn = 0;
    // 50 is the character code of '2', the older generation, whereas the scenario above answers as
    // generation 3.
    Settings().AnlSwVersion = 50;
    Settings().EigeneLkz.clear();
    Settings().EigeneOkz.clear();
    UpdateLinkChecksumBase(Settings());
    UpdateDdeMode(Settings());
    Registry e;
    RegisterConfiguration(e, test::ConnectionOfTheTest(), test::ProgramOfTheTest().intTln);
    // A path in the temporary directory that is never created, so opening the line fails.
    const std::string keinGeraet = dir.File("kein-geraet");
    WhenShown<GrundeinstDlg>([&](GrundeinstDlg* dlg) {
        auto* lkz = Child<QLineEdit>(dlg, "id3147");
        auto* okz = Child<QLineEdit>(dlg, "id3146");
        auto* geraet = Child<QComboBox>(dlg, "geraet");
        auto* abgleichen = Child<QPushButton>(dlg, "id1151");
        std::string lines;

        lkz->setText("49");
        okz->setText("711");
        geraet->setEditText(QString::fromStdString(keinGeraet));
        // Armed from inside another callback. Its timer fires in the event loop that the click on
        // "Abgleichen" enters, and the click returns when the transfer dialog has been ended.
        EndWhenDone<V24AbortDlg>(&lines, "GrundeinstAbgleichOhneGeraet");
        abgleichen->click();
        // The codes stay exactly as typed, without the leading zeros a successful read would
        // bring: "49" and not "0049".
        EXPECT_EQ(lkz->text(), "49") << lines;
        EXPECT_EQ(okz->text(), "711") << lines;

        // The generation is switched in the dialog only. The read has to use it although the
        // settings still hold 50 at this point.
        Child<QRadioButton>(dlg, "id1204")->setChecked(true);
        geraet->setEditText(QString::fromStdString(sim.Path()));
        EndWhenDone<V24AbortDlg>(&lines, "GrundeinstAbgleichV3");
        abgleichen->click();
        EXPECT_EQ(lkz->text(), "0043") << lines;
        EXPECT_EQ(okz->text(), "01") << lines;
        dlg->reject();
    });
    EXPECT_EQ(e.RunDialog(RegistryDialog::GrundeinstDlg, nullptr), 0);
    EXPECT_EQ(Settings().AnlSwVersion, 51);
    EXPECT_EQ(Settings().EigeneLkz, "0043");
}

// Takes the first column of the top-level items; children are not visited.
QStringList TreeTexts(const TelbDlg& d) {
    QStringList t;
    for (int i = 0; i < d.Baum()->topLevelItemCount(); ++i)
        t << d.Baum()->topLevelItem(i)->text(0);
    return t;
}

TEST(T9Registry, KurzwahlAndT9MenusOfTheNotebookViewAgainstTheSimulator) {
    SettingsGuard guard;
    test::TempDir dir;
    test::WriteFile(dir.File("s.txt"), "speeddial 7 0401234\n");
    test::WriteFile(dir.File("h.txt"), "handset Schmidt,Anna = 0305555\n");
    test::SimProcess sim({"--scenario", dir.File("s.txt")});
    test::SimProcess phone({"--scenario", dir.File("h.txt"), "--handset"});
    ASSERT_FALSE(sim.Path().empty());
    ASSERT_FALSE(phone.Path().empty());
    // Points COM1 at another pty by rewriting the file, so ComPort can stay 0 for both the
    // exchange and the telephone.
    auto com = [&dir](const std::string& device) {
        test::WriteFile(dir.File("K.ini"), "[Com]\r\nCOM1=" + device + "\r\n");
    };
    com(sim.Path());
    Settings().IniPath = dir.File("K.ini");
    Settings().ComPort = 0;
    Settings().DdeOn = 0;
    Settings().AnlSwVersion = '3';
    Settings().EigeneOkz = "089";
    UpdateLinkChecksumBase(Settings());
    UpdateDdeMode(Settings());
    auto buch = std::make_unique<Telefonbuch>();
    auto eintrag = [&buch](const char* name, const char* vorname, const char* nummer, int kwz, bool t9) {
        TelbEintrag* e = buch->EintragAnhaengen();
        SetField(e->SatzAendern().Name, name);
        SetField(e->SatzAendern().Vorname, vorname);
        SetField(e->SatzAendern().Telefonnummer, nummer);
        e->SatzAendern().KwzSetzen(static_cast<std::uint16_t>(kwz));
        e->SatzAendern().T9Setzen(t9);
        e->Gueltig = 1;
    };
    eintrag("M\xFCller", "J\xF6rg", "0891234", 105, true);
    eintrag("Weiss", "", "0302265890", 100, false);
    eintrag("Klein", "", "0899999", 99, false);
    ProgramSlot().Replace(std::move(buch));

    Registry& e = test::RegistryOfTheTest();
    // The registry is shared here, unlike the local ones in the other tests, because the notebook
    // view is built on it. The copy lets the test put the commands back at the end.
    const auto befehleVorher = e.telbCommands;
    RegisterT9(e, test::ConnectionOfTheTest(), ProgramSlot());
    test::ScriptedMessageBoxes boxes;
    {
        TelbDlg d(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
        d.resize(760, 480);
        d.show();
        // Goes through the action of the menu, found as "id" plus the number, so that the wiring
        // from menu to command is tested too. It returns when the command is done.
        auto menue = [&d](int id) {
            QAction* a = d.findChild<QAction*>(QStringLiteral("id%1").arg(id));
            ASSERT_NE(a, nullptr) << id;
            a->trigger();
        };

        // Kurzwahl -> Schreiben: the exchange gets 100 and 105; 99 is named.
        std::string lines;
        EndWhenDone<V24AbortDlg>(&lines, "KurzwahlSchreiben");
        menue(40258);
        EXPECT_NE(lines.find("Kurzwahldaten in die TK-Anage geschrieben"), std::string::npos) << lines;
        EXPECT_NE(lines.find("99"), std::string::npos) << lines;

        // Kurzwahl -> Lesen: what was written comes back in the table.
        int zeilen = -1;
        WhenShown<SpeedDialResultDlg>([&zeilen](SpeedDialResultDlg* k) {
            zeilen = Child<QTableWidget>(k, "tabelle")->rowCount();
            Shot(k, "KurzwahlLesen");
            k->reject();
        });
        menue(40257);
        // Two rows are 100 and 105. Slot 7, which the scenario began with, must no longer be there
        // after the write.
        EXPECT_EQ(zeilen, 2);

        // The telephone on the same port: T9 read (merged), then write.
        test::ConnectionOfTheTest().Engine().CloseLink();
        com(phone.Path());
        EndWhenDone<V24AbortDlg>(&lines, "T9Lesen");
        menue(40267);
        // Searching backwards from position 0 finds the text only at the very start, so this
        // checks the first line and its separator.
        EXPECT_EQ(lines.rfind("Telefonbuch geladen|", 0), 0u) << lines;
        EXPECT_TRUE(TreeTexts(d).contains("Schmidt, 0305555")) << TreeTexts(d).join(" / ").toStdString();
        EndWhenDone<V24AbortDlg>(&lines, "T9Schreiben");
        menue(40266);
        EXPECT_EQ(lines, "schreibe Daten|Eintr\xE4ge gesendet");
        ASSERT_FALSE(boxes.Boxes().empty());
        // Writing to the telephone asks for confirmation first; the last box raised has to be that
        // question.
        EXPECT_EQ(boxes.Boxes().back().text.rfind("Sind Sie sicher", 0), 0u);

        // The merged entry has to have its own tab, so the view is compared with the book and not
        // with a fixed number.
        EXPECT_EQ(d.Tabs()->count(), ProgramBook().count());
        Shot(&d, "TelbDlgNachT9Lesen");
        d.close();
    }
    e.telbCommands = befehleVorher;
}

} // namespace
} // namespace kalvoran
