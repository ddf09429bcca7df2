/*
 * Builds the program's windows in turn, collects the Alt letters claimed twice within a window or
 * menu bar, and compares them with a fixed table of accepted clashes. Two further tests press such
 * letters in live dialogs and then type, to show that the text reaches the intended field or
 * changes nothing. The clash test just constructs its windows, while the typing tests must first
 * show and activate theirs, because the focus decides where keys go. Windows read the shared
 * settings and program data, so values a test relies on are set before its dialog is built.
 */
#include "support/ui/Mnemonics.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "base/ui/QtText.h"
#include "calllist/ui/AnrTlnDatAllBox.h"
#include "data/GebDaten.h"
#include "data/ui/SaveChargesDlg.h"
#include "evaluation/ui/ChartDialogs.h"
#include "evaluation/ui/ExpTabName.h"
#include "evaluation/ui/GebTlnDatAllBox.h"
#include "lists/IntTln.h"
#include "lists/Projekte.h"
#include "lists/ui/IntTlnDlg.h"
#include "lists/ui/ProjectDlg.h"
#include "lists/ui/SmallListDialogs.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbDlg.h"
#include "phonebook/ui/TelbForm.h"
#include "phonebook/ui/TelbListDlg.h"
#include "phonebook/ui/TelbSearchDlg.h"
#include "phonebook/ui/TelbSichernDlg.h"
#include "print/ui/PrintJob.h"
#include "program/Program.h"
#include "settings/ui/GrundeinstDlg.h"
#include "settings/ui/VerzeichnisWaehlen.h"
#include "shell/ui/InfoDlg.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ShellFixture.h"
#include "support/FreshProgramState.h"
#include "support/TelbFixtures.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

// Window (or "window menu") → letter → the texts sharing it, sorted, UTF-8.
using Clashes = std::map<std::string, std::map<char, std::set<std::string>>>;

// Merges the clashes of one window into alle under the key wo. The key is created inside the inner
// loop, so a window without clashes leaves no entry and needs none in the expected table. Because
// the texts go into a set, the same caption on two controls is kept once.
void Add(Clashes& alle, const std::string& wo, const std::map<QChar, QStringList>& c) {
    // Letters are narrowed to one char, which is exact for ASCII such as 'T'.
    for (const auto& [letter, texts] : c)
        for (const QString& t : texts)
            alle[wo][static_cast<char>(letter.unicode())].insert(t.toStdString());
}

class Mnemonics : public test::ShellFixture {
protected:
    // Waits because the window system activates a window asynchronously. The ASSERT leaves just
    // this helper: a timeout marks the test as failed, but the caller carries on.
    static void Aktiv(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Sends the key to the widget that has the focus now, as a keyboard would, or to the window
    // itself if none has. The focus is looked up on every call since the previous letter may have
    // moved it.
    static void Alt(QWidget& w, Qt::Key taste) {
        QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, taste, Qt::AltModifier);
    }
};

