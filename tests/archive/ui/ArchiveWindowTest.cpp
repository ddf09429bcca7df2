/*
 * Drives the command that opens a period from the archive, with a real archive file but no user.
 * ArchiveRecords fills the archive, AcceptDialog queues answers to the period dialog, and
 * OpenFromArchive then waits in that dialog until an answer arrives, so the answers must be queued
 * before the call. The outcome is read from the periods seen, the evaluation windows opened, the
 * message boxes and the records in GebDaten. A separate test checks the dialog's default period
 * alone.
 */
#include "archive/ui/ArchiveExtensions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QTimer>

#include <filesystem>
#include <vector>

#include "archive/Archive.h"
#include "archive/ArchiveSettings.h"
#include "archive/ui/ArchivOeffnenDlg.h"
#include "data/GebDaten.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Registry.h"
#include "support/DataFileFixtures.h"
#include "support/FakeClock.h"
#include "support/FreshProgramState.h"
#include "support/OdbcTestEnvironment.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "support/ui/WindowSideOfTheTest.h"

namespace kalvoran {
namespace {

TEST(ArchivOeffnenDlgTest, DefaultsToTheLastCalendarMonth) {
    // January goes back into the year before, 31 March must not land on a missing 31 February, and
    // 2024 has a 29 February.
    const struct {
        QDate today, von, bis;
    } faelle[] = {
        {{2027, 1, 15}, {2026, 12, 1}, {2026, 12, 31}},
        {{2026, 3, 31}, {2026, 2, 1}, {2026, 2, 28}},
        {{2024, 3, 1}, {2024, 2, 1}, {2024, 2, 29}},
    };
    for (const auto& f : faelle) {
        const auto [von, bis] = ArchivOeffnenDlg::LetzterMonat(f.today);
        EXPECT_EQ(von, f.von) << f.today.toString().toStdString();
        EXPECT_EQ(bis, f.bis) << f.today.toString().toStdString();
    }
}

// "Aus dem Archiv öffnen…" with the evaluation window and the offer to save
// replaced by recorders; the archive is a real one in WorkPath.
class ArchiveWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(test::OdbcTestEnvironment().empty()) << "libsqliteodbc fehlt";
        // Settings() outlives the single test; TearDown puts this copy back so that later tests
        // find the settings unchanged.
        gespeichert_ = Settings();
        Settings().WorkPath = dir_.Path() + "/";
        Settings().IniPath = dir_.File("k.ini");
        Registry& e = test::RegistryOfTheTest();
        e.window[RegistryWindow::Gebuehrenerfassung] = [this](QWidget*) { ++geoeffnet_; };
        e.saveBeforeReplacing = nullptr;
    }
    void TearDown() override { Settings() = gespeichert_; }
    // n records in December 2026, one a few minutes after the other.
    void ArchiveRecords(std::size_t n) {
        // The amount is 10 + i, which tells the records apart. With 2000 records the days run to 1
        // + 1999 / 70 = 29, inside December, and the last record, at 18:19 on that day, is also
        // the latest in time.
        std::vector<GebSatz> s;
        for (std::size_t i = 0; i < n; ++i)
            s.push_back(test::Charge(0x21, 26, 12, static_cast<std::uint8_t>(1 + i / 70),
                                     static_cast<std::uint8_t>(i / 3 % 24), static_cast<std::uint8_t>(i % 60),
                                     static_cast<std::uint32_t>(10 + i), 60, "0301234"));
        std::string m;
        const auto ziel = ArchiveTargetFor(ReadArchiveSettings(Settings().IniPath), Settings(), true, &m);
        ASSERT_TRUE(ziel) << m;
        auto a = Archive::Open(PlatformDbSystem(), *ziel, Archive::Mode::Write, &m);
        ASSERT_TRUE(a) << m;
        ArchiveCounts c;
        ASSERT_TRUE(a->ImportCharges(s, Station::A, "x.Gds", &c, &m)) << m;
    }
    // Accepts the period dialog each time it comes, `mal` times, then cancels.
    // The answers die with the test: one not needed must not answer the next.
    void AcceptDialog(int mal) {
        // A timer of 0 ms fires when an event loop next runs, here the dialog's own modal loop, so
        // the dialog is open by then. With context_ as receiver the timer is dropped when the
        // fixture goes.
        QTimer::singleShot(0, &context_, [this, mal] {
            auto* dlg = qobject_cast<ArchivOeffnenDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            seen_.push_back({dlg->Von(), dlg->Bis()});
            if (const QString d = qEnvironmentVariable("KALVORAN_SCREENSHOT_DIR"); !d.isEmpty())
                dlg->grab().save(d + QStringLiteral("/ArchivOeffnenDlg.png"));
            if (mal > 0) {
                // The follow-up is queued before accept ends this dialog. AcceptDialog(1) thus
                // accepts the first dialog and cancels a second, if one comes.
                AcceptDialog(mal - 1);
                dlg->accept();
            } else {
                dlg->reject();
            }
        });
    }

