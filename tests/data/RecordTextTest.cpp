/*
 * Checks the conversions between the packed number bytes of a record and the text shown for them.
 * Digits sit two to a byte, high nibble first, and one test unpacks such an array while the next
 * packs text back into the same form. The others cover the label for port and MSN, short
 * participant numbers, and the comparison of a number with a pattern. Bytes builds the arrays that
 * the number tests share.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "data/Bcd.h"
#include "data/PortText.h"
#include "data/RufnummerText.h"

namespace kalvoran {
namespace {

// Fills the whole array first and then lays lead over its start, so the default 0xFF leaves a
// number that ends right after lead. The copy has no bounds check: lead must not be longer than a
// Rufnummer, which is twelve bytes.
Rufnummer Bytes(std::initializer_list<std::uint8_t> lead, std::uint8_t fill = 0xFF) {
    Rufnummer n;
    n.fill(fill);
    std::copy(lead.begin(), lead.end(), n.begin());
    return n;
}

// The port counts from 0 and is shown plus one, so 255 must give 256 and not wrap to 0. An MSN of
// 0 to 9 is named, 10 turns the label into Q, and above 10 only the port is left.
TEST(PortText, MsnBelowTenTenAndAbove) {
    struct Case {
        int port, msn;
        const char* text;
    } cases[] = {{0, 9, "P1:Msn9"}, {0, 10, "Q1"}, {0, 12, "P1"},     {0, 11, "P1"},
                 {3, 0, "P4:Msn0"}, {1, 10, "Q2"}, {255, 255, "P256"}};
    for (const Case& c : cases)
        EXPECT_EQ(PortText(static_cast<std::uint8_t>(c.port), static_cast<std::uint8_t>(c.msn)), c.text)
            << c.port << "/" << c.msn;
}

// Nibble A reads as #, B as *, and C, D and F end the text, so 0xA1 0xB0 gives #1*0. A first byte
// of 0xE0 or 0xE1 selects a fixed text, and the digits behind it are ignored.
TEST(RufnummerText, DecodesNibblesUpToTheFirstEnd) {
    struct Case {
        Rufnummer nummer;
        std::string text;
    } cases[] = {
        {Bytes({0x08, 0x91, 0x23, 0xFF}), "089123"},
        {Bytes({0xA1, 0xB0, 0xFF}), "#1*0"},
        {Bytes({0x1A, 0xB2, 0xFF}), "1#*2"},
        {Bytes({0x08, 0x91, 0x2F}), "08912"},
        {Bytes({0x12, 0xC3, 0x45}), "12"}, // 0xC ends as well as 0xF
        {Bytes({0x0D, 0x11}), "0"},
        {Bytes({}), ""},                         // unused number
        {Bytes({}, 0x99), std::string(24, '9')}, // every nibble a digit: all 24
        {Bytes({0xE0, 0x12, 0x34}), "Privatgespr\xE4"
                                    "ch"},
        {Bytes({0xE1, 0x12}), "Entparkt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RufnummerText(c.nummer), c.text);
}

// An odd number of digits leaves F in the last low nibble: the 4 of 0891234 becomes 0x4F.
TEST(RufnummerText, PackingIsTheInverse) {
    EXPECT_EQ(RufnummerPacken("0891234"), Bytes({0x08, 0x91, 0x23, 0x4F}));
    EXPECT_EQ(RufnummerPacken("#1*0"), Bytes({0xA1, 0xB0}));
    EXPECT_EQ(RufnummerPacken(""), Bytes({}));
    EXPECT_EQ(RufnummerPacken(std::string(30, '1')), Bytes({}, 0x11)) << "at most 24 digits";
}

// Digits shift in from the right, so 7 gives 0x07, and text beyond the given count is dropped.
// Letters count as hex digits.
TEST(TextBcd, TwoDigitParticipantNumbers) {
    EXPECT_EQ(TextBcd("21", 2), 0x21);
    EXPECT_EQ(TextBcd("213", 2), 0x21);
    EXPECT_EQ(TextBcd("7", 2), 0x07);
    EXPECT_EQ(TextBcd("", 2), 0);
    EXPECT_EQ(TextBcd("2a", 2), 0x2A) << "as \"%02x\" shows 0x2A";
    EXPECT_EQ(TextBcd("AA", 2), 0xAA);
    // The literal is split because \05 would be read as one octal escape. The explicit length 3
    // keeps the zero byte and the 5 inside the view.
    EXPECT_EQ(TextBcd(std::string_view("4\0"
                                       "5",
                                       3),
                      3),
              0x4)
        << "stops at the end of the text";
}

// The first argument is the pattern, and only a whole 0xFF byte in it stops the comparison. 0x9F
// holds a filler nibble but is compared like other bytes.
TEST(BcdGleich, ComparesUpToTheFillerByteOfThePattern) {
    struct Case {
        Rufnummer muster, nummer;
        bool gleich;
        const char* what;
    } cases[] = {
        {Bytes({0x08, 0x9F}), Bytes({0x08, 0x9F}), true, "same number"},
        {Bytes({0x08, 0x9F}), Bytes({0x08, 0x91, 0x23}), false, "filler byte must match as a whole"},
        {Bytes({0x08, 0xFF}), Bytes({0x08, 0xFF, 0x12}), true, "bytes after the stop are not compared"},
        {Bytes({0x08, 0xFF}), Bytes({0x08, 0x91}), false, "number longer at the stop"},
        {Bytes({0x07, 0x9F}), Bytes({0x08, 0x9F}), false, "difference before the stop"},
        {Bytes({0xFF}), Bytes({0xFF, 0x12}), true, "empty pattern matches an empty start"},
        {Bytes({}, 0x11), Bytes({}, 0x11), true, "no filler at all: all twelve bytes equal"},
        {Bytes({}, 0x11), Bytes({0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x12}),
         false, "no filler at all: last byte differs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BcdGleich(c.muster, c.nummer), c.gleich) << c.what;
}

} // namespace
} // namespace kalvoran
