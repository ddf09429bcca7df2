/*
 * Pins down the bytes on the line: the checksum, the frame built from a message, the escaping of
 * reserved bytes and the decoding of a message. Expected frames are written out in full where
 * possible, so a change in byte order or escaping shows at once.
 */
#include <gtest/gtest.h>

#include "pbxsim/SimMessage.h"
#include "pbxsim/WireBytes.h"

namespace kalvoran::pbxsim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The same bytes run with both bases. For abc the bases differ by 3000 hex but the results by
// 1800, so the base goes through the calculation and is not just added at the end.
struct ChecksumCase {
    const char* name;
    Bytes bytes;
    std::uint16_t base;
    std::uint16_t expected;
};

TEST(PbxsimWire, ChecksumMatchesTheLineExamples) {
    const ChecksumCase cases[] = {
        {"abc, generation 3", {'a', 'b', 'c'}, 0x8000, 0x40AC},
        {"abc, generation 2", {'a', 'b', 'c'}, 0xB000, 0x58AC},
        {"01 02, generation 3", {0x01, 0x02}, 0x8000, 0x8002},
        {"01 02, generation 2", {0x01, 0x02}, 0xB000, 0xB002},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameChecksum(c.bytes.data(), c.bytes.size(), c.base), c.expected) << c.name;
}

TEST(PbxsimWire, TypeQueryFrameIsByteExact) {
    // The type query with sequence 126, station 0, connection 0, base 0x8000.
    SimMessage m;
    m.sequence = 126;
    m.command = 0x10;
    m.sub = 0x02;
    // The second header byte is E0, itself reserved, and so goes out as E0 00. 62 09 is the
    // checksum and E8 ends the frame.
    const Bytes expected = {0xAA, 0xE0, 0x00, 0x7E, 0x00, 0x00, 0x00, 0x10, 0x02, 0x00, 0x62, 0x09, 0xE8};
    EXPECT_EQ(EncodeFrame(m.Encode(), 0x8000), expected);
}

TEST(PbxsimWire, ReservedBytesAreEscapedInDataAndChecksum) {
    SimMessage m;
    m.command = 0x28;
    m.sub = 0x00;
    m.data = {0xE8, 0x41};
    const Bytes frame = EncodeFrame(m.Encode(), 0x8000);
    // The data byte 0xE8 goes out as ESC 0x08 and does not end the frame.
    const Bytes head = {0xAA, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x02, 0xE0, 0x08, 0x41};
    // At least two checksum bytes and the end byte follow; an escaped checksum byte would add one
    // more.
    ASSERT_GE(frame.size(), head.size() + 3);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(frame.back(), 0xE8);
    for (std::size_t i = head.size(); i + 1 < frame.size(); ++i) {
        if (frame[i] == 0xE0) {
            // Steps over the byte behind the ESC, which must be below 10 hex.
            ++i;
            EXPECT_LT(frame[i], 0x10);
        } else {
            EXPECT_NE(frame[i] & 0xF0, 0xE0) << "unescaped reserved byte at " << i;
        }
    }
}

TEST(PbxsimWire, ChecksumByteInTheReservedRangeIsEscaped) {
    // Data byte 0xDA gives the checksum 0xB5E0 (worked out by hand from the
    // checksum rule); its low byte goes out as ESC 0x00.
    SimMessage m;
    m.command = 0x28;
    m.data = {0xDA};
    const Bytes expected = {0xAA, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28,
                            0x00, 0x01, 0xDA, 0xB5, 0xE0, 0x00, 0xE8};
    EXPECT_EQ(EncodeFrame(m.Encode(), 0x8000), expected);
}

TEST(PbxsimWire, DecodeBoundsTheDataLengthByTheBytesPresent) {
    // The length byte claims nine data bytes but one is there, so one is taken. The connection is
    // stored low byte first: 34 12 is 1234 hex. Nine bytes are too few for the ten that come
    // before the data.
    const Bytes shortMsg = {0x0C, 0xAA, 0xE0, 1, 1, 0x34, 0x12, 0xB0, 0x0B, 0x09, 0x05};
    auto m = SimMessage::Decode(shortMsg);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->station, 1);
    EXPECT_EQ(m->connection, 0x1234);
    EXPECT_EQ(m->data, Bytes{0x05});
    EXPECT_FALSE(SimMessage::Decode(Bytes(9, 0)));
}

} // namespace
} // namespace kalvoran::pbxsim
