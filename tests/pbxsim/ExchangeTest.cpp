/*
 * Sends decoded requests straight to a simulated exchange, with no line framing between, and
 * compares the command, sub and data of the replies. Each test builds its own Harness from
 * scenario text, usually opens a connection, and then asks; replies given at once and messages
 * sent later by a timer land in the same list. In the replies checked here, a granted request
 * mostly comes back with its command plus 8 and a refused one with its command plus 0x0C, so 0x20
 * becomes 0x28 or 0x2C. Records, connection and speed-dial memory live in the exchange, so the
 * order of requests within a test matters.
 */
#include <gtest/gtest.h>

#include "pbxsim/Exchange.h"
#include "support/VirtualTimers.h"

namespace kalvoran::pbxsim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Exchange A has more records than fit in one packet, 17 charges and 12 calls, while B has a
// single charge record. Packet sizes, deletion counts and the separation of the two stations below
// all rest on these numbers, so changing them means changing those expectations.
const char* kPair = R"(
generation 3
release-code 4711
country 49
area 89
unit-price 121
version ORMALIX 6 V3.12
speeddial 3 0891234
[A]
type 6
port 0 21
port 6 29
s0 1 12 31 32
s0 2 82
factor 21 150
generate charges 17
generate calls 12
[B]
type 4
port 4 49
charge 2026-11-05 10:00 tln=49 port=0 msn=0 dur=60 amount=0,242 number=0301234
)";

// Both callbacks capture this, so a Harness must stay where it was built.
struct Harness {
    test::VirtualTimers timers;
    Scenario scenario;
    std::unique_ptr<Exchange> ex;
    std::vector<SimMessage> out;

    // The extra lines are parsed after the whole base text. A later setting such as "area none"
    // replaces the earlier one, and a repeated "[A]" goes back to that exchange's section.
    explicit Harness(const std::string& text = kPair, const std::string& extra = "") {
        std::string error;
        EXPECT_TRUE(ParseScenario(text + extra, scenario, error)) << error;
        ex = std::make_unique<Exchange>(scenario, timers, 10,
                                        [this](const SimMessage& m) { out.push_back(m); });
        timers.SetExpiry([this](int id) { ex->OnTimer(id); });
    }

    // Returns just the replies given before Receive comes back. A delayed reply or a poll reaches
    // the out list later, when a test advances the timers. The list is cleared first, so earlier
    // messages are gone after each call, and the request carries whatever connection number the
    // exchange holds at that moment.
    std::vector<SimMessage> Ask(std::uint8_t cmd, std::uint8_t sub, Bytes data = {},
                                std::uint8_t station = 0) {
        SimMessage r;
        r.station = station;
        r.connection = ex->Connection();
        r.command = cmd;
        r.sub = sub;
        r.data = std::move(data);
        out.clear();
        ex->Receive(r);
        return out;
    }
    // Fails the test unless exactly one reply came. With none it returns a default message, so
    // that the first element of an empty list is not read.
    SimMessage One(std::uint8_t cmd, std::uint8_t sub, Bytes data = {}, std::uint8_t station = 0) {
        auto replies = Ask(cmd, sub, std::move(data), station);
        EXPECT_EQ(replies.size(), 1u);
        return replies.empty() ? SimMessage{} : replies[0];
    }
    // The assertion leaves only this helper, not the calling test, so a test goes on even when its
    // connection was refused.
    void Connect() {
        auto r = One(0x10, 0x00, {0x5C, 14});
        ASSERT_EQ(r.command, 0x18);
    }
};

TEST(PbxsimExchange, AcceptsAConnectionWithTheEchoedByte) {
    Harness h;
    const SimMessage r = h.One(0x10, 0x00, {0x5C, 14});
    EXPECT_EQ(r.command, 0x18);
    EXPECT_EQ(r.sub, 0x00);
    EXPECT_NE(r.connection, 0);
    ASSERT_FALSE(r.data.empty());
    EXPECT_EQ(r.data[0], 0x5C);
    // A new connection gets a new number.
    const SimMessage again = h.One(0x10, 0x00, {0x01, 14});
    EXPECT_NE(again.connection, r.connection);
}

