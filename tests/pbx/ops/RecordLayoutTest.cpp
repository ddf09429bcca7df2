/*
 * Feeds hand-built record bytes to the decoders and compares the resulting fields, which pins down
 * the byte and bit positions of three charge layouts and the call record. Multi-byte values are
 * stored low byte first, and day, hour, minute, port and MSN share one 32-bit word.
 * ChooseChargeLayout is checked separately: it picks the layout from the generation and the number
 * of record bytes in a reply.
 */
#include "pbx/ops/CallRecordLayout.h"
#include "pbx/ops/ChargeRecordLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalvoran {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Works on its own copy and returns it, so calls can be nested around a fresh buffer. The four
// bytes from `at` on must lie inside the record.
Bytes WithWord(Bytes record, std::size_t at, std::uint32_t w) {
    for (int i = 0; i < 4; ++i)
        record[at + i] = static_cast<std::uint8_t>(w >> (8 * i));
    return record;
}

TEST(ChargeRecordLayout, G3FieldsFromTheExchangeExamples) {
    Bytes r(24, 0);
    // 0x9C40 is amount 40000; byte 3 is the subscriber.
    r[0] = 0x40, r[1] = 0x9C, r[2] = 0x00, r[3] = 0x21;
    // 0x0E10 is 3600 seconds. The year takes its low nibble from the top of byte 6 (3) and its
    // high nibble from the bottom of byte 7 (6), giving 0x63 = 99; the top of byte 7 is month 3.
    r[4] = 0x10, r[5] = 0x0E, r[6] = 0x30, r[7] = 0x36;
    // day 15, hour 13, minute 45, port 2, MSN 9, project 7
    r = WithWord(r, 8, 15u | 13u << 5 | 45u << 10 | 2u << 16 | 9u << 18 | 7u << 22);
    r[12] = 0x08, r[13] = 0x91, r[14] = 0x5F;
    for (int i = 15; i < 24; ++i)
        r[i] = 0xFF;
    const GebSatz s = DecodeChargeRecord(ChargeRecordLayout::G3, r.data());
    EXPECT_EQ(s.Betrag, 40000u);
    EXPECT_EQ(s.Tln, 0x21);
    EXPECT_EQ(s.Dauer, 3600u);
    EXPECT_EQ(s.Jahr, 99);
    EXPECT_EQ(s.Monat, 3);
    EXPECT_EQ(s.Tag, 15);
    EXPECT_EQ(s.Stunde, 13);
    EXPECT_EQ(s.Minute, 45);
    EXPECT_EQ(s.Port, 2);
    EXPECT_EQ(s.Msn, 9);
    EXPECT_EQ(s.Projekt, 7);
    EXPECT_EQ(s.Nummer[0], 0x08);
    EXPECT_EQ(s.Nummer[2], 0x5F);
    // The number covers bytes 12 to 23 and is copied with its 0xFF filling.
    EXPECT_EQ(s.Nummer[11], 0xFF);
}

TEST(ChargeRecordLayout, G3UsesThirdAmountByteAndHighDurationNibble) {
    Bytes r(24, 0);
    r[2] = 0x01;              // amount 65536
    r[6] = 0x02, r[7] = 0x10; // duration + 2 * 65536, year 0, month 1
    const GebSatz s = DecodeChargeRecord(ChargeRecordLayout::G3, r.data());
    EXPECT_EQ(s.Betrag, 65536u);
    EXPECT_EQ(s.Dauer, 131072u);
    EXPECT_EQ(s.Jahr, 0);
    EXPECT_EQ(s.Monat, 1);
}

TEST(ChargeRecordLayout, GenerationTwoYearOffsets) {
    struct Case {
        std::uint8_t byte7;
        int jahr, monat;
    };
    // The low nibble counts years from 1997 and wraps at the century: 2 gives 99, 3 gives 0. The
    // high nibble is the month, so 0xC0 is December 97.
    for (const Case c : {Case{0x52, 99, 5}, Case{0x53, 0, 5}, Case{0xC0, 97, 12}}) {
        Bytes r(24, 0);
        r[7] = c.byte7;
        const GebSatz s = DecodeChargeRecord(ChargeRecordLayout::G2_24, r.data());
        // The braces turn the byte into an int, so a failure prints a number and not a character.
        EXPECT_EQ(s.Jahr, c.jahr) << int{c.byte7};
        EXPECT_EQ(s.Monat, c.monat) << int{c.byte7};
        Bytes r22(22, 0);
        // The shorter layout keeps the same byte two places earlier, at 5 instead of 7.
        r22[5] = c.byte7;
        EXPECT_EQ(DecodeChargeRecord(ChargeRecordLayout::G2_22, r22.data()).Jahr, c.jahr);
    }
}

