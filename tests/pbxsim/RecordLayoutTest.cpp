/*
 * Encodes charge and call records and checks the bytes one by one against values worked out by
 * hand. Most charge tests start from the same sample record and change a field or two, so a
 * difference in the result comes from that field. The encoders return an error text, empty on
 * success, and write into a buffer given by the caller. Numbers of several bytes have the low byte
 * first, while telephone digits are packed with the high nibble first.
 */
#include <gtest/gtest.h>

#include "pbxsim/RecordLayout.h"

namespace kalvoran::pbxsim {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const ChargeRecord& r, ChargeLayout layout) {
    Bytes out;
    EXPECT_EQ(EncodeCharge(r, layout, out), "");
    return out;
}

ChargeRecord Sample() {
    ChargeRecord r;
    // Amounts count thousandths, so this is 40.000.
    r.amount = 40000;
    r.duration = 3600;
    r.tln = 0x21;
    r.year = 99;
    r.month = 3;
    r.day = 15;
    r.hour = 13;
    r.minute = 45;
    r.port = 1;
    r.msn = 3;
    r.project = 12;
    r.number = PackNumber("089123");
    return r;
}

TEST(PbxsimRecordLayout, G3FieldsSitWhereTheProgramReadsThem) {
    const Bytes b = Encode(Sample(), ChargeLayout::G3);
    ASSERT_EQ(b.size(), 24u);
    EXPECT_EQ((Bytes{b[0], b[1], b[2]}), (Bytes{0x40, 0x9C, 0x00})); // 40000
    EXPECT_EQ(b[3], 0x21);
    // As one word, low byte first, this is 0x36300E10: the duration 0xE10 in the lower 20 bits,
    // the year 99 (0x63) from bit 20 and the month from bit 28.
    EXPECT_EQ((Bytes{b[4], b[5], b[6], b[7]}), (Bytes{0x10, 0x0E, 0x30, 0x36})); // 3600 s, year 99, month 3
    // Day 15, hour 13, minute 45, port 1, MSN 3, project 12 in one word.
    const std::uint32_t w = 15u | 13u << 5 | 45u << 10 | 1u << 16 | 3u << 18 | 12u << 22;
    EXPECT_EQ((Bytes{b[8], b[9], b[10], b[11]}),
              (Bytes{static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
                     static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 24)}));
    EXPECT_EQ((Bytes{b[12], b[13], b[14], b[15]}), (Bytes{0x08, 0x91, 0x23, 0xFF}));
}

// The G2 year byte holds the month in its high nibble and the years since 1997 in its low one: May
// 1999 gives 5 and 2, so 0x52, and year 0 counts as 2000, so 0x53. G2-22 stores hundredths, so
// 10000 thousandths become 1000, which is 0x03E8.
TEST(PbxsimRecordLayout, G2YearOffsetsAndAmounts) {
    struct Case {
        const char* name;
        ChargeLayout layout;
        int year, month;
        std::uint32_t amount;
        std::size_t yearByte;
        std::uint8_t expectedYearByte;
        Bytes expectedAmount;
    } cases[] = {
        {"G2-24 1999 May", ChargeLayout::G2_24, 99, 5, 1234, 7, 0x52, {0xD2, 0x04}},
        {"G2-24 2000 May", ChargeLayout::G2_24, 0, 5, 1234, 7, 0x53, {0xD2, 0x04}},
        {"G2-24 1997 Dec", ChargeLayout::G2_24, 97, 12, 0, 7, 0xC0, {0x00, 0x00}},
        {"G2-22 10.000 in hundredths", ChargeLayout::G2_22, 99, 5, 10000, 5, 0x52, {0xE8, 0x03}},
    };
    for (const auto& c : cases) {
        ChargeRecord r = Sample();
        r.year = c.year;
        r.month = c.month;
        r.amount = c.amount;
        const Bytes b = Encode(r, c.layout);
        ASSERT_EQ(b.size(), ChargeRecordSize(c.layout)) << c.name;
        EXPECT_EQ(b[c.yearByte], c.expectedYearByte) << c.name;
        EXPECT_EQ((Bytes{b[0], b[1]}), c.expectedAmount) << c.name;
    }
}

