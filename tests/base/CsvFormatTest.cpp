/*
 * Checks how a setting text becomes a CsvFormat and how that format steers CsvFileStart and
 * AppendCsvField. The parsed separator and spreadsheet flag decide whether the file opens with a
 * byte order mark, what gets quoted and what stands between two fields. Field texts go in as
 * Windows-1252 and come out as UTF-8.
 */
#include <gtest/gtest.h>

#include "base/CsvWriter.h"

namespace kalvoran {
namespace {

TEST(CsvFormat, TheSettingNamesOneSeparatorOrNone) {
    struct Case {
        const char* value;
        bool usable;
        char separator;
        bool spreadsheet;
    } const cases[] = {
        {"", true, ',', false}, // not set: the form earlier versions wrote
        {";", true, ';', true},  {",", true, ',', true}, {"TAB", true, '\t', true}, {"\\t", true, '\t', true},
        {"9", true, '\t', true}, {"|", true, '|', true}, {";;", false, 0, false},   {"\"", false, 0, false},
        {"a", false, 0, false},  {"0", false, 0, false}, {"\xE4", false, 0, false},
    };
    for (const Case& c : cases) {
        // An unusable setting gives an empty optional, not a fallback format, so the separator 0
        // in those rows is a filler that is not compared.
        const auto f = CsvFormatFromSetting(c.value);
        ASSERT_EQ(f.has_value(), c.usable) << c.value;
        if (!f)
            continue;
        EXPECT_EQ(f->separator, c.separator) << c.value;
        EXPECT_EQ(f->spreadsheet, c.spreadsheet) << c.value;
        EXPECT_EQ(CsvFileStart(*f), c.spreadsheet ? "\xEF\xBB\xBF" : "") << c.value;
    }
}

// In the spreadsheet form the chosen separator is what needs quoting, and a
// number with a leading zero is quoted so that it stays text.
TEST(CsvFormat, QuotesTheSeparatorAndNumbersWithALeadingZero) {
    const CsvFormat semikolon{';', true};
    struct Case {
        const char* cp1252;
        const char* csv;
    } const cases[] = {
        {"0891234", "\"0891234\""}, {"00491", "\"00491\""},         {"0", "0"},
        {"891234", "891234"},       {"0891xxx", "0891xxx"},         {"1,500", "1,500"},
        {"a;b", "\"a;b\""},         {"M\xFCller", "M\xC3\xBCller"},
    };
    for (const Case& c : cases) {
        std::string line;
        AppendCsvField(line, c.cp1252, semikolon, true);
        EXPECT_EQ(line, c.csv) << c.cp1252;
    }
    // Two formats share one line here: the default one leaves 0891234 bare, and the second call,
    // not the first field, puts its own semicolon before the x.
    std::string line;
    AppendCsvField(line, "0891234", CsvFormat{}, true);
    AppendCsvField(line, "x", semikolon, false);
    EXPECT_EQ(line, "0891234;x") << "the comma form quotes no number";
}

} // namespace
} // namespace kalvoran
