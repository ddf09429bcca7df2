/*
 * Checks the small text helpers, the help context lookup and the font size arithmetic. Trim
 * changes strings and char arrays in place, and ReadLine moves a position held by the caller
 * through the text until it returns no line. The font helpers turn tenths of a point into device
 * units and those into pixels.
 */
#include "base/Text.h"

#include <gtest/gtest.h>

#include "base/FontSize.h"
#include "base/HelpTable.h"

namespace kalvoran {
namespace {

TEST(Text, Trim) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"  abc  ", "abc"}, {"\xFF\xFF 12 ", "12"}, {"a b  ", "a b"}, {"   ", ""}, {"x", "x"},
        {"", ""},           {"abc\xFF", "abc\xFF"}, // filler only counts in front
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        Trim(s);
        EXPECT_EQ(s, c.out) << '"' << c.in << '"';
        char field[16];
        std::snprintf(field, sizeof field, "%s", c.in);
        Trim(field);
        EXPECT_STREQ(field, c.out);
    }
}

TEST(Text, CopyNTerminates) {
    char dest[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
    // The count leaves out the terminator, so dest needs five bytes here; the sixth keeps its x
    // because nothing is padded.
    CopyN(dest, "abcdef", 4);
    EXPECT_STREQ(dest, "abcd");
    EXPECT_EQ(dest[5], 'x');
}

// A run of CR and LF counts as a single line end, so the blank line after "erste" disappears.
TEST(Text, ReadLineSkipsLineEndRuns) {
    const std::string text = "erste\r\n\r\nzweite\ndritte\r";
    std::size_t pos = 0;
    std::vector<std::string> lines;
    while (auto line = ReadLine(text, pos))
        lines.push_back(*line);
    EXPECT_EQ(lines, (std::vector<std::string>{"erste", "zweite", "dritte"}));
    EXPECT_EQ(pos, text.size());

    pos = 0;
    EXPECT_EQ(ReadLine("\r\nx", pos), ""); // an empty first line is still a line
    EXPECT_EQ(ReadLine("\r\nx", pos), "x");
    EXPECT_EQ(ReadLine("\r\nx", pos), std::nullopt);
    pos = 0;
    EXPECT_EQ(ReadLine("", pos), std::nullopt);
}

TEST(Text, SplitStringListCutsAtLineFeeds) {
    const auto labels = SplitStringList(40040);
    ASSERT_EQ(labels.size(), 13u);
    EXPECT_EQ(labels.front(), "H-TK-Geb");
    EXPECT_EQ(labels[8], "Provider.");
    EXPECT_EQ(labels.back(), "Info");
    EXPECT_EQ(SplitStringList(40041)[2], "Datum     Uhrzeit");
    EXPECT_TRUE(SplitStringList(1).empty());
    // Unlike ReadLine, SplitLines keeps an empty line in the middle; a line feed at the very end
    // starts no further line.
    EXPECT_EQ(SplitLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(HelpTable, FindsTheControlsContext) {
    // The search ends at the pair of zeros, so entries behind it are not found, and 0 is also the
    // answer for a control without a context.
    const HelpPair table[] = {{1001, 28689}, {1002, 28690}, {0, 0}, {1003, 1}};
    EXPECT_EQ(HelpContextOf(table, 1002), 28690u);
    EXPECT_EQ(HelpContextOf(table, 1003), 0u); // behind the end marker
    EXPECT_EQ(HelpContextOf(table, 0), 0u);
}

TEST(FontSize, PointsToPixels) {
    struct Case {
        int tenths;
        double dpi;
        int units;
        int pixels;
    };
    // A unit is a tenth of a pixel: 10 pt at 96 dpi is 100 * 96 / 72 = 133.3, kept as 133, which
    // makes 13 pixels.
    const Case cases[] = {
        {100, 72.0, 100, 10},                          // 10 pt at 72 dpi
        {100, 96.0, 133, 13},                          // 13.3 -> 13
        {120, 600.0, 1000, 100}, {85, 300.0, 354, 35}, // 35.4 + 0.5 -> 35
        {-100, 96.0, -133, 13},                        // the height's sign does not matter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TenthsToDeviceUnits(c.tenths, c.dpi), c.units) << c.tenths << "@" << c.dpi;
        EXPECT_EQ(FontPixelHeight(c.units), c.pixels) << c.tenths << "@" << c.dpi;
    }
    EXPECT_EQ(FontStretchPercent(50, 100), 50);
    // A width of 0 asks for no stretching, hence 100 percent.
    EXPECT_EQ(FontStretchPercent(0, 100), 100);
    EXPECT_DOUBLE_EQ(ResolutionFromSize(2480, 210), 25.4 * 2480 / 210);
}

} // namespace
} // namespace kalvoran
