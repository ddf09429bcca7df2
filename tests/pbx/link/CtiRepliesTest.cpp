/*
 * Builds received messages byte by byte and checks what the readers take from them. A reader
 * yields a value when command and subcommand fit its reply, and otherwise an empty result, so
 * presence is asserted before a test looks inside. Digit strings stop at an F nibble, and
 * multi-byte numbers differ in byte order from reply to reply.
 */
#include "pbx/link/CtiReplies.h"

#include <initializer_list>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kalvoran {
namespace {

using ::testing::ElementsAre;

// A received message as the serial link hands it over (byte 0 counts the frame
// bytes including the two checksum bytes, which follow the data).
CtiMsg Reply(std::uint8_t command, std::uint8_t sub, std::initializer_list<std::uint8_t> data,
             std::uint16_t connection = 0, std::uint8_t station = 0) {
    CtiMsg m;
    // Nine bytes follow byte 0 before the data, then two of checksum: one data byte gives 12.
    m.bytes[0] = static_cast<std::uint8_t>(9 + data.size() + 2);
    m.bytes[1] = 0xAA;
    m.bytes[2] = 0xE0;
    m.bytes[4] = station;
    // The connection number goes low byte first: 0x0102 becomes 02 01.
    m.bytes[5] = static_cast<std::uint8_t>(connection & 0xFF);
    m.bytes[6] = static_cast<std::uint8_t>(connection >> 8);
    m.bytes[7] = command;
    m.bytes[8] = sub;
    m.bytes[9] = static_cast<std::uint8_t>(data.size());
    std::size_t i = 10;
    for (auto b : data)
        m.bytes[i++] = b;
    m.bytes[i] = 0x12; // checksum bytes: never data
    m.bytes[i + 1] = 0x34;
    return m;
}

TEST(CtiRepliesTest, ConnectionAndKeepAlive) {
    const auto accepted = ReadAcceptance(Reply(0x18, 0x00, {0x5A}, 0x0102));
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->connection, 0x0102);
    EXPECT_EQ(accepted->echoedByte, 0x5A);
    EXPECT_EQ(ReadKeepAlivePoll(Reply(0x10, 0x20, {}, 7)), 7);
    EXPECT_FALSE(ReadAcceptance(Reply(0x18, 0x02, {0, 'S'})));
}

TEST(CtiRepliesTest, ConfigurationValues) {
    EXPECT_EQ(ReadExchangeType(Reply(0x18, 0x02, {0, 'S'})), 'S');
    // The text starts at data byte 4 and ends at the zero, so the 'x' behind it is dropped.
    EXPECT_EQ(ReadSoftwareVersion(Reply(0x18, 0x03, {1, 2, 3, 4, 'V', '3', '.', '1', 0, 'x'})), "V3.1");
    EXPECT_EQ(ReadCountryCode(Reply(0x28, 0x00, {0, 0, 0, 0x49, 0xFF})), "49");
    EXPECT_EQ(ReadAreaCode(Reply(0x28, 0x01, {0, 0, 0, 0x89, 0x1F})), "891");
    EXPECT_EQ(ReadAreaCode(Reply(0x28, 0x01, {0, 0, 0, 0xFF})), "");
    EXPECT_EQ(ReadPttFactor(Reply(0x38, 0x02, {0, 121})), 121);
    // The factor is high byte first: 0x01, 0x2C is 256 + 44 = 300.
    const auto factor = ReadChargeFactor(Reply(0x38, 0x0B, {0x21, 0, 0x01, 0x2C}));
    ASSERT_TRUE(factor);
    EXPECT_EQ(factor->participant, 0x21);
    EXPECT_EQ(factor->factor, 300);
}

TEST(CtiRepliesTest, PortNumbers) {
    const auto analogue = ReadPortNumbers(Reply(0x28, 0x0B, {0x20, 3, 0x24}));
    ASSERT_TRUE(analogue);
    EXPECT_EQ(analogue->port, 3);
    EXPECT_THAT(analogue->participants, ElementsAre(0x24));
    // With 0x40 the participants stand in every second data byte from index 2, and the result has
    // ten places however few arrive.
    const auto s0 = ReadPortNumbers(Reply(0x28, 0x0B, {0x40, 1, 0x31, 0, 0x32, 0, 0xFF}));
    ASSERT_TRUE(s0);
    ASSERT_EQ(s0->participants.size(), 10u);
    EXPECT_EQ(s0->participants[0], 0x31);
    EXPECT_EQ(s0->participants[1], 0x32);
    EXPECT_EQ(s0->participants[9], 0xFF) << "places the reply does not carry are empty";
    const auto mode = ReadPortMode(Reply(0x28, 0x0C, {0x40, 2, 0x82}));
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->port, 2);
    EXPECT_EQ(mode->mode, 0x82);
}

TEST(CtiRepliesTest, RecordRepliesFromEitherCommand) {
    // Here the counts come low byte first, so 0x2C, 0x01 is again 300.
    const auto stats = ReadRecordStatistics(Reply(0xBC, 0x0F, {0x2C, 0x01, 0x05, 0x00, 9}));
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->command, 0xBC);
    EXPECT_EQ(stats->chargeRecords, 300);
    EXPECT_EQ(stats->callRecords, 5);

    const CtiMsg reply = Reply(0xB8, 0x0B, {0x08, 0x00, 1, 2, 3});
    const auto charges = ReadChargeRecords(reply);
    ASSERT_TRUE(charges);
    EXPECT_EQ(charges->firstIndex, 8);
    EXPECT_THAT(charges->records, ElementsAre(1, 2, 3)) << "the checksum bytes are not records";
    // Subcommand 0x0B belongs to charge records, and command 0xB0 is the request, not a reply.
    EXPECT_FALSE(ReadCallRecords(Reply(0xB8, 0x0B, {0, 0})));
    EXPECT_FALSE(ReadChargeRecords(Reply(0xB0, 0x0B, {0, 0})));
}

TEST(CtiRepliesTest, SpeedDialPositionsStopAtAnEntryRunningPastTheData) {
    // After position 0x000A come length-prefixed numbers: two bytes 08 9F give "089", length 0
    // gives an empty one, and length 5 with one byte left ends the list without an entry.
    const auto read =
        ReadSpeedDialPositions(Reply(0x48, 0x05, {3, 0, 0x00, 0x0A, 2, 0x08, 0x9F, 0, 5, 0x12}));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->firstPosition, 10);
    EXPECT_THAT(read->numbers, ElementsAre("089", ""));
}

TEST(CtiRepliesTest, DataLengthIsBoundedByTheBuffer) {
    CtiMsg m = Reply(0xB8, 0x0B, {});
    m.bytes[9] = 0xFF; // claims more than a message can hold
    const auto block = ReadChargeRecords(m);
    ASSERT_TRUE(block);
    // Two data bytes are the first index; the rest up to the buffer's end count as records.
    EXPECT_EQ(block->records.size(), CtiMsg::kMaxData - 2);
    EXPECT_EQ(m.DataByte(300), 0);
}

} // namespace
} // namespace kalvoran