    QObject context_;
    test::TempDir dir_;
    // This date makes December 2026 the default period, the month ArchiveRecords fills.
    test::FakeClock uhr_{LocalDateTime{2027, 1, 15, 9, 0, 0, 5}};
    test::ScriptedMessageBoxes boxen_;
    Grundeinst gespeichert_;
    int geoeffnet_ = 0;
    // One entry per time the dialog was answered, the cancelled one included.
    std::vector<std::pair<QDate, QDate>> seen_;
};

TEST_F(ArchiveWindowTest, AFullContainerOfTheLastMonthOpensTheEvaluation) {
    ArchiveRecords(2000);
    AcceptDialog(1);
    OpenFromArchive(test::RegistryOfTheTest(), nullptr, test::ProgramOfTheTest().gebDaten);
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0], std::make_pair(QDate(2026, 12, 1), QDate(2026, 12, 31)));
    EXPECT_EQ(geoeffnet_, 1);
    const GebDaten& d = test::ProgramOfTheTest().gebDaten;
    // 2000 records still fit, 2001 no longer do. The last one has the amount 10 + 1999 = 2009.
    EXPECT_EQ(d.Anzahl, 2000);
    EXPECT_EQ(d.Satz[1999].Betrag, 2009u);
    EXPECT_EQ(d.VonDatum, (Datum{26, 12, 1}));
    EXPECT_TRUE(boxen_.Boxes().empty());
}

// The archived records replace downloaded ones the user chose not to save:
// they are neither unsaved nor a download that stopped early, while the
// download itself stays unsaved for the question before a delete.
TEST_F(ArchiveWindowTest, ArchivedRecordsDropTheMarksOfTheDownloadTheyReplace) {
    ArchiveRecords(3);
    GebDaten& d = test::ProgramOfTheTest().gebDaten;
    // One record with three marks set stands for the earlier download; two marks must be cleared
    // and unverified must stay.
    d.Anzahl = 1;
    d.marks.unsaved = true;
    d.marks.unverified = true;
    d.marks.cutShort = DownloadNote{1, 0, false, false, ""};
    AcceptDialog(1);
    OpenFromArchive(test::RegistryOfTheTest(), nullptr, d);
    ASSERT_EQ(d.Anzahl, 3);
    EXPECT_FALSE(d.marks.unsaved);
    EXPECT_FALSE(d.marks.cutShort);
    EXPECT_TRUE(d.marks.unverified);
}

TEST_F(ArchiveWindowTest, OneRecordMoreNamesTheCountAndOffersANarrowerPeriod) {
    ArchiveRecords(2001);
    test::ProgramOfTheTest().gebDaten.Anzahl = 1;
    // 4711 lies outside the amounts ArchiveRecords writes here, 10 to 2010, so an overwritten
    // record would show.
    test::ProgramOfTheTest().gebDaten.Satz[0].Betrag = 4711;
    boxen_.Answer(IDYES); // a narrower period, then the dialog is cancelled
    AcceptDialog(1);
    OpenFromArchive(test::RegistryOfTheTest(), nullptr, test::ProgramOfTheTest().gebDaten);
    // The first dialog was accepted; the second came after the Yes and was cancelled.
    EXPECT_EQ(seen_.size(), 2u) << "the dialog came again";
    ASSERT_EQ(boxen_.Boxes().size(), 1u);
    const std::string& text = boxen_.Boxes()[0].text;
    EXPECT_NE(text.find("2001 Geb\xFChrendatens\xE4tze"), std::string::npos) << text;
    EXPECT_NE(text.find("kalvoran-cli archive report --from 01.12.2026 --to 31.12.2026"), std::string::npos)
        << text;
    EXPECT_EQ(geoeffnet_, 0);
    EXPECT_EQ(test::ProgramOfTheTest().gebDaten.Anzahl, 1) << "the records in memory stay";
    EXPECT_EQ(test::ProgramOfTheTest().gebDaten.Satz[0].Betrag, 4711u);
}

TEST_F(ArchiveWindowTest, NoArchiveYetIsAMessageNotAnEmptyFile) {
    AcceptDialog(1);
    OpenFromArchive(test::RegistryOfTheTest(), nullptr, test::ProgramOfTheTest().gebDaten);
    ASSERT_EQ(boxen_.Boxes().size(), 1u);
    EXPECT_EQ(geoeffnet_, 0);
    // A failed look into the archive must not leave a new database behind, or the next attempt
    // could find an empty archive instead of a missing one.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("kalvoran-archiv.db")));
}

} // namespace
} // namespace kalvoran
