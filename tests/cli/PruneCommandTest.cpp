/*
 * Checks how automatic saves are recognised, aged and removed, from the file name up to the prune
 * command. AutosaveDatum reads a date out of a name, OlderThanMonths compares such a date with
 * today, and the last test runs the command line over a temporary folder. A FakeClock fixes today
 * before the command starts, so the result does not depend on the day the tests run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "data/AutosaveAlter.h"
#include "support/FakeClock.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

TEST(AutosaveAlter, OnlyAutomaticNamesCarryADate) {
    struct Case {
        const char* name;
        // True where the name must yield a date. Six digits are not enough: 321226 has no valid
        // day and 181326 no valid month.
        bool datum;
    } cases[] = {
        {"181226.Gds", true},  {"181226-2.Gds", true}, {"181226 FERN.Gds", true}, {"181226-3 FERN.ANR", true},
        {"181226.anr", true},  {"181226.Asc", false},  {"Kunden.Gds", false},     {"321226.Gds", false},
        {"181326.Gds", false}, {"181226-.Gds", false}, {"181226x.Gds", false},    {"1812.Gds", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutosaveDatum(c.name).has_value(), c.datum) << c.name;
    // Day, month and two-digit year: 050398 gives 5, 3 and 98, still without a century.
    const auto d = AutosaveDatum("050398-2.Gds");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->tag, 5);
    EXPECT_EQ(d->monat, 3);
    EXPECT_EQ(d->jahr, 98);
}

// A file is old only if its day lies strictly before today less the months: 18.12.2026 less 6 is
// 18.6.2026, so the 17th is old and the 18th is not.
TEST(AutosaveAlter, WholeCalendarMonthsBeforeToday) {
    const CalendarDay heute{2026, 12, 18};
    struct Case {
        CalendarDay datei;
        int months;
        bool alt;
    } cases[] = {
        {{26, 6, 17}, 6, true},
        {{26, 6, 18}, 6, false},
        {{26, 12, 1}, 0, true},
        {{26, 12, 18}, 0, false},
        {{25, 12, 31}, 12, false},
        {{25, 12, 17}, 12, true},
        {{98, 3, 5}, 24, true}, // 1998
        {{26, 3, 1}, 12, false},
        // Dates in the future are never old, whatever the months.
        {{27, 1, 5}, 0, false},
        {{26, 12, 19}, 0, false},
        {{76, 1, 1}, 0, false}, // 2076
        {{77, 1, 1}, 24, true}, // 1977
    };
    for (const Case& c : cases)
        EXPECT_EQ(OlderThanMonths(c.datei, heute, c.months), c.alt)
            << c.datei.tag << "." << c.datei.monat << "." << c.datei.jahr << " / " << c.months;
    EXPECT_TRUE(OlderThanMonths({26, 1, 31}, {2027, 1, 15}, 11)) << "the boundary is 15.2.2026";
}

int Cli(std::vector<std::string> args, std::string* out) {
    args.insert(args.begin(), "kalvoran-cli");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change after this loop.
    for (auto& a : args)
        argv.push_back(a.data());
    testing::internal::CaptureStdout();
    const int rc = cli::Main(static_cast<int>(argv.size()), argv.data());
    *out = testing::internal::GetCapturedStdout();
    return rc;
}

TEST(PruneCommand, DeletesOnlyOldAutomaticSavesAndDryRunOnlyLists) {
    test::FakeClock uhr({2026, 12, 18, 12, 0, 0, 5});
    test::TempDir dir;
    for (const char* name : {"010126.Gds", "010126-2.ANR", "010126 FERN.Gds", "151226.Gds", "010126.Asc",
                             "Archiv.Gds", "050127.Gds"})
        test::WriteFile(dir.File(name), "x");
    // Its name, 1.1.2025, would be old enough; only being a folder keeps it.
    std::filesystem::create_directory(dir.File("010125.Gds")); // a folder is never touched
    std::string out;
    ASSERT_EQ(Cli({"prune", dir.Path(), "--older-than", "6", "--dry-run"}, &out), 0);
    // The list is sorted by name, not by creation: blank comes before minus, minus before dot.
    EXPECT_EQ(out, "W\xC3\xBCrde gel\xC3\xB6scht: " + dir.File("010126 FERN.Gds") +
                       "\nW\xC3\xBCrde gel\xC3\xB6scht: " + dir.File("010126-2.ANR") +
                       "\nW\xC3\xBCrde gel\xC3\xB6scht: " + dir.File("010126.Gds") + "\n");
    EXPECT_TRUE(std::filesystem::exists(dir.File("010126.Gds")));
    ASSERT_EQ(Cli({"prune", dir.Path(), "--older-than", "6"}, &out), 0);
    EXPECT_NE(out.find("Gel\xC3\xB6scht: " + dir.File("010126.Gds")), std::string::npos) << out;
    for (const char* name : {"010126.Gds", "010126-2.ANR", "010126 FERN.Gds"})
        EXPECT_FALSE(std::filesystem::exists(dir.File(name))) << name;
    for (const char* name : {"151226.Gds", "010126.Asc", "Archiv.Gds", "010125.Gds", "050127.Gds"})
        EXPECT_TRUE(std::filesystem::exists(dir.File(name))) << name;
    // Wrong usage gives 2, a folder that does not exist gives 1.
    EXPECT_EQ(Cli({"prune", dir.Path()}, &out), 2);
    EXPECT_EQ(Cli({"prune", dir.Path(), "--older-than", "x"}, &out), 2);
    EXPECT_EQ(Cli({"prune", dir.File("fehlt"), "--older-than", "1"}, &out), 1);
}

} // namespace
} // namespace kalvoran