TEST(PbxsimExchange, RefusesTheFirstKConnections) {
    Harness h(kPair, "refuse 2\n");
    EXPECT_EQ(h.One(0x10, 0x00, {1, 14}).command, 0x1C);
    EXPECT_EQ(h.One(0x10, 0x00, {2, 14}).command, 0x1C);
    const SimMessage ok = h.One(0x10, 0x00, {3, 14});
    EXPECT_EQ(ok.command, 0x18);
    // The byte of the third request comes back, not one kept from the refused attempts.
    EXPECT_EQ(ok.data[0], 3);
}

TEST(PbxsimExchange, ChargeRecordsComeInPacketsOfEightThenIndexOnly) {
    Harness h;
    h.Connect();
    const SimMessage stats = h.One(0xB0, 0x0F, {0, 0, 0, 0, 0});
    EXPECT_EQ(stats.command, 0xB8);
    // Two counts, low byte first: 17 charge records, then 12 call records.
    EXPECT_EQ(stats.data, (Bytes{17, 0, 12, 0, 0}));

    const SimMessage first = h.One(0xB0, 0x0B, {0, 0});
    EXPECT_EQ(first.command, 0xB8);
    // The first two bytes repeat the requested start index, low byte first, and up to eight
    // records of 24 bytes follow.
    EXPECT_EQ(first.data.size(), 2u + 8 * 24);
    // Starting at index 16 of 17 records leaves one. A start past the last record, as with 24
    // below, is still answered, but with the index alone.
    const SimMessage third = h.One(0xB0, 0x0B, {16, 0});
    EXPECT_EQ(third.data.size(), 2u + 1 * 24);
    EXPECT_EQ((Bytes{third.data[0], third.data[1]}), (Bytes{16, 0}));
    const SimMessage beyond = h.One(0xB0, 0x0B, {24, 0});
    EXPECT_EQ(beyond.data, (Bytes{24, 0}));
}

TEST(PbxsimExchange, CallRecordsComeInPacketsOfTen) {
    Harness h;
    h.Connect();
    // Twelve calls make one packet of ten and one of two, at 19 bytes a record.
    EXPECT_EQ(h.One(0xB0, 0x04, {0, 0}).data.size(), 2u + 10 * 19);
    EXPECT_EQ(h.One(0xB0, 0x04, {10, 0}).data.size(), 2u + 2 * 19);
}

TEST(PbxsimExchange, ExchangeBAnswersOnItsStation) {
    Harness h;
    h.Connect();
    const SimMessage b = h.One(0xB0, 0x0B, {0, 0}, 1);
    EXPECT_EQ(b.command, 0xBC);
    EXPECT_EQ(b.station, 1);
    ASSERT_EQ(b.data.size(), 2u + 24);
    // Skips the two index bytes, then takes byte 3 of the record. Participant 49 is stored with
    // one decimal digit in each nibble, hence 0x49.
    EXPECT_EQ(b.data[2 + 3], 0x49); // participant of exchange B's record
    EXPECT_EQ(h.One(0x10, 0x02, {}, 1).data, (Bytes{0, '4'}));
}

// Without a [B] section, requests to station 1 get no reply at all, deletion included. With
// "absent-b empty" the same read is answered like that of a station without records.
TEST(PbxsimExchange, SingleExchangeLeavesStationBUnanswered) {
    const char* single = "generation 2\n[A]\ntype 4\ngenerate charges 3\n";
    Harness silent(single);
    silent.Connect();
    EXPECT_TRUE(silent.Ask(0xB3, 0x0B, {0xFF, 0xFF}, 1).empty());
    EXPECT_TRUE(silent.Ask(0xB0, 0x0B, {0, 0}, 1).empty());

    Harness empty(single, "absent-b empty\n");
    empty.Connect();
    EXPECT_EQ(empty.One(0xB0, 0x0B, {0, 0}, 1).data, (Bytes{0, 0}));
}

TEST(PbxsimExchange, StatisticsCanGoUnanswered) {
    Harness h(kPair, "[A]\nstatistics no\n");
    h.Connect();
    EXPECT_TRUE(h.Ask(0xB0, 0x0F, {0, 0, 0, 0, 0}).empty());
}

