/*
 * Executes menu commands through PbxCommands and checks what they leave behind: records in memory,
 * saved files, message boxes and opened windows. The commands hand their operation to
 * ScriptedRunner, which opens it on the harness and calls the test's `exchange` function in place
 * of a real exchange. Settings and charge data are program-wide objects shared by commands, engine
 * and tests, so the fixture sets them up and restores or empties them afterwards. A test sets its
 * script and the message box answers before it executes the command.
 */
#include "pbx/ops/PbxCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ExchangeReplies.h"
#include "data/AnrDaten.h"
#include "data/GebDaten.h"
#include "pbx/ops/OperationRunner.h"
#include "shell/Befehle.h"
#include "shell/settings/Grundeinst.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using namespace test;

// Opens each operation dialog on the harness and lets the script play the
// exchange's part.
class ScriptedRunner final : public OperationRunner {
public:
    explicit ScriptedRunner(OpsHarness& h) : h_(h) {}
    // Plays the exchange after the dialog has opened. Left empty, nothing answers and the
    // operation is cancelled at once.
    std::function<void(OpsHarness&)> exchange;
    std::function<int()> releaseCode = [] { return 0; };
    std::vector<TkOperation> ran;

    int RunOperation(Operation& op) override {
        // The flag must already be set when the runner is called; Open sets it again itself and
        // would hide a command that forgot it.
        EXPECT_EQ(OperationStartFlag, 1u);
        ran.push_back(op.Kind());
        // Assigned in place, so the view object the harness passes to the dialog stays the same
        // and merely loses the texts of the previous operation.
        h_.view = {};
        h_.Open(op);
        if (exchange)
            exchange(h_);
        // If the script left the dialog open, pressing its button closes it or cancels the
        // operation, as a user would.
        if (!h_.dialog->Ended())
            h_.dialog->OnButton();
        return 0;
    }
    int AskReleaseCode() override { return releaseCode(); }

private:
    OpsHarness& h_;
};

class PbxCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The other members already refer to the global settings object, so its contents are saved
        // and changed here, not the object replaced.
        saved = Settings();
        // Downloads are written to the temporary directory, which starts empty and makes
        // FilesSaved a count of what the test produced.
        Settings().WorkPath = dir.Path() + "/";
        Settings().AnlSwVersion = '3';
        Settings().GebAutosave = 1;
        Settings().FwzKz.clear();
        GlobalGebDaten().Anzahl = 0;
        commands.OpenChargeEvaluation = [this] { ++evaluations; };
        commands.OpenCallList = [this] { ++callLists; };
    }
    void TearDown() override {
        Settings() = saved;
        GlobalGebDaten().Anzahl = 0;
    }
    void ServeCharges(int count) {
        // The count is captured by value because the function runs later, during Execute.
        runner.exchange = [count](OpsHarness& hh) {
            hh.Accept();
            // Letting the 3000 ms pass without an answer moves the operation on from the
            // statistics to the record requests.
            hh.timers.Advance(3000); // no statistics
            // Lines still in front of the record requests do no harm, since ServeRecords skips
            // whatever is not a "Charges(" request.
            hh.link.calls.erase(hh.link.calls.begin(), hh.link.calls.begin() + 2);
            ServeRecords(hh, true, count, 0, 8);
        };
    }
    std::size_t FilesSaved() const {
        // The default-constructed iterator is the end; subdirectories would count as one entry.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
    }

    Grundeinst saved;
    TempDir dir;
    FakeClock clock{LocalDateTime{2026, 12, 18, 16, 0, 0, 5}};
    ScriptedMessageBoxes boxes;
    OpsHarness h{Settings()};
    ScriptedRunner runner{h};
    AnrDaten anr;
    PbxCommands commands{h.engine, Settings(), GlobalGebDaten(), anr, runner};
    int evaluations = 0, callLists = 0;
};

