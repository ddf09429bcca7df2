/*
 * Checks the conversion between UTF-8 and Windows-1252 in both directions and the comparison that
 * ignores case in that code page. Characters without a code and malformed input turn into question
 * marks, while bytes the code page leaves undefined pass through, so that no byte value is lost on
 * the way to UTF-8 and back. The appending functions keep what the target string already holds.
 */
#include "base/Win1252.h"

#include <gtest/gtest.h>

namespace kalvoran {
namespace {

struct Pair {
    const char* utf8;
    const char* cp1252;
};

TEST(Win1252, ConvertsBothWays) {
    const Pair cases[] = {
        {"Geb\xC3\xBChren", "Geb\xFChren"},                               // ü
        {"\xC3\x84nderungen gro\xC3\x9F", "\xC4nderungen gro\xDF"},       // Ä ß
        {"\xE2\x82\xAC 5", "\x80 5"},                                     // €
        {"\xC5\xA0koda \xE2\x80\x9Ex\xE2\x80\x9C", "\x8Akoda \x84x\x93"}, // Š „ “
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
    }
}

// A well-formed character without a code costs one mark whatever its length, so the four bytes of
// the emoji give one. The overlong pair C0 80 is not a character, and its two bytes give a mark
// each.
TEST(Win1252, UnknownAndInvalidBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1252("\xCE\xA9"), "?"); // Greek Omega: no code
    EXPECT_EQ(Utf8ToCp1252("a\xF0\x9F\x98\x80"
                           "b"),
              "a?b"); // emoji
    EXPECT_EQ(Utf8ToCp1252("a\xFF"
                           "b"),
              "a?b");                          // not UTF-8
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");    // cut sequence
    EXPECT_EQ(Utf8ToCp1252("\xC0\x80"), "??"); // overlong
}

TEST(Win1252, UndefinedBytesSurviveRoundTrip) {
    const std::string bytes("\x81\x8D\x8F\x90\x9D", 5);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(bytes)), bytes);
}

// Every byte of the code page, alone and at each place within runs of ASCII
// that the conversion copies in blocks, appended behind text already there.
TEST(Win1252, AppendsEveryByteAtEveryPlaceOfAnAsciiRun) {
    for (int b = 0; b < 256; ++b) {
        std::string alone;
        // The UTF-8 form of the single byte is the reference for the loops below, so it is first
        // proved by converting it back.
        AppendUtf8(alone, Cp1252ToCodePoint(static_cast<unsigned char>(b)));
        ASSERT_EQ(Utf8ToCp1252(alone), std::string(1, static_cast<char>(b))) << b;
        // The byte moves through the start, middle and end of the run, with the text in front
        // shifting where the run begins in the output.
        for (std::size_t before = 0; before < 18; ++before)
            for (std::size_t after : {0, 1, 7, 8, 9, 16}) {
                const std::string in =
                    std::string(before, 'a') + static_cast<char>(b) + std::string(after, 'z');
                std::string out = "vorher\xC3\xA4";
                AppendCp1252AsUtf8(out, in);
                ASSERT_EQ(out, "vorher\xC3\xA4" + std::string(before, 'a') + alone + std::string(after, 'z'))
                    << b << " " << before << " " << after;
            }
    }
}

TEST(Win1252, AppendsCodePointsOfEveryLengthAsUtf8) {
    std::string out;
    // These four take one, two, three and four bytes in UTF-8.
    for (char32_t cp : {U'A', U'\u00FC', U'\u20AC', U'\U0001F4DE'})
        AppendUtf8(out, cp);
    EXPECT_EQ(out, "A\xC3\xBC\xE2\x82\xAC\xF0\x9F\x93\x9E");
}

TEST(Win1252, ComparesWithoutCase) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // × and ÷ lie 0x20 apart just like Ä and ä, so folding by that offset alone would make them
    // equal. Š and Ÿ have their small letters at other distances, 0x10 and 0x60.
    const Case cases[] = {
        {"Provider", "PROVIDER", 0}, {"\xC4rger", "\xE4RGER", 0}, // Ärger / äRGER
        {"\x8Akoda", "\x9Akoda", 0},                              // Škoda / škoda
        {"\x9F", "\xFF", 0},                                      // Ÿ / ÿ
        {"\xD7", "\xF7", -1},                                     // × and ÷ are no letter pair
        {"abc", "abd", -1},          {"abc", "ab", 1},
        {"Zeta", "alpha", 1},
    };
    for (const auto& c : cases) {
        const int r = CompareNoCase1252(c.a, c.b);
        // The size of the result carries no meaning, so it is reduced to its sign before the
        // comparison.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    }
    EXPECT_TRUE(EqualsNoCase1252("WorkPath", "workpath"));
    EXPECT_FALSE(EqualsNoCase1252("WorkPath", "WorkPat"));
}

} // namespace
} // namespace kalvoran
