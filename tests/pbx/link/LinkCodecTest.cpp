/*
 * Checks the serial framing in both directions: a message loses its count byte, gets a checksum,
 * has reserved bytes escaped and is closed by 0xE8, and decoding undoes this or returns nothing.
 * Encoder and decoder must use the same checksum base.
 */
#include "pbx/link/LinkCodec.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pbx/link/CtiRequests.h"
#include "support/RecordingLink.h"

namespace kalvoran {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct ChecksumCase {
    Bytes bytes;
    std::uint16_t base;
    std::uint16_t expected;
};

TEST(LinkChecksumTest, Examples) {
    const Bytes abc = {'a', 'b', 'c'};
    // The sum is halved before each further byte, takes in the base when the bit shifted out was
    // 1, and then the byte is added. For "abc" with 0x8000: 0x0061, then 0x8030 + 0x62 = 0x8092,
    // then 0x4049 + 0x63 = 0x40AC. No bytes give 0.
    const ChecksumCase cases[] = {
        {abc, 0x8000, 0x40AC},          {abc, 0xB000, 0x58AC}, {{0x01, 0x02}, 0x8000, 0x8002},
        {{0x01, 0x02}, 0xB000, 0xB002}, {{}, 0x8000, 0x0000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkChecksum(c.bytes.data(), c.bytes.size(), c.base), c.expected)
            << std::hex << c.base << " over " << c.bytes.size() << " bytes";
}

CtiMsg FirstTypeQuery() {
    test::RecordingLink link;
    CtiRequests requests;
    requests.SetLink(&link);
    requests.CtiTypeQuery();
    // Returned by value, since the requests object ends with the function.
    return requests.Buffer();
}

TEST(LinkFrameTest, TypeQueryWireExample) {
    // A reserved byte goes out as 0xE0 and its distance from 0xE0, so 0xE0 itself becomes E0 00.
    // The checksum 0x6209 follows the data high byte first.
    EXPECT_THAT(EncodeFrame(FirstTypeQuery(), 0x8000),
                ElementsAre(0xAA, 0xE0, 0x00, 0x7E, 0x00, 0x00, 0x00, 0x10, 0x02, 0x00, 0x62, 0x09, 0xE8));
}

TEST(LinkFrameTest, ReservedDataAndChecksumBytesAreEscaped) {
    CtiMsg m;
    m.bytes[0] = 3;
    m.bytes[1] = 0xE8;
    m.bytes[2] = 0xF0; // not reserved
    m.bytes[3] = 0x00;
    // Checksum with base 0x8000 over E8 F0 00: 0x00E8 -> 0x0074+0xF0 = 0x0164 -> 0x00B2.
    const Bytes wire = EncodeFrame(m, 0x8000);
    EXPECT_THAT(wire, ElementsAre(0xE0, 0x08, 0xF0, 0x00, 0x00, 0xB2, 0xE8));
}

TEST(LinkFrameTest, ChecksumByteInReservedRangeIsEscaped) {
    // Base 0x8000 over the single byte 0xE5 gives 0x00E5: its low byte is reserved.
    CtiMsg m;
    m.bytes[0] = 1;
    m.bytes[1] = 0xE5;
    EXPECT_THAT(EncodeFrame(m, 0x8000), ElementsAre(0xE0, 0x05, 0x00, 0xE0, 0x05, 0xE8));
}

TEST(LinkFrameTest, DecodeRoundTripAndRejections) {
    const CtiMsg msg = FirstTypeQuery();
    const Bytes wire = EncodeFrame(msg, 0x8000);
    const auto decoded = DecodeFrame(wire.data(), wire.size(), 0x8000);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Length(), 11) << "count includes the two checksum bytes";
    EXPECT_TRUE(decoded->Is(0x10, 0x02));
    EXPECT_EQ(decoded->bytes[2], 0xE0) << "escape restored";

    EXPECT_FALSE(DecodeFrame(wire.data(), wire.size(), 0xB000)) << "other base";
    Bytes corrupt = wire;
    // Index 3 is the sequence number, behind the two-byte escape of 0xE0.
    corrupt[3] ^= 0x01;
    EXPECT_FALSE(DecodeFrame(corrupt.data(), corrupt.size(), 0x8000));
    // The checksum of no bytes is 0x0000 and would match here, so the size has to decide.
    const Bytes twoBytes = {0x00, 0x00, 0xE8};
    EXPECT_FALSE(DecodeFrame(twoBytes.data(), twoBytes.size(), 0x8000)) << "END after two bytes";
    const Bytes noEnd(wire.begin(), wire.end() - 1);
    EXPECT_FALSE(DecodeFrame(noEnd.data(), noEnd.size(), 0x8000));
    CtiMsg longer = msg;
    // Byte 9 still says no data, so a tenth byte contradicts it though the checksum is right.
    longer.bytes[0] = static_cast<std::uint8_t>(longer.bytes[0] + 1); // one byte more, checksum over it
    const Bytes added = EncodeFrame(longer, 0x8000);
    EXPECT_FALSE(DecodeFrame(added.data(), added.size(), 0x8000)) << "count disagrees with n";
    Bytes tooLong(300, 0x01);
    tooLong.push_back(0xE8);
    EXPECT_FALSE(DecodeFrame(tooLong.data(), tooLong.size(), 0x8000));
}

} // namespace
} // namespace kalvoran
