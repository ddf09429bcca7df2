/*
 * Checks AppendCsvField in its comma form, where it converts a Windows-1252 text to UTF-8 and
 * appends it to the caller's line. A text that a spreadsheet would run as a formula first gets an
 * apostrophe, and quoting then applies to the result. The last argument tells whether the field
 * opens the line.
 */
#include "base/CsvWriter.h"

#include <gtest/gtest.h>

namespace kalvoran {
namespace {

TEST(CsvWriter, QuotesOnlyWhereAFieldNeedsIt) {
    struct Case {
        const char* cp1252;
        const char* csv;
    } const cases[] = {
        {"M\xFCller", "M\xC3\xBCller"}, // UTF-8 out
        {"", ""},
        {"a,b", "\"a,b\""},
        {"er sagt \"ja\"", "\"er sagt \"\"ja\"\"\""},
        {"Zeile 1\r\nZeile 2", "\"Zeile 1\r\nZeile 2\""},
        {"nur\n", "\"nur\n\""},
        {"nur\r", "\"nur\r\""},
        {"; und \t", "; und \t"},
        {"\"", "\"\"\"\""},
        {"\"\"", "\"\"\"\"\"\""},
        {"\x80 \"M\xFC\"\xDF", "\"\xE2\x82\xAC \"\"M\xC3\xBC\"\"\xC3\x9F\""}, // converted around the quotes
        {"Stra\xDF"
         "e, 5\"",
         "\"Stra\xC3\x9F"
         "e, 5\"\"\""},
    };
    for (const Case& c : cases) {
        std::string line;
        AppendCsvField(line, c.cp1252, true);
        EXPECT_EQ(line, c.csv) << c.cp1252;
    }
}

// Names come from imported address books: nothing may reach a spreadsheet
// as a formula, while signed numbers stay numbers.
TEST(CsvWriter, TextsThatWouldRunAsFormulasAreNotFormulas) {
    // A plus or minus in front is harmless before a number but not before other text, so -Meier
    // gets the apostrophe and -1,5 is merely quoted for its comma.
    struct Case {
        const char* cp1252;
        const char* csv;
    } const cases[] = {
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"@SUMME(A1)", "'@SUMME(A1)"},
        {"-Meier", "'-Meier"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"\tTab", "'\tTab"},
        {"-", "'-"},
        {"+49 89 123", "+49 89 123"},
        {"-1,5", "\"-1,5\""},
        {"089-123", "089-123"},
        {"Meier=Schulz", "Meier=Schulz"},
    };
    for (const Case& c : cases) {
        std::string line;
        AppendCsvField(line, c.cp1252, true);
        EXPECT_EQ(line, c.csv) << c.cp1252;
    }
}

// After an empty first field the line is still empty, so its length cannot tell whether a
// separator is due; the caller has to pass true for the first field.
TEST(CsvWriter, SeparatesFieldsEvenAfterAnEmptyFirst) {
    std::string line;
    AppendCsvField(line, "", true);
    AppendCsvField(line, "x");
    AppendCsvField(line, "");
    EXPECT_EQ(line, ",x,");
}

} // namespace
} // namespace kalvoran