TEST_F(PbxCommandsTest, ChargeDownloadIsSavedUnderTodaysNameAndOpensEvaluation) {
    ServeCharges(12);
    EXPECT_TRUE(commands.Execute(befehl::GebLesen));
    EXPECT_EQ(GlobalGebDaten().Anzahl, 12);
    // Day, month and two-digit year of the fake clock, 18 December 2026.
    EXPECT_TRUE(std::filesystem::exists(dir.File("181226.Gds")));
    // 382 bytes: a fixed part of 22 and 30 for each of the 12 records.
    EXPECT_EQ(ReadFile(dir.File("181226.Gds")).size(), 22u + 30u * 12u);
    EXPECT_EQ(evaluations, 1);
}

TEST_F(PbxCommandsTest, DownloadWithoutRecordsSavesNothingAndOpensNothing) {
    ServeCharges(0);
    commands.ReadCharges();
    EXPECT_EQ(FilesSaved(), 0u);
    EXPECT_EQ(evaluations, 0);

    // With automatic saving off, three records still open the evaluation but leave no file, so the
    // two effects are independent.
    Settings().GebAutosave = 0;
    ServeCharges(3);
    commands.ReadCharges();
    EXPECT_EQ(FilesSaved(), 0u);
    EXPECT_EQ(evaluations, 1);
}

TEST_F(PbxCommandsTest, DeletionsAskFirst) {
    boxes.Answer(IDNO);
    commands.Execute(befehl::GebLoeschen);
    // Answering no must stop the command before an operation reaches the runner.
    EXPECT_TRUE(runner.ran.empty());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "Sind Sie sicher, da\xDF sie die Geb\xFChrendatens\xE4tze in der TK-Anlage l\xF6schen m\xF6"
              "chten");
    EXPECT_EQ(boxes.Boxes()[0].title, "Info");
    // The mask leaves just the button set, so the check does not depend on icon flags.
    EXPECT_EQ(boxes.Boxes()[0].flags & MB_TYPEMASK, MB_YESNO);

    boxes.Answer(IDYES);
    commands.Execute(befehl::AnrLoeschen);
    EXPECT_EQ(runner.ran, std::vector<TkOperation>{TkOperation::DeleteCalls});
    // The list of boxes keeps growing, so the second question is at index 1.
    EXPECT_EQ(boxes.Boxes()[1].text,
              "Sind Sie sicher, da\xDF sie die Anrufdatens\xE4tze in der TK-Anlage l\xF6schen m\xF6"
              "chten");
}

TEST_F(PbxCommandsTest, RemoteQueryNeedsFourDigits) {
    struct Case {
        int result;
        const char* code;
        bool runs;
        bool message;
    };
    // A dialog result of 0 is a cancel and stays silent even with a full code; a result of 1 with
    // fewer than four digits brings the message, and just 1 with "1234" runs the operation.
    for (const Case c : {Case{1, "123", false, true}, Case{1, "", false, true}, Case{0, "1234", false, false},
                         Case{1, "1234", true, false}}) {
        runner.ran.clear();
        // Boxes accumulate over the cases, so a new message shows as growth against this count.
        const std::size_t before = boxes.Boxes().size();
        runner.releaseCode = [c] {
            // The code reaches the command through the settings, while the return value just tells
            // how the dialog was closed.
            Settings().FwzKz = c.code;
            return c.result;
        };
        commands.Execute(befehl::FwzKennziffer);
        EXPECT_EQ(!runner.ran.empty(), c.runs) << c.code;
        EXPECT_EQ(boxes.Boxes().size() > before, c.message) << c.code;
        if (c.message) {
            EXPECT_EQ(boxes.Boxes().back().text, "Kennziffer unvollst\xE4ndig\nFunktion abgebrochen");
        }
    }
}

TEST_F(PbxCommandsTest, CallDownloadOpensCallListOnlyWithRecords) {
    runner.exchange = [](OpsHarness& hh) {
        hh.Accept();
        hh.link.calls.erase(hh.link.calls.begin(), hh.link.calls.begin() + 1);
        ServeRecords(hh, false, 4, 0, 10);
    };
    commands.Execute(befehl::AnrLesen);
    EXPECT_EQ(anr.Anzahl, 4);
    EXPECT_EQ(callLists, 1);
    // A number that belongs to no command here must be reported as not handled.
    EXPECT_FALSE(commands.Execute(40200));
}

} // namespace
} // namespace kalvoran