TEST(PbxsimExchange, DeletionEmptiesTheStationAndIsAnswered) {
    Harness h;
    h.Connect();
    const SimMessage del = h.One(0xB3, 0x0B, {0xFF, 0xFF});
    EXPECT_EQ(del.command, 0xBB);
    // The reply to a deletion tells how many records were removed, low byte first. Charges and
    // calls are deleted separately, so the calls are still there for the next read.
    EXPECT_EQ(del.data, (Bytes{17, 0}));
    EXPECT_EQ(h.One(0xB0, 0x0B, {0, 0}).data, (Bytes{0, 0}));
    EXPECT_EQ(h.One(0xB0, 0x04, {0, 0}).data.size(), 2u + 10 * 19); // calls stay
    EXPECT_EQ(h.One(0xB3, 0x04, {0xFF, 0xFF}).data, (Bytes{12, 0}));
    EXPECT_EQ(h.One(0xB0, 0x0B, {0, 0}, 1).data.size(), 2u + 24); // B keeps its records
}

TEST(PbxsimExchange, ConfigurationReplies) {
    Harness h;
    h.Connect();
    // Every case runs against the same exchange. A refusal repeats the request data unchanged,
    // while a granted reply puts the values behind or in place of it. Participant numbers and
    // dialling codes hold a decimal digit in each nibble, so 49 is 0x49, but factors are plain
    // numbers with the high byte first: 150 is 0x00, 0x96, and the default 100 is 0x00, 0x64. The
    // participant list of an S0 port has ten pairs of bytes, the unused ones starting with 0xFF.
    struct Case {
        const char* name;
        std::uint8_t cmd, sub;
        Bytes data;
        std::uint8_t replyCmd, replySub;
        Bytes reply;
    } cases[] = {
        {"type", 0x10, 0x02, {}, 0x18, 0x02, {0, '6'}},
        {"S0 port 1 mode", 0x20, 0x0C, {0x40, 1}, 0x28, 0x0C, {0x40, 1, 0x12}},
        {"S0 port 2 links to B", 0x20, 0x0C, {0x40, 2}, 0x28, 0x0C, {0x40, 2, 0x82}},
        {"S0 port 3 unused", 0x20, 0x0C, {0x40, 3}, 0x28, 0x0C, {0x40, 3, 0x00}},
        {"S0 port 4 does not exist", 0x20, 0x0C, {0x40, 4}, 0x2C, 0x0C, {0x40, 4}},
        {"analogue port 0", 0x20, 0x0B, {0x20, 0}, 0x28, 0x0B, {0x20, 0, 0x21}},
        {"analogue port 1 empty", 0x20, 0x0B, {0x20, 1}, 0x28, 0x0B, {0x20, 1, 0xFF}},
        {"door port 6", 0x20, 0x0B, {0x20, 6}, 0x28, 0x0B, {0x20, 6, 0x29}},
        {"port index 8 does not exist", 0x20, 0x0B, {0x20, 8}, 0x2C, 0x0B, {0x20, 8}},
        {"S0 port 1 participants", 0x20, 0x0B, {0x40, 1}, 0x28, 0x0B, {0x40, 1, 0x31, 0, 0x32, 0, 0xFF, 0,
                                                                       0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0,
                                                                       0xFF, 0, 0xFF, 0, 0xFF, 0}},
        {"charge factor of 21", 0x30, 0x0B, {0x21, 0xFF}, 0x38, 0x0B, {0x21, 0, 0x00, 0x96}},
        {"charge factor default", 0x30, 0x0B, {0x31, 0xFF}, 0x38, 0x0B, {0x31, 0, 0x00, 0x64}},
        {"charge factor of a stranger", 0x30, 0x0B, {0x77, 0xFF}, 0x3C, 0x0B, {0x77, 0xFF}},
        {"unit price", 0x30, 0x02, {}, 0x38, 0x02, {0, 121}},
        {"country code",
         0x20,
         0x00,
         {0, 0, 0},
         0x28,
         0x00,
         {0, 0, 0, 0x49, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"area code",
         0x20,
         0x01,
         {0, 0, 0},
         0x28,
         0x01,
         {0, 0, 0, 0x89, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        const SimMessage r = h.One(c.cmd, c.sub, c.data);
        EXPECT_EQ(r.command, c.replyCmd) << c.name;
        EXPECT_EQ(r.sub, c.replySub) << c.name;
        EXPECT_EQ(r.data, c.reply) << c.name;
    }
}

TEST(PbxsimExchange, NoAreaCodeIsSentAsFF) {
    Harness h(kPair, "area none\n");
    // No connection was opened before; this query is answered all the same.
    EXPECT_EQ(h.One(0x20, 0x01, {0, 0, 0}).data[3], 0xFF);
}

TEST(PbxsimExchange, VersionTextFromDataByteFour) {
    Harness h;
    const SimMessage v = h.One(0x10, 0x03);
    EXPECT_EQ(v.command, 0x18);
    EXPECT_EQ(v.sub, 0x03);
    const std::string text(v.data.begin() + 4, v.data.end());
    // The closing zero byte is part of the reply, so it is added to the expected text.
    EXPECT_EQ(text, std::string("ORMALIX 6 V3.12") + '\0');
}

TEST(PbxsimExchange, GenerationTwoIsSilentToTheVersionQuery) {
    // The program takes every answer to this query for generation 3.
    Harness h("generation 2\nversion ORMALIX 4 V2.05\n[A]\n");
    h.Connect();
    EXPECT_TRUE(h.Ask(0x10, 0x03).empty());
    // The exchange itself is still there.
    EXPECT_EQ(h.One(0xB0, 0x0F, {0, 0, 0, 0, 0}).command, 0xB8);
}

TEST(PbxsimExchange, ReleaseCodeAcceptedOrRefused) {
    Harness h;
    h.Connect();
    // The code travels as characters with a closing zero byte. A wrong one gets a single refusal,
    // while the right one gets the acceptance and then a second message, sub 0x23, when the remote
    // query is switched on.
    const auto wrong = h.Ask(0x11, 0x1D, {'1', '2', '3', '4', 0});
    ASSERT_EQ(wrong.size(), 1u);
    EXPECT_EQ(wrong[0].command, 0x1D);
    const auto right = h.Ask(0x11, 0x1D, {'4', '7', '1', '1', 0});
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ((std::pair{right[0].command, right[0].sub}),
              (std::pair<std::uint8_t, std::uint8_t>{0x19, 0x1D}));
    EXPECT_EQ((std::pair{right[1].command, right[1].sub}),
              (std::pair<std::uint8_t, std::uint8_t>{0x19, 0x23}));
    EXPECT_TRUE(h.ex->RemoteQueryActive());
    // Clearing mirrors this: the acknowledgement comes first, then sub 0x23 again, now with
    // command 0x1B.
    const auto cleared = h.Ask(0x11, 0x1E);
    ASSERT_EQ(cleared.size(), 2u);
    EXPECT_EQ((std::pair{cleared[0].command, cleared[0].sub}),
              (std::pair<std::uint8_t, std::uint8_t>{0x19, 0x1E}));
    EXPECT_EQ((std::pair{cleared[1].command, cleared[1].sub}),
              (std::pair<std::uint8_t, std::uint8_t>{0x1B, 0x23}));
    EXPECT_FALSE(h.ex->RemoteQueryActive());
}

TEST(PbxsimExchange, SpeedDialWriteSequenceAndRead) {
    Harness h;
    h.Connect();
    EXPECT_EQ(h.One(0x10, 0x14).command, 0x18);
    EXPECT_EQ(h.One(0x10, 0x16).command, 0x18);
    EXPECT_EQ(h.One(0x43, 0x05, {0x54, 0, 0, 0, 0, 199}).command, 0x4B);
    // The entry that the scenario put at position 3 is gone before the new one is written.
    EXPECT_TRUE(h.ex->SpeedDial().empty());
    // Position 5, digits 0891234: the program's own write request.
    const SimMessage w =
        h.One(0x41, 0x05, {3, 0, 0x00, 0x05, 4, 0x08, 0x91, 0x23, 0x4F, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(w.command, 0x49);
    EXPECT_EQ(h.One(0x10, 0x17).sub, 0x17);
    EXPECT_EQ(h.One(0x10, 0x15).sub, 0x15);

    const SimMessage r = h.One(0x40, 0x05, {3, 0, 0, 0});
    EXPECT_EQ(r.command, 0x48);
    // After the four bytes of the request come positions 0 to 9, each with a length byte and its
    // digits. An empty position is a lone zero, so position 5 has its length 4 at index 9.
    const Bytes expected = {3, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0x08, 0x91, 0x23, 0x4F, 0, 0, 0, 0};
    EXPECT_EQ(r.data, expected);
}

TEST(PbxsimExchange, SpeedDialRefusalsAndFailures) {
    Harness begin(kPair, "speeddial-refuse begin\n");
    EXPECT_EQ(begin.One(0x10, 0x14).command, 0x1C);
    Harness prepare(kPair, "speeddial-refuse prepare\nspeeddial-fail 2\n");
    EXPECT_EQ(prepare.One(0x10, 0x14).command, 0x18);
    EXPECT_EQ(prepare.One(0x10, 0x16).command, 0x1C);
    const Bytes write = {3, 0, 0x00, 0x05, 1, 0x1F, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Writes are still taken after the refused preparation, and it is the writes alone that
    // "speeddial-fail 2" counts.
    EXPECT_EQ(prepare.One(0x41, 0x05, write).command, 0x49);
    EXPECT_EQ(prepare.One(0x41, 0x05, write).command, 0x4D); // the second write fails
    // Position 65535 (speed-dial number 99) is outside the memory.
    EXPECT_EQ(prepare.One(0x41, 0x05, {3, 0, 0xFF, 0xFF, 1, 0x1F, 0, 0, 0, 0, 0, 0, 0, 0, 0}).command, 0x4D);
}

TEST(PbxsimExchange, KeepAlivePollsAndForgetsASilentProgram) {
    Harness h(kPair, "keepalive 20 2\n");
    h.Connect();
    const std::uint16_t conn = h.ex->Connection();
    h.out.clear();
    h.timers.Advance(19'999);
    EXPECT_TRUE(h.out.empty());
    h.timers.Advance(1);
    ASSERT_EQ(h.out.size(), 1u);
    EXPECT_EQ((std::pair{h.out[0].command, h.out[0].sub}),
              (std::pair<std::uint8_t, std::uint8_t>{0x10, 0x20}));
    EXPECT_EQ(h.out[0].connection, conn);
    // Ask also clears the list, so the two messages counted next are the polls 20 and 40 seconds
    // after this answer.
    h.Ask(0x18, 0x20); // answered: the count starts again
    h.timers.Advance(40'000);
    EXPECT_EQ(h.out.size(), 2u);
    h.timers.Advance(20'000); // a third poll would exceed two unanswered ones
    EXPECT_EQ(h.out.size(), 2u);
    // The connection is given up when the third poll would be due, not when the second goes out.
    EXPECT_EQ(h.ex->Connection(), 0);
}

TEST(PbxsimExchange, ReleaseEndsTheConnection) {
    Harness h(kPair, "keepalive 20\n");
    h.Connect();
    EXPECT_EQ(h.One(0x13, 0x00).command, 0x19);
    EXPECT_EQ(h.ex->Connection(), 0);
    h.out.clear();
    // Three poll intervals pass, so a keep-alive timer left running would show up here.
    h.timers.Advance(60'000);
    EXPECT_TRUE(h.out.empty());
}

TEST(PbxsimExchange, EndsTheConnectionAfterNRequestsOnce) {
    // The connection request is not counted: the second request after it gets its normal reply and
    // then the end message. The same two requests on the next connection show that the fault does
    // not come back.
    Harness h(kPair, "fault end 2\n");
    h.Connect();
    EXPECT_EQ(h.Ask(0xB0, 0x0F, {0, 0, 0, 0, 0}).size(), 1u);
    const auto second = h.Ask(0xB0, 0x0B, {0, 0});
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ((std::pair{second[1].command, second[1].sub}),
              (std::pair<std::uint8_t, std::uint8_t>{0x1B, 0x00}));
    h.Connect();
    EXPECT_EQ(h.Ask(0xB0, 0x0F, {0, 0, 0, 0, 0}).size(), 1u);
    EXPECT_EQ(h.Ask(0xB0, 0x0B, {0, 0}).size(), 1u);
}

TEST(PbxsimExchange, LateRepliesWaitTheirTime) {
    Harness h(kPair, "fault late 16000 2\n");
    // Unlike "fault end", the count here includes the connection request, so the statistics query
    // is number 2 and waits 16000 ms.
    h.Connect(); // the first request is answered at once
    EXPECT_TRUE(h.Ask(0xB0, 0x0F, {0, 0, 0, 0, 0}).empty());
    h.timers.Advance(15'999);
    EXPECT_TRUE(h.out.empty());
    h.timers.Advance(1);
    ASSERT_EQ(h.out.size(), 1u);
    EXPECT_EQ(h.out[0].command, 0xB8);
}

} // namespace
} // namespace kalvoran::pbxsim