TEST(ChargeRecordLayout, GenerationTwoFieldPlaces) {
    Bytes r24(24, 0);
    r24[0] = 0x34, r24[1] = 0x12, r24[2] = 0x99, r24[3] = 0x99; // bytes 2-3 not read
    r24[4] = 0x3C, r24[5] = 0x00, r24[6] = 0x11;
    r24 = WithWord(r24, 8, 3u | 1u << 16);
    r24[12] = 0x01;
    GebSatz s = DecodeChargeRecord(ChargeRecordLayout::G2_24, r24.data());
    EXPECT_EQ(s.Betrag, 0x1234u);
    EXPECT_EQ(s.Dauer, 60u);
    EXPECT_EQ(s.Tln, 0x11);
    EXPECT_EQ(s.Tag, 3);
    EXPECT_EQ(s.Port, 1);
    EXPECT_EQ(s.Nummer[0], 0x01);

    Bytes r22(22, 0);
    // Duration follows the amount directly here, which moves the later fields forward by two
    // bytes: subscriber at 4, date word at 6, number at 10.
    r22[0] = 0xE8, r22[1] = 0x03, r22[2] = 0x3C, r22[4] = 0x12;
    r22 = WithWord(r22, 6, 4u | 5u << 18);
    r22[10] = 0x07;
    s = DecodeChargeRecord(ChargeRecordLayout::G2_22, r22.data());
    // The raw amount is 0x03E8 = 1000; this layout's amounts are multiplied by ten, unlike those
    // of the 24-byte one.
    EXPECT_EQ(s.Betrag, 10000u);
    EXPECT_EQ(s.Dauer, 60u);
    EXPECT_EQ(s.Tln, 0x12);
    EXPECT_EQ(s.Tag, 4);
    EXPECT_EQ(s.Msn, 5);
    EXPECT_EQ(s.Nummer[0], 0x07);
}

TEST(ChargeRecordLayout, ProjectAboveThousandBecomesNone) {
    // 1000 is the highest project kept. The ten bits can hold up to 1023, and 1001 and 1023 both
    // turn into 0xFFFF.
    for (const auto& [bits, projekt] :
         {std::pair{1023u, 0xFFFF}, std::pair{1000u, 1000}, std::pair{1001u, 0xFFFF}}) {
        Bytes r = WithWord(Bytes(24, 0), 8, bits << 22);
        EXPECT_EQ(DecodeChargeRecord(ChargeRecordLayout::G3, r.data()).Projekt, projekt) << bits;
    }
}

TEST(ChargeRecordLayout, LayoutByGenerationAndRecordBytes) {
    using L = ChargeRecordLayout;
    struct Case {
        std::uint8_t version;
        std::size_t m;
        std::optional<L> layout;
    };
    // 176 is 8 records of 22 bytes and 192 is 8 of 24. 264 fits both sizes (12 of 22 or 11 of 24)
    // and must be taken as 24; 50 fits neither. Generation 3 has no 22-byte records, so 176 is
    // refused there, while version '7' is treated like generation 2.
    const Case cases[] = {
        {'2', 176, L::G2_22}, {'2', 192, L::G2_24},     {'2', 264, L::G2_24}, {'2', 50, std::nullopt},
        {'3', 192, L::G3},    {'3', 176, std::nullopt}, {'7', 44, L::G2_22},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseChargeLayout(c.version, c.m), c.layout) << c.version << " " << c.m;
}

TEST(CallRecordLayout, FieldsFromTheExchangeExample) {
    Bytes r(19, 0xFF);
    // Read low byte first this is 0x36D76BC2. From the bottom: six bits of year (2, so 99), five
    // of day (15), five of hour (13), four of month (7), six of minute (45), two of port (1) and
    // four of MSN (3).
    r[0] = 0xC2, r[1] = 0x6B, r[2] = 0xD7, r[3] = 0x36;
    // 0x012C is a duration of 300; the subscriber follows in byte 6 and the number fills bytes 7
    // to 18.
    r[4] = 0x2C, r[5] = 0x01, r[6] = 0x22;
    r[7] = 0x08, r[8] = 0x91;
    const AnrSatz s = DecodeCallRecord(r.data());
    EXPECT_EQ(s.Jahr, 99);
    EXPECT_EQ(s.Tag, 15);
    EXPECT_EQ(s.Stunde, 13);
    EXPECT_EQ(s.Monat, 7);
    EXPECT_EQ(s.Minute, 45);
    EXPECT_EQ(s.Port, 1);
    EXPECT_EQ(s.Msn, 3);
    EXPECT_EQ(s.Dauer, 300);
    EXPECT_EQ(s.Tln, 0x22);
    EXPECT_EQ(s.Nummer[0], 0x08);
    EXPECT_EQ(s.Nummer[1], 0x91);
    EXPECT_EQ(s.Nummer[11], 0xFF);
}

TEST(CallRecordLayout, YearOffsets) {
    // Years count from 1997 as in generation 2, but with six bits: 97 + 29 = 126, which becomes
    // 26.
    for (const auto& [offset, jahr] : {std::pair{3, 0}, std::pair{0, 97}, std::pair{29, 26}}) {
        Bytes r(19, 0);
        r[0] = static_cast<std::uint8_t>(offset);
        EXPECT_EQ(DecodeCallRecord(r.data()).Jahr, jahr) << offset;
    }
}

} // namespace
} // namespace kalvoran