// The letters that two controls of one window (or two entries of one menu)
// share are only those of the windows' own texts; nothing added takes one.
TEST_F(Mnemonics, OnlyTheWindowsOwnTextsShareALetter) {
    // Pairs the key used in the clash table with a factory, so a window is built when its turn
    // comes and destroyed before the next one.
    std::vector<std::pair<std::string, std::function<std::unique_ptr<QWidget>()>>> window = {
        {"GrundeinstDlg",
         [] {
             return std::make_unique<GrundeinstDlg>(Settings(), GrundeinstDlg::Reconciliation{},
                                                    GrundeinstDlg::Devices{});
         }},
        {"IntTlnDlg",
         [] {
             return std::make_unique<IntTlnDlg>(test::RegistryOfTheTest(), test::ProgramOfTheTest().intTln);
         }},
        {"PrnTlnNameDlg", [] { return std::make_unique<PrnTlnNameDlg>(test::ProgramOfTheTest().intTln); }},
        {"ProjectDlg", [] { return std::make_unique<ProjectDlg>(test::ProgramOfTheTest().projekte); }},
        {"CityPlusDlg", [] { return std::make_unique<CityPlusDlg>(); }},
        {"ProviderDlg", [] { return std::make_unique<ProviderDlg>(); }},
        {"SearchDlg", [] { return std::make_unique<SearchDlg>(); }},
        {"TelbDlg",
         [] { return std::make_unique<TelbDlg>(test::RegistryOfTheTest(), ProgramSlot(), nullptr); }},
        {"TelbListDlg",
         [] { return std::make_unique<TelbListDlg>(test::RegistryOfTheTest(), ProgramSlot(), nullptr); }},
        {"HauptFenster", [] { return std::make_unique<MainWindow>(test::RegistryOfTheTest()); }},
        {"GebTlnDatAllBox",
         [] {
             return std::make_unique<GebTlnDatAllBox>(test::ProgramOfTheTest().gebDaten,
                                                      test::ProgramOfTheTest().auswertung, Settings(),
                                                      AuswertungSources{}, test::RegistryOfTheTest());
         }},
        {"FilterBox",
         [] { return std::make_unique<FilterBox>(test::ProgramOfTheTest().gebDaten, std::string("EUR")); }},
        {"AuswSpaltenBox",
         [] {
             // Static so that the variable outlives the lambda; a plain local would be gone while
             // the returned box is still being examined.
             static std::uint16_t flags = 0xFFFF;
             return std::make_unique<AuswSpaltenBox>(flags);
         }},
        {"ExpTabName", [] { return std::make_unique<ExpTabName>(nullptr); }},
        {"SaveChargesDlg", [] { return std::make_unique<SaveChargesDlg>(SaveChargesRequest{}); }},
        {"InfoDlg", [] { return std::make_unique<InfoDlg>(nullptr); }},
        {"TelbSpaltenBox", [] { return std::make_unique<TelbSpaltenBox>(nullptr); }},
        {"TelbSearchDlg", [] { return std::make_unique<TelbSearchDlg>(ProgramBook(), nullptr); }},
        {"TelbEditDlg",
         [] {
             // Static for the same reason as the flags above.
             static TelbEintrag e;
             return std::make_unique<TelbEditDlg>(nullptr, e);
         }},
        {"AbortDlg", [] { return std::make_unique<AbortDlg>(nullptr); }},
        {"VerzeichnisDialog", [] { return std::make_unique<VerzeichnisDialog>(nullptr); }},
        {"TelbSichernDlg", [] { return std::make_unique<TelbSichernDlg>(FileDialogRequest{}, nullptr); }},
        {"AnrTlnDatAllBox",
         [] {
             return std::make_unique<AnrTlnDatAllBox>(test::ProgramOfTheTest().anrDaten,
                                                      test::ProgramOfTheTest().auswertung, Settings(),
                                                      AuswertungSources{}, test::RegistryOfTheTest());
         }},
    };
    // Filled by all windows and compared once at the end, so a failure shows the complete picture
    // instead of stopping at the first window.
    Clashes gefunden;
    for (auto& [name, neu] : window) {
        std::unique_ptr<QWidget> w = neu();
        Add(gefunden, name, test::MnemonicClashes(w.get()));
        // The search covers the whole tree below the window. Menu bars get a key of their own, for
        // example "HauptFenster menu".
        for (const QMenuBar* b : w->findChildren<QMenuBar*>())
            Add(gefunden, name + " menu", test::MenuMnemonicClashes(b));
    }
    // Compared for equality, so a new clash fails the test and so does one that has disappeared;
    // adjust the table in both cases. The order of the texts is irrelevant, but blanks and the &
    // count.
    const Clashes expected = {
        {"GrundeinstDlg", {{'V', {"&Vernetzt", "&V24"}}}},
        {"TelbDlg", {{'T', {" &Telefonnummer", "&T9 Eintrag", "&T9"}}}},
        {"HauptFenster menu",
         {{'F', {"&FWZ-Kennziffer", "&Fernabfrage beenden"}},
          {'P', {"&Projekte", "&Provider"}},
          {'S', {"&Symbolleiste", "&Statusbar"}}}},
        {"GebTlnDatAllBox menu", {{'S', {"&Speichern", "&Summe Privatgespr\u00e4che"}}}},
        {"TelbSpaltenBox", {{'F', {"&Firma", "&Faxnummer"}}, {'K', {"&Kurzwahlnummer", "&Kommentar"}}}},
    };
    EXPECT_EQ(gefunden, expected);
}

