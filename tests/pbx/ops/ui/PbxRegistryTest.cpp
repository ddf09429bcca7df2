#include "pbx/ops/ui/PbxRegistry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "data/DownloadNote.h"
#include "data/GebDaten.h"
#include "pbx/ops/ui/V24AbortDlg.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "shell/MenuCommands.h"
#include "shell/ui/Registry.h"
#include "support/FreshProgramState.h"
#include "support/ScriptedDialogs.h"
#include "support/SimProcess.h"
#include "support/TempDir.h"
#include "support/ui/WindowSideOfTheTest.h"

// The main window's command "&Gebührendaten lesen" through the registered
// operation dialog, against the simulated exchange: the Qt event host, the
// widget and the engine together.
namespace kalvoran {
namespace {

// Each open operation dialog, as the user sees it.
template <class F> void ForEachOpDialog(F f) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<V24AbortDlg*>(w))
            f(dlg);
}

// Should the exchange not answer, the dialog is ended after `ms`; still
// active afterwards means the operation ended by itself.
struct DialogGuard {
    explicit DialogGuard(int ms) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout,
                         [] { ForEachOpDialog([](V24AbortDlg* dlg) { dlg->close(); }); });
        timer.start(ms);
    }
    bool isActive() const { return timer.isActive(); }
    QTimer timer;
};

// The settings each test leaves as it found them, even
// when it ends early.
class SettingsRestored {
public:
    SettingsRestored() : saved_(Settings()) {}
    ~SettingsRestored() {
        Settings() = saved_;
        UpdateLinkChecksumBase(Settings());
        UpdateDdeMode(Settings());
    }
    SettingsRestored(const SettingsRestored&) = delete;
    SettingsRestored& operator=(const SettingsRestored&) = delete;

private:
    Grundeinst saved_;
};

// The networked exchange pair of `scenario` on COM1 of a fresh ini in `dir`,
// as version 3 software without DDE; no charge records yet.
std::unique_ptr<test::SimProcess> Exchange(const test::TempDir& dir, const std::string& scenario,
                                           const std::string& log = {}) {
    test::WriteFile(dir.File("s.txt"), scenario);
    std::vector<std::string> args{"--scenario", dir.File("s.txt")};
    if (!log.empty())
        args.insert(args.end(), {"--log", log});
    auto sim = std::make_unique<test::SimProcess>(args);
    if (sim->Path().empty())
        return nullptr;
    test::WriteFile(dir.File("k.ini"), "[Com]\r\nCOM1=" + sim->Path() + "\r\n");
    Settings().IniPath = dir.File("k.ini");
    Settings().AnlSwVersion = '3';
    Settings().AnlVernetzt = 1;
    Settings().ComPort = 0;
    Settings().DdeOn = 0;
    UpdateLinkChecksumBase(Settings());
    UpdateDdeMode(Settings());
    test::ProgramOfTheTest().gebDaten.Anzahl = 0;
    return sim;
}

TEST(PbxRegistry, ChargeCommandDownloadsIntoTheChargeData) {
    Program& program = test::ProgramOfTheTest();
    test::TempDir dir;
    SettingsRestored restored;
    const auto sim = Exchange(dir, "seed 11\n[A]\ngenerate charges 45\n[B]\ngenerate charges 12\n");
    ASSERT_TRUE(sim);

    Registry e;
    RegisterPbx(e, test::ConnectionOfTheTest(), program.gebDaten, program.anrDaten);
    DialogGuard guard(20000);
    EXPECT_TRUE(e.RunOperation(command::GebLesen, nullptr));
    EXPECT_TRUE(guard.isActive()) << "the download did not end by itself";
    EXPECT_EQ(program.gebDaten.Anzahl, 57);
    EXPECT_FALSE(program.gebDaten.marks.cutShort) << "read to its end";
    EXPECT_EQ(Settings().OpDlg, nullptr);
    EXPECT_EQ(Settings().LinkOpen, 0u);

    Registry::Execute(e.stopLink);
}

// The user stops the download in the middle of exchange A: the records read
// so far stay, and the note says what came from which exchange.
TEST(PbxRegistry, ADownloadCutShortLeavesItsNote) {
    Program& program = test::ProgramOfTheTest();
    test::TempDir dir;
    SettingsRestored restored;
    const auto sim =
        Exchange(dir, "seed 11\n[A]\ngenerate charges 45\n[B]\ngenerate charges 12\nfault late 300\n");
    ASSERT_TRUE(sim);

    Registry e;
    RegisterPbx(e, test::ConnectionOfTheTest(), program.gebDaten, program.anrDaten);
    // "Abbrechen" once the first records are in (each reply comes late).
    QTimer abbrechen;
    QObject::connect(&abbrechen, &QTimer::timeout, [&program] {
        if (program.gebDaten.Anzahl == 0)
            return;
        ForEachOpDialog([](V24AbortDlg* dlg) {
            if (auto* b = dlg->findChild<QPushButton*>("id1132"))
                b->click();
        });
    });
    abbrechen.start(50);
    DialogGuard guard(20000);
    EXPECT_TRUE(e.RunOperation(command::GebLesen, nullptr));
    EXPECT_TRUE(guard.isActive()) << "the download did not end";
    const std::uint16_t gelesen = program.gebDaten.Anzahl;
    EXPECT_GT(gelesen, 0);
    EXPECT_LT(gelesen, 45);
    const auto& note = program.gebDaten.marks.cutShort;
    ASSERT_TRUE(note);
    EXPECT_EQ(note->fromA, gelesen);
    EXPECT_FALSE(note->reachedB);
    EXPECT_TRUE(note->networked);

    Registry::Execute(e.stopLink);
}