TEST(PbxsimRecordLayout, NoProjectAndUnknownAmountSetEveryBit) {
    ChargeRecord r = Sample();
    r.project = ChargeRecord::kNoProject;
    // The flag wins over the amount of 40000 that the sample still carries.
    r.amountUnknown = true;
    const Bytes g3 = Encode(r, ChargeLayout::G3);
    EXPECT_EQ((Bytes{g3[0], g3[1], g3[2]}), (Bytes{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(g3[11] & 0xFC, 0xFC); // bits 22-31 of the word
    const Bytes g22 = Encode(r, ChargeLayout::G2_22);
    EXPECT_EQ((Bytes{g22[0], g22[1]}), (Bytes{0xFF, 0xFF}));
}

// Most changes go one step past a limit: 2013 would need the year offset 16 in four bits, and
// 65536 needs a 17th bit. The amount 1215 fails for another reason, as its last digit would be
// lost in hundredths. A refused record must leave the buffer untouched.
TEST(PbxsimRecordLayout, RecordsALayoutCannotHoldAreRefused) {
    struct Case {
        const char* name;
        ChargeLayout layout;
        void (*change)(ChargeRecord&);
    } cases[] = {
        {"G2 ends with 2012", ChargeLayout::G2_24, [](ChargeRecord& r) { r.year = 13; }},
        {"G2 begins with 1997", ChargeLayout::G2_22, [](ChargeRecord& r) { r.year = 96; }},
        {"G2-24 amount has 16 bits", ChargeLayout::G2_24, [](ChargeRecord& r) { r.amount = 65536; }},
        {"G2-22 counts hundredths", ChargeLayout::G2_22, [](ChargeRecord& r) { r.amount = 1215; }},
        {"G3 amount has 24 bits", ChargeLayout::G3, [](ChargeRecord& r) { r.amount = 0x1000000; }},
        {"G3 duration has 20 bits", ChargeLayout::G3, [](ChargeRecord& r) { r.duration = 0x100000; }},
        {"port 0..3", ChargeLayout::G3, [](ChargeRecord& r) { r.port = 4; }},
    };
    for (const auto& c : cases) {
        ChargeRecord r = Sample();
        c.change(r);
        Bytes out;
        EXPECT_NE(EncodeCharge(r, c.layout, out), "") << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
}

TEST(PbxsimRecordLayout, CallRecordWord) {
    CallRecord r;
    r.year = 99;
    r.day = 15;
    r.hour = 13;
    r.month = 7;
    r.minute = 45;
    r.port = 1;
    r.msn = 3;
    r.duration = 300;
    r.tln = 0xAA;
    r.number = PackNumber("");
    Bytes b;
    ASSERT_EQ(EncodeCall(r, b), "");
    ASSERT_EQ(b.size(), kCallRecordSize);
    // The word is 0x36D76BC2. From the lowest bit up it holds the year offset 2 in six bits, day
    // 15 from bit 6, hour 13 from bit 11, month 7 from bit 16, minute 45 from bit 20, port 1 from
    // bit 26 and MSN 3 from bit 28.
    EXPECT_EQ((Bytes{b[0], b[1], b[2], b[3]}), (Bytes{0xC2, 0x6B, 0xD7, 0x36}));
    EXPECT_EQ((Bytes{b[4], b[5], b[6]}), (Bytes{0x2C, 0x01, 0xAA}));
    EXPECT_EQ(b[7], 0xFF);
    r.year = 0; // offset 3
    // The buffer still holds the first record; without this, byte 0 could be the old one.
    b.clear();
    ASSERT_EQ(EncodeCall(r, b), "");
    EXPECT_EQ(b[0] & 0x3F, 3);
}

TEST(PbxsimRecordLayout, NumbersPackHighNibbleFirst) {
    EXPECT_EQ(PackNumber("089123")[0], 0x08);
    // "#" packs as A and "*" as B, and unused bytes stay 0xFF.
    EXPECT_EQ((Bytes{PackNumber("#1*0")[0], PackNumber("#1*0")[1], PackNumber("#1*0")[2]}),
              (Bytes{0xA1, 0xB0, 0xFF}));
    EXPECT_EQ(PackNumber("privat")[0], 0xE0);
    EXPECT_EQ(PackNumber("entparkt")[0], 0xE1);
    for (std::uint8_t b : PackNumber(""))
        EXPECT_EQ(b, 0xFF);
    // Speed-dial digits take only the bytes they need, with F filling the last nibble of an odd
    // count.
    EXPECT_EQ(PackSpeedDial("123"), (Bytes{0x12, 0x3F}));
    EXPECT_EQ(PackSpeedDial("1234"), (Bytes{0x12, 0x34}));
}

} // namespace
} // namespace kalvoran::pbxsim