// Alt+G is the unit price's, Alt+R the device's; Alt+V, shared by two
// check controls, only moves the focus. Typing then changes only the field
// the letter belongs to.
TEST_F(Mnemonics, SettingsDialogTypingAfterAltChangesOnlyTheIntendedField) {
    // Differs from the 200 typed below, so the price check cannot pass on the old value.
    Settings().PTTFaktor = 121;
    // An empty device list keeps the result independent of the ports on the machine; the device
    // name is typed by hand later.
    GrundeinstDlg dlg(Settings(), {}, [] { return std::vector<std::string>{}; });
    Aktiv(dlg);
    auto* ptt = dlg.findChild<QLineEdit*>("id3150");
    auto* geraet = dlg.findChild<QComboBox*>("geraet");
    auto* vernetzt = dlg.findChild<QCheckBox*>("id1205");
    auto* v24 = dlg.findChild<QRadioButton*>("id1141");
    const bool vernetztVorher = vernetzt->isChecked(), v24Vorher = v24->isChecked();
    const QString geraetVorher = geraet->currentText();
    // Starts in a third field, so Alt+G has to move the focus itself.
    dlg.findChild<QLineEdit*>("id3169")->setFocus();

    Alt(dlg, Qt::Key_G);
    // Exactly "200" is expected afterwards, so the typing must replace the old price and not be
    // added to it.
    QTest::keyClicks(dlg.focusWidget(), "200");
    EXPECT_EQ(ptt->text(), "200");
    EXPECT_EQ(geraet->currentText(), geraetVorher);

    Alt(dlg, Qt::Key_R);
    QTest::keyClicks(dlg.focusWidget(), "/dev/ttyUSB0");
    EXPECT_EQ(geraet->currentText(), "/dev/ttyUSB0");
    EXPECT_EQ(ptt->text(), "200");

    // Two controls share the letter, so three presses come back to one already visited. Qt just
    // focuses a button on an ambiguous shortcut and does not click it; digits do not toggle it
    // either.
    for (int i = 0; i < 3; ++i) {
        Alt(dlg, Qt::Key_V);
        EXPECT_TRUE(dlg.focusWidget() == vernetzt || dlg.focusWidget() == v24);
        QTest::keyClicks(dlg.focusWidget(), "12");
    }
    EXPECT_EQ(vernetzt->isChecked(), vernetztVorher);
    EXPECT_EQ(v24->isChecked(), v24Vorher);
    EXPECT_EQ(ptt->text(), "200");
    EXPECT_EQ(geraet->currentText(), "/dev/ttyUSB0");
}

// " &Telefonnummer", "&T9 Eintrag" and the menu "&T9" are all the window's
// own: Alt+T never puts the typing into the number.
TEST_F(Mnemonics, PhoneBookSharedLetterNeverTypesIntoTheNumberAtOnce) {
    auto buch = std::make_unique<Telefonbuch>();
    buch->EintragAnhaengen()->DatensatzUebernehmen(test::TelbSatz("Meier", "Hans", "0891234567"));
    // The slot takes over the book, so buch is empty from here on. This has to precede the dialog,
    // which gets the slot.
    ProgramSlot().Replace(std::move(buch));
    TelbDlg dlg(test::RegistryOfTheTest(), ProgramSlot(), nullptr);
    Aktiv(dlg);
    // Field 1103 holds the number, as the final comparison with the stored record shows.
    QLineEdit* nummer = dlg.Form()->Field(1103);
    // Without a name, findChild returns the first check box it meets; another one placed ahead of
    // it would be tested instead.
    QCheckBox* t9 = dlg.findChild<QCheckBox*>();
    ASSERT_NE(t9, nullptr);
    const bool t9Vorher = t9->isChecked();
    dlg.Form()->Field(1100)->setFocus();
    // Every receiver of the letter in turn (Qt passes an ambiguous one on).
    for (int i = 0; i < 4; ++i) {
        // Three texts claim the letter, so four presses are enough for a full round and one more.
        Alt(dlg, Qt::Key_T);
        EXPECT_NE(dlg.focusWidget(), nummer) << i;
        QTest::keyClicks(dlg.focusWidget(), "999");
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Escape); // leaves the menu bar
    }
    EXPECT_EQ(nummer->text(), "0891234567");
    EXPECT_EQ(t9->isChecked(), t9Vorher);
}

} // namespace
} // namespace kalvoran
