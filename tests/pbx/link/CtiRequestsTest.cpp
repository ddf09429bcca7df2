/*
 * Sends requests through a recording link and compares the bytes that reach it with expected
 * messages. A request is numbered, gets station and connection in its header and goes to the link,
 * whose result comes back to the caller. Sequence number, default station, connection number and
 * random value live in the CtiRequests object and carry over between calls, so tests that expect
 * first-request bytes build a new object. A connection number enters later headers once
 * MatchConnection is given the random byte of the last connect.
 */
#include "pbx/link/CtiRequests.h"

#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/RecordingLink.h"

namespace kalvoran {
namespace {

// The station and the first index of a records request have types of their
// own: swapped, or given as plain numbers, they do not compile.
using ChargesQuery = decltype(&CtiRequests::CtiChargeRecordsQuery);
static_assert(std::is_invocable_v<ChargesQuery, CtiRequests&, Station, RecordIndex>);
static_assert(!std::is_invocable_v<ChargesQuery, CtiRequests&, RecordIndex, Station>);
static_assert(!std::is_invocable_v<ChargesQuery, CtiRequests&, int, int>);
static_assert(
    !std::is_invocable_v<decltype(&CtiRequests::CtiCallRecordsQuery), CtiRequests&, RecordIndex, Station>);
// With a single parameter this pins down Station alone: an int does not convert to it.
static_assert(!std::is_invocable_v<decltype(&CtiRequests::CtiRecordStatistics), CtiRequests&, int>);

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Header of a first request of the run: markers, sequence 126, station, connection 0.
Bytes Header(std::uint8_t length, std::uint8_t station = 0) {
    // A request without data has length 9: the count leaves out byte 0 itself and, unlike a
    // received message, has no checksum bytes in it. Command, subcommand and data length are
    // appended by the caller with Cat.
    return {length, 0xAA, 0xE0, 0x7E, station, 0x00, 0x00};
}

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct BuilderCase {
    // Becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<bool(CtiRequests&)> build;
    // Multi-byte fields differ in order: speed-dial position 0x0123 goes out as 01 23, record
    // index 0x0110 as 10 01. A speed-dial write holds four leading bytes, a count of packed bytes,
    // the packed digits and nine zeros: "0891234" gives 4 + 1 + 4 + 9 = 18 data bytes, "1234"
    // gives 16 because the filler byte of an even number is not sent.
    Bytes expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of a raw byte dump.
void PrintTo(const BuilderCase& c, std::ostream* os) {
    *os << c.name;
}

class BuilderWireBytes : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(BuilderWireBytes, MatchTheRequestTable) {
    test::RecordingLink link;
    // A constant clock keeps the run repeatable, and a new object per case is what makes 126 the
    // sequence number in Header.
    CtiRequests requests([] { return 0u; });
    requests.SetLink(&link);
    ASSERT_TRUE(GetParam().build(requests));
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_THAT(link.sent[0], ElementsAreArray(GetParam().expected));
}

// The data bytes of CtiConnect depend on the random value; checked separately.
INSTANTIATE_TEST_SUITE_P(
    AllRequests, BuilderWireBytes,
    ::testing::Values(
        BuilderCase{"TypeQuery", [](CtiRequests& r) { return r.CtiTypeQuery(); },
                    Cat(Header(9), {0x10, 0x02, 0})},
        BuilderCase{"VersionQuery", [](CtiRequests& r) { return r.CtiVersionQuery(); },
                    Cat(Header(9), {0x10, 0x03, 0})},
        BuilderCase{"SpeedDialBegin", [](CtiRequests& r) { return r.CtiSpeedDialBegin(); },
                    Cat(Header(9), {0x10, 0x14, 0})},
        BuilderCase{"SpeedDialRelease", [](CtiRequests& r) { return r.CtiSpeedDialRelease(); },
                    Cat(Header(9), {0x10, 0x15, 0})},
        BuilderCase{"SpeedDialPrepare", [](CtiRequests& r) { return r.CtiSpeedDialPrepare(); },
                    Cat(Header(9), {0x10, 0x16, 0})},
        BuilderCase{"SpeedDialFinish", [](CtiRequests& r) { return r.CtiSpeedDialFinish(); },
                    Cat(Header(9), {0x10, 0x17, 0})},
        BuilderCase{"SetReleaseCode", [](CtiRequests& r) { return r.CtiSetReleaseCode("4711"); },
                    Cat(Header(14), {0x11, 0x1D, 5, '4', '7', '1', '1', 0})},
        BuilderCase{"ClearReleaseCode", [](CtiRequests& r) { return r.CtiClearReleaseCode(); },
                    Cat(Header(9), {0x11, 0x1E, 0})},
        BuilderCase{"Release", [](CtiRequests& r) { return r.CtiRelease(); },
                    Cat(Header(9), {0x13, 0x00, 0})},
        BuilderCase{"KeepAliveAnswer", [](CtiRequests& r) { return r.CtiKeepAliveAnswer(); },
                    Cat(Header(9), {0x18, 0x20, 0})},
        BuilderCase{"CountryCodeQuery", [](CtiRequests& r) { return r.CtiCountryCodeQuery(); },
                    Cat(Header(12), {0x20, 0x00, 3, 0, 0, 0})},
        BuilderCase{"AreaCodeQuery", [](CtiRequests& r) { return r.CtiAreaCodeQuery(); },
                    Cat(Header(12), {0x20, 0x01, 3, 0, 0, 0})},
        BuilderCase{"PortNumbersQueryAnalogue", [](CtiRequests& r) { return r.CtiPortNumbersQuery(0x20, 0); },
                    Cat(Header(11), {0x20, 0x0B, 2, 0x20, 0})},
        BuilderCase{"PortNumbersQueryS0", [](CtiRequests& r) { return r.CtiPortNumbersQuery(0x40, 2); },
                    Cat(Header(11), {0x20, 0x0B, 2, 0x40, 2})},
        BuilderCase{"PortSettingsQuery", [](CtiRequests& r) { return r.CtiPortSettingsQuery(1); },
                    Cat(Header(11), {0x20, 0x0C, 2, 0x40, 1})},
        BuilderCase{"PttFactorQuery", [](CtiRequests& r) { return r.CtiPttFactorQuery(); },
                    Cat(Header(9), {0x30, 0x02, 0})},
        BuilderCase{"ChargeFactorQuery", [](CtiRequests& r) { return r.CtiChargeFactorQuery(0x21); },
                    Cat(Header(11), {0x30, 0x0B, 2, 0x21, 0xFF})},
        BuilderCase{"SpeedDialRead", [](CtiRequests& r) { return r.CtiSpeedDialRead(0x0123); },
                    Cat(Header(13), {0x40, 0x05, 4, 3, 0, 0x01, 0x23})},
        BuilderCase{"SpeedDialWrite", [](CtiRequests& r) { return r.CtiSpeedDialWrite(5, "0891234"); },
                    Cat(Header(27), {0x41, 0x05, 18, 3, 0, 0x00, 0x05, 4, 0x08, 0x91, 0x23,
                                     0x4F, 0,    0,  0, 0, 0,    0,    0, 0,    0})},
        BuilderCase{
            "SpeedDialWriteEvenDigits", [](CtiRequests& r) { return r.CtiSpeedDialWrite(1, "1234"); },
            Cat(Header(25), {0x41, 0x05, 16, 3, 0, 0x00, 0x01, 2, 0x12, 0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        BuilderCase{"SpeedDialDelete", [](CtiRequests& r) { return r.CtiSpeedDialDelete(0, 0x012B); },
                    Cat(Header(15), {0x43, 0x05, 6, 0x54, 0, 0x00, 0x00, 0x01, 0x2B})},
        BuilderCase{"RecordStatistics", [](CtiRequests& r) { return r.CtiRecordStatistics(Station::B); },
                    Cat(Header(14, 1), {0xB0, 0x0F, 5, 0, 0, 0, 0, 0})},
        BuilderCase{"ChargeRecordsQuery",
                    [](CtiRequests& r) { return r.CtiChargeRecordsQuery(Station::A, RecordIndex(0x0110)); },
                    Cat(Header(11), {0xB0, 0x0B, 2, 0x10, 0x01})},
        BuilderCase{"CallRecordsQuery",
                    [](CtiRequests& r) { return r.CtiCallRecordsQuery(Station::B, RecordIndex(8)); },
                    Cat(Header(11, 1), {0xB0, 0x04, 2, 0x08, 0x00})},
        BuilderCase{"DeleteChargeRecords",
                    [](CtiRequests& r) { return r.CtiDeleteChargeRecords(Station::A); },
                    Cat(Header(11), {0xB3, 0x0B, 2, 0xFF, 0xFF})},
        BuilderCase{"DeleteCallRecords", [](CtiRequests& r) { return r.CtiDeleteCallRecords(Station::B); },
                    Cat(Header(11, 1), {0xB3, 0x04, 2, 0xFF, 0xFF})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CtiRequestsTest, SequenceStartsAt126AndWrapsToZeroAtThe131stRequest) {
    test::RecordingLink link;
    CtiRequests requests;
    requests.SetLink(&link);
    // Numbers 126 to 255 cover 130 requests, so index 129 holds 255 and index 130 is the first
    // after the wrap.
    for (int i = 0; i < 131; ++i)
        requests.CtiTypeQuery();
    EXPECT_EQ(link.sent.front()[3], 126);
    EXPECT_EQ(link.sent[129][3], 255);
    EXPECT_EQ(link.sent[130][3], 0);
}

TEST(CtiRequestsTest, BuildersReturnWhatSendReturns) {
    test::RecordingLink link;
    CtiRequests requests;
    EXPECT_FALSE(requests.CtiTypeQuery()) << "no link set";
    requests.SetLink(&link);
    link.sendResult = false;
    EXPECT_FALSE(requests.CtiVersionQuery());
    link.sendResult = true;
    EXPECT_TRUE(requests.CtiVersionQuery());
}

TEST(CtiRequestsTest, DefaultStationOnlyForRequestsOutsideTheRecordGroup) {
    test::RecordingLink link;
    CtiRequests requests;
    requests.SetLink(&link);
    // Both requests see default station 1; the record query keeps the station it was given, A,
    // which is 0 in the header.
    requests.SetDefaultStation(1);
    requests.CtiTypeQuery();
    requests.CtiChargeRecordsQuery(Station::A, RecordIndex(0));
    EXPECT_EQ(link.sent[0][4], 1);
    EXPECT_EQ(link.sent[1][4], 0);
}

// Connection matching: the connect carries the random byte, the acceptance
// echoes it, and only a matching echo (or number 0) is adopted.
class ConnectionMatchingTest : public ::testing::Test {
protected:
    // The seconds value exceeds 16 bits, and its low half 0x2345 is what the seeding test shares
    // with 0x99992345.
    ConnectionMatchingTest() : requests([] { return 0x12345u; }) { requests.SetLink(&link); }
    std::uint8_t Connect() {
        requests.CtiConnect();
        // Bytes 0 to 9 are header, command, subcommand and data length, so index 10 is the first
        // data byte, the random value. Each call sends another connect and thereby steps the
        // generator.
        return link.sent.back()[10];
    }
    std::uint16_t ConnectionOf(const Bytes& msg) {
        return static_cast<std::uint16_t>(msg[5] | (msg[6] << 8));
    }
    test::RecordingLink link;
    CtiRequests requests;
};

TEST_F(ConnectionMatchingTest, ConnectCarriesRandomByteAndConstant14) {
    const std::uint8_t first = Connect();
    const std::uint8_t second = Connect();
    EXPECT_THAT(link.sent[0], ElementsAre(11, 0xAA, 0xE0, 126, 0, 0, 0, 0x10, 0x00, 2, first, 14));
    EXPECT_NE(requests.RandomValue(), 0);
    EXPECT_NE(first, second) << "every connect steps the generator";
}

TEST_F(ConnectionMatchingTest, SeededFromTheLowSixteenBitsOfTheSeconds) {
    CtiRequests sameLowBits([] { return 0x99992345u; });
    test::RecordingLink other;
    sameLowBits.SetLink(&other);
    sameLowBits.CtiConnect();
    // Connect() is the first connect of the fixture's own object here, so both generators have
    // stepped once from the same seed.
    EXPECT_EQ(other.sent[0][10], Connect());
}

TEST_F(ConnectionMatchingTest, MatchingAcceptanceIsCarriedUntilRelease) {
    const std::uint8_t sent = Connect();
    requests.MatchConnection(0x0203, sent);
    requests.CtiTypeQuery();
    EXPECT_EQ(ConnectionOf(link.sent.back()), 0x0203);
    // The number is cleared after the release has been built, so the release still names the
    // connection it ends and the following query carries 0.
    requests.CtiRelease();
    EXPECT_EQ(ConnectionOf(link.sent.back()), 0x0203) << "the release carries the number in force";
    requests.CtiTypeQuery();
    EXPECT_EQ(ConnectionOf(link.sent.back()), 0);
}

TEST_F(ConnectionMatchingTest, ConnectAlwaysCarriesZero) {
    const std::uint8_t sent = Connect();
    requests.MatchConnection(0x0203, sent);
    // The adopted 0x0203 is still in force here, yet a connect asks for a new connection and so
    // goes out with 0.
    Connect();
    EXPECT_EQ(ConnectionOf(link.sent.back()), 0);
}

TEST_F(ConnectionMatchingTest, ForeignEchoLeavesHeaderNumberAtZero) {
    const std::uint8_t sent = Connect();
    // The cast wraps 256 to 0, so the echo differs from the sent byte whatever the generator gave.
    requests.MatchConnection(0x0203, static_cast<std::uint8_t>(sent + 1));
    EXPECT_EQ(requests.HeaderConnection(), 0);
    requests.CtiTypeQuery();
    EXPECT_EQ(ConnectionOf(link.sent.back()), 0);
}

TEST(CtiRequestsLimitsTest, OverlongTextsAreCutToFitTheBuffer) {
    test::RecordingLink link;
    CtiRequests requests;
    requests.SetLink(&link);
    // Byte 0 can count at most 255: less the nine bytes before the data, 246 remain. The last of
    // them sits at index 10 + 245 = 255 and is the terminating zero, so 245 characters survive.
    requests.CtiSetReleaseCode(std::string(400, 'x'));
    EXPECT_EQ(link.sent[0][0], 255);
    EXPECT_EQ(link.sent[0][9], 246);
    EXPECT_EQ(link.sent[0][255], 0) << "zero byte kept at the end";
    requests.CtiSpeedDialWrite(1, std::string(600, '1'));
    // 600 digits would pack into 300 bytes; together with the other fields they are cut to the
    // same 246.
    EXPECT_EQ(link.sent[1][9], 246);
}

} // namespace
} // namespace kalvoran