// "Gebührendaten sichern und löschen": the download, the automatic save read
// back, then the deletion in both exchanges, which the simulator's log shows.
TEST(PbxRegistry, SaveAndDeleteDeletesOnlyAfterTheVerifiedSave) {
    Program& program = test::ProgramOfTheTest();
    test::TempDir dir;
    SettingsRestored restored;
    const auto sim =
        Exchange(dir, "seed 11\n[A]\ngenerate charges 45\n[B]\ngenerate charges 12\n", dir.File("sim.log"));
    ASSERT_TRUE(sim);
    Settings().WorkPath = dir.File("daten/");

    Registry e;
    RegisterPbx(e, test::ConnectionOfTheTest(), program.gebDaten, program.anrDaten);
    // The deletion's dialog waits for "Beenden" as it would for the user.
    QTimer beenden;
    QObject::connect(&beenden, &QTimer::timeout, [] {
        ForEachOpDialog([](V24AbortDlg* dlg) {
            if (auto* b = dlg->findChild<QPushButton*>("id1132"); b && b->text() == "Beenden")
                b->click();
        });
    });
    beenden.start(200);
    DialogGuard guard(30000);
    ASSERT_TRUE(e.commands.count(command::GebSichernLoeschen));
    test::ScriptedMessageBoxes boxes;
    e.commands[command::GebSichernLoeschen](nullptr);
    EXPECT_TRUE(guard.isActive()) << "the operations did not end by themselves";
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_NE(boxes.Boxes().back().text.find("Gel\xF6scht in der TK-Anlage: 57 Geb\xFChrendatens\xE4tze"),
              std::string::npos)
        << boxes.Boxes().back().text;
    EXPECT_EQ(program.gebDaten.Anzahl, 57);
    const std::string datei = Settings().GebFile;
    EXPECT_EQ(test::ReadFile(datei).size(), 22u + 30u * 57u) << datei;
    const std::string log = test::ReadFile(dir.File("sim.log"));
    EXPECT_NE(log.find("bb 0b 02 2d 00"), std::string::npos) << "45 deleted on A:\n" << log;
    EXPECT_NE(log.find("bb 0b 02 0c 00"), std::string::npos) << "12 deleted on B";

    // A save that fails (the data folder is a file): nothing is deleted.
    Registry::Execute(e.stopLink);
    test::WriteFile(dir.File("s2.txt"), "[A]\ngenerate charges 5\n");
    test::SimProcess zweite({"--scenario", dir.File("s2.txt"), "--log", dir.File("sim2.log")});
    ASSERT_FALSE(zweite.Path().empty());
    test::WriteFile(dir.File("k.ini"), "[Com]\r\nCOM1=" + zweite.Path() + "\r\n");
    test::WriteFile(dir.File("keinordner"), "x");
    Settings().WorkPath = dir.File("keinordner/");
    Settings().AnlVernetzt = 0;
    program.gebDaten.Anzahl = 0;
    e.commands[command::GebSichernLoeschen](nullptr);
    EXPECT_EQ(program.gebDaten.Anzahl, 5);
    EXPECT_EQ(test::ReadFile(dir.File("sim2.log")).find("loeschen"), std::string::npos);

    // An exchange that does not answer the statistics: the window's rule is
    // the command line's, nothing is deleted and the message says why.
    Registry::Execute(e.stopLink);
    test::WriteFile(dir.File("s3.txt"), "[A]\nstatistics no\ngenerate charges 5\n");
    test::SimProcess dritte({"--scenario", dir.File("s3.txt"), "--log", dir.File("sim3.log")});
    ASSERT_FALSE(dritte.Path().empty());
    test::WriteFile(dir.File("k.ini"), "[Com]\r\nCOM1=" + dritte.Path() + "\r\n");
    Settings().WorkPath = dir.File("daten/");
    program.gebDaten.Anzahl = 0;
    e.commands[command::GebSichernLoeschen](nullptr);
    EXPECT_EQ(test::ReadFile(dir.File("sim3.log")).find("loeschen"), std::string::npos);
    EXPECT_NE(boxes.Boxes().back().text.find("beantwortet die Satzstatistik nicht"), std::string::npos)
        << boxes.Boxes().back().text;

    Registry::Execute(e.stopLink);
}

// Records read earlier and not saved are offered before the download
// replaces them; when the user cancels, nothing is read and nothing deleted.
TEST(PbxRegistry, SaveAndDeleteOffersUnsavedRecordsFirst) {
    Program& program = test::ProgramOfTheTest();
    Registry e;
    RegisterPbx(e, test::ConnectionOfTheTest(), program.gebDaten, program.anrDaten);
    // The registration looks the offer up in the registry it was given.
    Registry& shell = e;
    const auto vorher = shell.saveBeforeReplacing;
    int angeboten = 0;
    shell.saveBeforeReplacing = [&](QWidget*, bool anrufe) {
        EXPECT_FALSE(anrufe);
        ++angeboten;
        return false; // "Abbrechen"
    };
    bool dialog = false;
    QTimer schliessen;
    QObject::connect(&schliessen, &QTimer::timeout, [&] {
        ForEachOpDialog([&](V24AbortDlg* dlg) {
            dialog = true;
            dlg->close();
        });
    });
    schliessen.start(100);
    program.gebDaten.Anzahl = 3;
    e.commands[command::GebSichernLoeschen](nullptr);
    EXPECT_EQ(angeboten, 1);
    EXPECT_FALSE(dialog) << "the download started although the user cancelled";
    EXPECT_EQ(program.gebDaten.Anzahl, 3);
    shell.saveBeforeReplacing = vorher;
}

} // namespace
} // namespace kalvoran
