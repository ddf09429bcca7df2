/*
 * Checks the period a user may enter and the saving of the charge records that fall into it. The
 * fixture holds three records of which two lie in the range, and the tests save them by replacing
 * or appending and compare the file byte for byte with one built by the test helpers. The failure
 * cases check the notices and, where a file was there before, that it is unchanged. Expected sizes
 * rest on a header of 22 bytes and 30 bytes per record.
 */
#include "data/SaveChargesRange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "data/DateiFormat.h"
#include "support/DataFileFixtures.h"
#include "support/FailingWriter.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::Charge;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Shorthand for an expected notice with the title kFehler, both numbers 0 and no reason text.
Message M(int id, const std::string& pfad = "") {
    return Message{id, message::kFehler, pfad, 0, 0};
}

// The result is 0 for a usable period, otherwise the id of the first rule broken. Both months are
// checked first, then both days, then the order, so an input with month 13 and day 0 gives 40090
// and not 40091.
TEST(CheckPeriod, MonthsThenDaysThenOrder) {
    struct Case {
        // The values run day, month, year for the start and then the same for the end. Years have
        // two digits with the pivot at 50, so 99 is 1999 and 0 is 2000; that makes 31.12.99 to
        // 1.1.00 a valid period of two days.
        PeriodInput e;
        int message;
        const char* what;
    } cases[] = {
        {{1, 1, 98, 31, 12, 98}, 0, "a whole year"},
        {{5, 3, 98, 5, 3, 98}, 0, "one day"},
        {{28, 2, 98, 28, 2, 98}, 0, "28 February"},
        {{31, 12, 99, 1, 1, 0}, 0, "99 to 00 across the century (pivot 50)"},
        {{1, 0, 98, 1, 1, 98}, 40090, "month 0"},
        {{1, 1, 98, 1, 13, 98}, 40090, "month 13"},
        {{0, 13, 98, 0, 1, 98}, 40090, "months are checked before days"},
        {{0, 1, 98, 1, 1, 98}, 40091, "day 0"},
        {{29, 2, 96, 1, 3, 96}, 40091, "February has 28 days, even in a leap year"},
        {{1, 4, 98, 31, 4, 98}, 40091, "31 April"},
        {{1, 1, 98, 32, 1, 98}, 40091, "day 32"},
        {{6, 3, 98, 5, 3, 98}, 40092, "Bis before Von"},
        {{1, 1, 0, 31, 12, 99}, 40092, "00 is after 99"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckPeriod(c.e), c.message) << c.what;
}

// The base data for the save tests. Tests may overwrite the records and the count, since each test
// gets a fresh fixture.
class SaveChargesRangeTest : public ::testing::Test {
protected:
    SaveChargesRangeTest() : daten_(std::make_unique<GebDaten>()), pfad_(dir_.File("a.Gds")) {
        // Three records on 4, 5 and 6 March 98; the range is the 5th and 6th.
        daten_->Satz[0] = Charge(0x21, 98, 3, 4, 23, 59, 10, 1, "1");
        daten_->Satz[1] = Charge(0xFF, 98, 3, 5, 0, 0, 20, 2, "2");  // Tln 255 is saved too
        daten_->Satz[2] = Charge(0x22, 98, 3, 6, 23, 59, 1, 3, "3"); // below MinBetrag: saved too
        daten_->Anzahl = 3;
        daten_->VonDatum = {98, 3, 5};
        daten_->BisDatum = {98, 3, 6};
        // The amount and the hours are set so that they would drop records if the save looked at
        // them: record 2 is from 0:00, record 3 from 23:59 with amount 1. Both are expected in the
        // file, so only the dates decide.
        daten_->MinBetrag = 5;
        daten_->VonStunde = 9;
        daten_->BisStunde = 10;
    }

    // The records a save must write, in the order they have in the container.
    std::vector<GebSatz> InRange() const { return {daten_->Satz[1], daten_->Satz[2]}; }

    // Must stay declared before pfad_, which the constructor builds from it; members are
    // initialised in the order of declaration.
    TempDir dir_;
    std::unique_ptr<GebDaten> daten_;
    std::string pfad_;
};

// Replacing does not depend on what the old file holds, so text that is no charge file is
// overwritten without a notice.
TEST_F(SaveChargesRangeTest, ReplaceWritesTheDaysOfTheRangeOnly) {
    WriteFile(pfad_, "an old file of any kind");
    const SaveResult r = SaveChargesRange(*daten_, pfad_, SaveMode::Replace);
    EXPECT_TRUE(r.Written);
    EXPECT_TRUE(r.Notices.empty());
    EXPECT_EQ(r.Anzahl, 2);
    EXPECT_EQ(ReadFile(pfad_), test::GebV300Datei(InRange()));
}

// The result is one file with one header and the old record in front, not two files joined
// together.
TEST_F(SaveChargesRangeTest, AppendKeepsTheOldRecordsFirst) {
    const std::vector<GebSatz> alt = {Charge(0x30, 97, 1, 1, 0, 0, 5, 5, "5")};
    WriteFile(pfad_, test::GebV300Datei(alt));
    EXPECT_TRUE(SaveChargesRange(*daten_, pfad_, SaveMode::Append).Written);
    EXPECT_EQ(ReadFile(pfad_), test::GebV300Datei({alt[0], daten_->Satz[1], daten_->Satz[2]}));
}

TEST_F(SaveChargesRangeTest, AppendToAMissingFileCreatesIt) {
    EXPECT_TRUE(SaveChargesRange(*daten_, pfad_, SaveMode::Append).Written);
    EXPECT_EQ(ReadFile(pfad_), test::GebV300Datei(InRange()));
}

TEST_F(SaveChargesRangeTest, AppendStopsAt2000WithOneMessage) {
    // 1990 old records and a range of 20 new ones: 2000 written, the message once.
    WriteFile(pfad_, test::GebV300Datei(std::vector<GebSatz>(1990, Charge(0x30, 97, 1, 1, 0, 0, 5, 5, "5"))));
    // All twenty lie inside the range, and each carries its own participant number from 1 to 20,
    // so the end of the file shows which record came last.
    for (std::size_t i = 0; i < 20; ++i)
        daten_->Satz[i] = Charge(static_cast<std::uint8_t>(i + 1), 98, 3, 5, 0, 0, 1, 1, "1");
    daten_->Anzahl = 20;
    const SaveResult r = SaveChargesRange(*daten_, pfad_, SaveMode::Append);
    EXPECT_TRUE(r.Written);
    EXPECT_EQ(r.Anzahl, 2000);
    // Asserted, because the next lines read element 0 and would run past the end of an empty list.
    ASSERT_EQ(r.Notices.size(), 1u);
    EXPECT_EQ(r.Notices[0].TextId, 40112);
    EXPECT_EQ(r.Notices[0].TitleId, 40081);
    const std::string bytes = ReadFile(pfad_);
    ASSERT_EQ(bytes.size(), 22u + 30 * 2000);
    // Record 1999 counted from 0 is the last of 2000, and byte 10 of a record holds the
    // participant number. After 1990 old records it is the new one with i = 9, which has the
    // number 10.
    EXPECT_EQ(static_cast<unsigned char>(bytes[22 + 30 * 1999 + 10]), 10)
        << "the tenth new record is the last";
}

// Appending must first read the old file, and each of these stops it. The limit of 60022 bytes is
// exactly a full file, 22 + 30 * 2000, so 60023 is the smallest size that is too large. Where
// reading fails, the notice for the cause comes before the general 40005.
TEST_F(SaveChargesRangeTest, AppendRefusals) {
    struct Case {
        std::string alt;
        Messages notices;
        const char* what;
    } cases[] = {
        {test::GebV207Datei({Charge(1, 98, 1, 1, 0, 0, 1, 1, "1")}), {}, "an older version: silently left"},
        {"Anrufdaten V2.0", {}, "not a charge file: silently left"},
        {test::GebV300Datei({Charge(1, 98, 1, 1, 0, 0, 1, 1, "1")}, 2),
         {Message{40300, 40080, pfad_, 1, 2}},
         "damaged current file"},
        {std::string(60023, 'G'), {M(40101, pfad_), M(40005, pfad_)}, "larger than 60022 bytes"},
        {"", {M(40100, pfad_), M(40005, pfad_)}, "empty file"},
    };
    for (const Case& c : cases) {
        WriteFile(pfad_, c.alt);
        const SaveResult r = SaveChargesRange(*daten_, pfad_, SaveMode::Append);
        EXPECT_FALSE(r.Written) << c.what;
        EXPECT_EQ(r.Notices, c.notices) << c.what;
        // A refused append must leave the file byte for byte as it was, whatever it held.
        EXPECT_EQ(ReadFile(pfad_), c.alt) << c.what;
    }
}

TEST_F(SaveChargesRangeTest, FailureHalfWayLeavesTheOldFile) {
    const std::string alt = test::GebV300Datei({Charge(0x30, 97, 1, 1, 0, 0, 5, 5, "5")});
    for (SaveMode mode : {SaveMode::Replace, SaveMode::Append}) {
        WriteFile(pfad_, alt);
        // Lives for one pass only and is set up after the old file is written, so the fault is
        // there for the save and is gone before the next pass prepares its file.
        test::FailingWriter fault;
        const SaveResult r = SaveChargesRange(*daten_, pfad_, mode);
        EXPECT_FALSE(r.Written);
        EXPECT_EQ(r.Notices, Messages{Message(40301, 40080, pfad_, 0, 0, fault.Reason())});
        EXPECT_EQ(ReadFile(pfad_), alt);
    }
    // The old file must be the only entry; a temporary file from either mode would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1)
        << "temporary left behind";
}

TEST_F(SaveChargesRangeTest, PlacesThatCannotTakeAFile) {
    std::filesystem::create_directory(dir_.File("ordner"));
    const std::string ordner = dir_.File("ordner");
    EXPECT_EQ(SaveChargesRange(*daten_, ordner, SaveMode::Replace).Notices, Messages{M(40005, ordner)});
    // Appending reads the target before it writes, so a folder gives a notice from the reading,
    // 40017, and then the 40005 that replacing gives alone.
    EXPECT_EQ(SaveChargesRange(*daten_, ordner, SaveMode::Append).Notices,
              (Messages{M(40017, ordner), M(40005, ordner)}));
    const std::string fehlt = dir_.File("fehlt/a.Gds");
    EXPECT_EQ(SaveChargesRange(*daten_, fehlt, SaveMode::Replace).Notices, Messages{M(40005, fehlt)});
    EXPECT_EQ(SaveChargesRange(*daten_, "", SaveMode::Replace).Notices, Messages{M(40005, "")});
    // No one may create files in /proc, whatever rights the test runs with.
    const Messages proc = SaveChargesRange(*daten_, "/proc/a.Gds", SaveMode::Replace).Notices;
    // The fields are compared one by one because the reason comes from the system and its wording
    // is not fixed here.
    ASSERT_EQ(proc.size(), 1u);
    EXPECT_EQ(proc[0].TextId, 40005);
    EXPECT_EQ(proc[0].Pfad, "/proc/a.Gds");
    EXPECT_FALSE(proc[0].Reason.empty()) << "the system's reason is named";
}

TEST_F(SaveChargesRangeTest, ReadOnlyDirectory) {
    const std::string ordner = dir_.File("nurlesen");
    std::filesystem::create_directory(ordner);
    std::filesystem::permissions(ordner,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The superuser may write in spite of the missing permission, so the refusal could not be
    // provoked.
    if (access(ordner.c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore directory permissions";
    const std::string pfad = ordner + "/a.Gds";
    EXPECT_EQ(SaveChargesRange(*daten_, pfad, SaveMode::Replace).Notices,
              Messages{Message(40005, 40080, pfad, 0, 0, "Keine Berechtigung")});
    // Only EXPECT checks stand before this, so the rights are given back even when the notice
    // differs.
    std::filesystem::permissions(ordner, std::filesystem::perms::owner_all);
}

// A backslash is an ordinary character in a Linux file name. Unless it is turned into a slash, the
// file lands beside the temporary folder under a name containing the backslash, and b.Gds is
// missing inside it.
TEST_F(SaveChargesRangeTest, BackslashPathsReachTheFileSystem) {
    const std::string windowsArt = dir_.Path() + "\\b.Gds";
    EXPECT_TRUE(SaveChargesRange(*daten_, windowsArt, SaveMode::Replace).Written);
    EXPECT_TRUE(std::filesystem::exists(dir_.File("b.Gds")));
}

} // namespace
} // namespace kalvoran
