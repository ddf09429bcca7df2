/*
 * Pins down the byte layout of the two record types against arrays written by hand. Each type is
 * read from its array and checked field by field, then written back and compared with the same
 * bytes. Reading is checked apart from writing because a mistake made in both directions would
 * cancel out in the round trip.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "data/AnrSatz.h"
#include "data/GebSatz.h"

namespace kalvoran {
namespace {

// Bytes laid out by hand from the record tables, every field a distinct value
// so that a swapped or shifted field shows.
constexpr std::array<std::uint8_t, 30> kGebBytes = {0x78, 0x56, 0x34, 0x12, // Betrag 0x12345678
                                                    0x7D, 0x00, 0x01, 0x00, // Dauer 0x1007D
                                                    0xE7, 0x03,             // Projekt 999
                                                    0x21,                   // Tln
                                                    0x62, 0x03, 0x05,       // 98-03-05
                                                    0x09, 0x05,             // 09:05
                                                    0x02, 0x0A,             // Port 2, Msn 10
                                                    0x08, 0x91, 0x23, 0x4F, 0xFF, 0xFF,
                                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE};

// Unlike the charge record, the date comes before the participant and the duration has only two
// bytes: 0x2C, 0x01 is 0x012C, so 300. The number starts at byte 10 and fills the record up to 22.
constexpr std::array<std::uint8_t, 22> kAnrBytes = {0x2C, 0x01,       // Dauer 300
                                                    0x63, 0x0C, 0x1F, // 99-12-31
                                                    0x17, 0x3B,       // 23:59
                                                    0xAA,             // Tln
                                                    0x01, 0x0B,       // Port 1, Msn 11
                                                    0x01, 0x71, 0x23, 0x45, 0x6F, 0xFF,
                                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD};

// Numbers are little-endian. The duration is above 16 bits on purpose: reading only two of its
// bytes would give 125 instead of 65661. The number starts at byte 18, and its first and last byte
// show whether it is shifted or cut.
TEST(GebSatz, ReadsEveryFieldAtItsOffset) {
    const GebSatz s = GebSatz::Read(kGebBytes.data());
    EXPECT_EQ(s.Betrag, 0x12345678u);
    EXPECT_EQ(s.Dauer, 0x1007Du);
    EXPECT_EQ(s.Projekt, 999);
    EXPECT_EQ(s.Tln, 0x21);
    EXPECT_EQ(s.Jahr, 98);
    EXPECT_EQ(s.Monat, 3);
    EXPECT_EQ(s.Tag, 5);
    EXPECT_EQ(s.Stunde, 9);
    EXPECT_EQ(s.Minute, 5);
    EXPECT_EQ(s.Port, 2);
    EXPECT_EQ(s.Msn, 10);
    EXPECT_EQ(s.Nummer[0], 0x08);
    EXPECT_EQ(s.Nummer[3], 0x4F);
    EXPECT_EQ(s.Nummer[11], 0xFE);
}

TEST(GebSatz, WritesTheSameThirtyBytesItRead) {
    std::array<std::uint8_t, 31> out;
    // One byte more than the record, as a guard. 0xCC occurs nowhere in the record, so a byte that
    // Write leaves out shows as well as one written too far.
    out.fill(0xCC);
    GebSatz::Read(kGebBytes.data()).Write(out.data());
    EXPECT_TRUE(std::equal(kGebBytes.begin(), kGebBytes.end(), out.begin()));
    EXPECT_EQ(out[30], 0xCC) << "wrote past the record";
}

TEST(AnrSatz, ReadsEveryFieldAtItsOffset) {
    const AnrSatz s = AnrSatz::Read(kAnrBytes.data());
    EXPECT_EQ(s.Dauer, 300);
    EXPECT_EQ(s.Jahr, 99);
    EXPECT_EQ(s.Monat, 12);
    EXPECT_EQ(s.Tag, 31);
    EXPECT_EQ(s.Stunde, 23);
    EXPECT_EQ(s.Minute, 59);
    EXPECT_EQ(s.Tln, 0xAA);
    EXPECT_EQ(s.Port, 1);
    EXPECT_EQ(s.Msn, 11);
    EXPECT_EQ(s.Nummer[0], 0x01);
    EXPECT_EQ(s.Nummer[11], 0xFD);
}

TEST(AnrSatz, WritesTheSameTwentyTwoBytesItRead) {
    // Guard byte as above, here behind the 22 bytes of a call record.
    std::array<std::uint8_t, 23> out;
    out.fill(0xCC);
    AnrSatz::Read(kAnrBytes.data()).Write(out.data());
    EXPECT_TRUE(std::equal(kAnrBytes.begin(), kAnrBytes.end(), out.begin()));
    EXPECT_EQ(out[22], 0xCC) << "wrote past the record";
}

} // namespace
} // namespace kalvoran
