#include "base/FixedWidth.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kalvoran {
namespace {

// The hand-written conversions stand in for printf's: the C library's
// snprintf gives the expected bytes, at the edges of width and value.
std::string Printf(const char* format, unsigned long long v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

TEST(FixedWidth, NumbersAsPrintfWritesThem) {
    struct Case {
        const char* format; // printf's conversion for the same width and fill
        std::size_t width;
        char fill;
    } const cases[] = {
        {"%llu", 0, ' '},  {"%2llu", 2, ' '},  {"%02llu", 2, '0'},
        {"%3llu", 3, ' '}, {"%03llu", 3, '0'}, {"%4llu", 4, ' '},
    };
    for (const Case& c : cases) {
        for (unsigned long long v :
             {0ull, 7ull, 10ull, 99ull, 100ull, 999ull, 1000ull, 65535ull, 4294967ull, 4294967295ull}) {
            std::string out = "x";
            AppendNumber(out, v, c.width, c.fill);
            EXPECT_EQ(out, "x" + Printf(c.format, v)) << c.format << " " << v;
        }
    }
    for (unsigned v : {0u, 9u, 0xAu, 0x2Fu, 0xFFu, 0x100u, 0xABCDEFu}) {
        std::string out;
        AppendHex(out, v, 2);
        EXPECT_EQ(out, Printf("%2llX", v)) << v;
    }
}

TEST(FixedWidth, TextsAsPrintfReadsACString) {
    std::string out;
    AppendRight(out, "abc", 5);
    AppendLeft(out, "de", 3);
    AppendRight(out, "zu lang", 3);
    AppendRight(out, std::string("vor\0nach", 8), 5);
    AppendRight(out, "", 2);
    EXPECT_EQ(out, "  abcde zu lang  vor  ");
}

TEST(FixedWidth, ParticipantTextsByHandOrByFormat) {
    EXPECT_EQ(TlnFormatText(" %2X", 0x2F), " 2F");
    EXPECT_EQ(TlnFormatText("Tln %2X", 5), "Tln  5");
    EXPECT_EQ(TlnFormatText("%2X", 0xAA), "AA");
    EXPECT_EQ(TlnFormatText("%02X", 5), "05"); // not the hand path: still printf's
    EXPECT_EQ(TlnFormatText("%%%2X", 5), "% 5");
}

TEST(FixedWidth, DateAndTimeOfARecord) {
    struct {
        int Tag = 5, Monat = 3, Jahr = 105, Stunde = 9, Minute = 7;
    } s;
    EXPECT_EQ(DateTimeText(s), "05.03.105    9:07");
}

} // namespace
} // namespace kalvoran
