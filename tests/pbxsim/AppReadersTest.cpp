/*
 * Sends requests to the simulated exchange within the process and reads its replies with the
 * program's own decoders. A scenario text sets up the exchange, one request yields one reply
 * message, and the decoded values are compared with the parsed scenario. Charge and call records
 * are fetched packet by packet with a rising index, so the ends of the lists are tested along with
 * the fields. Time is virtual, so no test waits.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "pbx/link/CtiReplies.h"
#include "pbx/ops/CallRecordLayout.h"
#include "pbx/ops/ChargeRecordLayout.h"
#include "pbxsim/Exchange.h"
#include "support/VirtualTimers.h"

// The exchange's replies read with the program's own readers must give back
// the records and the configuration of the scenario.
namespace kalvoran::pbxsim {
namespace {

// The exchange's callback holds the address of this object, so a Sim has to stay where it was
// built and must not be moved.
struct Sim {
    test::VirtualTimers timers;
    Scenario s;
    std::unique_ptr<Exchange> ex;
    std::vector<SimMessage> out;

    explicit Sim(const std::string& text) {
        std::string error;
        // Reports the parser's own message, so a mistake in a scenario text is told apart from a
        // wrong reply.
        EXPECT_TRUE(ParseScenario(text, s, error)) << error;
        ex = std::make_unique<Exchange>(s, timers, 10, [this](const SimMessage& m) { out.push_back(m); });
    }
    CtiMsg Ask(std::uint8_t cmd, std::uint8_t sub, std::vector<std::uint8_t> data, std::uint8_t station = 0) {
        SimMessage r;
        r.station = station;
        r.command = cmd;
        r.sub = sub;
        r.data = std::move(data);
        // Drops earlier replies, so that the count below concerns this request alone.
        out.clear();
        ex->Receive(r);
        CtiMsg m;
        // Only a single reply is copied. With none or several the caller gets a message without
        // content, and the expectation below fails.
        if (out.size() == 1) {
            const auto bytes = out[0].Encode();
            std::memcpy(m.bytes.data(), bytes.data(), bytes.size());
        }
        EXPECT_EQ(out.size(), 1u);
        return m;
    }
};

// Every charge record of one station, read packet by packet as the program does.
std::vector<GebSatz> ReadAllCharges(Sim& sim, std::uint8_t generation, std::uint8_t station) {
    std::vector<GebSatz> got;
    // Packets start at multiples of eight, and the last possible start below 1000 is 992. The
    // request carries the index low byte first.
    for (std::uint16_t index = 0; index < 1000; index += 8) {
        const CtiMsg m = sim.Ask(
            0xB0, 0x0B, {static_cast<std::uint8_t>(index & 0xFF), static_cast<std::uint8_t>(index >> 8)},
            station);
        auto block = ReadChargeRecords(m);
        EXPECT_TRUE(block);
        // An empty packet marks the end when the number of records is a multiple of eight, as with
        // the eight of exchange B.
        if (!block || block->records.empty())
            break;
        EXPECT_EQ(block->firstIndex, index);
        // The generation alone does not settle the layout, because generation 2 has records of two
        // sizes. The length of the block decides between them.
        auto layout = ChooseChargeLayout(generation, block->records.size());
        EXPECT_TRUE(layout);
        if (!layout)
            break;
        const std::size_t size = RecordSize(*layout);
        for (std::size_t at = 0; at + size <= block->records.size(); at += size)
            got.push_back(DecodeChargeRecord(*layout, block->records.data() + at));
        // A short packet is the last one. With 203 records the packet at index 200 holds three,
        // and no further request is made.
        if (block->records.size() / size < 8)
            break;
    }
    return got;
}

// The index i is only printed on failure, to name the record that differs. Unknown amounts and
// missing projects have marker values of their own on the program's side.
void ExpectSame(const ChargeRecord& want, const GebSatz& got, std::uint32_t unknownAmount, std::size_t i) {
    EXPECT_EQ(got.Betrag, want.amountUnknown ? unknownAmount : want.amount) << i;
    EXPECT_EQ(got.Dauer, want.duration) << i;
    EXPECT_EQ(got.Tln, want.tln) << i;
    EXPECT_EQ(got.Jahr, want.year) << i;
    EXPECT_EQ(got.Monat, want.month) << i;
    EXPECT_EQ(got.Tag, want.day) << i;
    EXPECT_EQ(got.Stunde, want.hour) << i;
    EXPECT_EQ(got.Minute, want.minute) << i;
    EXPECT_EQ(got.Port, want.port) << i;
    EXPECT_EQ(got.Msn, want.msn) << i;
    EXPECT_EQ(got.Projekt, want.project == ChargeRecord::kNoProject ? 0xFFFF : want.project) << i;
    EXPECT_EQ(got.Nummer, want.number) << i;
}

TEST(PbxsimAppReaders, ChargeRecordsOfEveryLayoutComeBack) {
    // Three bytes with every bit set read as 0xFFFFFF and two as 0xFFFF. In the 22-byte layout the
    // value is taken times ten: 65535 * 10 is 655350.
    struct Case {
        const char* head;
        std::uint8_t generation;
        std::uint32_t unknownAmount; // the amount field with every bit set, as the program reads it
    } cases[] = {
        {"generation 3\n", '3', 0xFFFFFF},
        {"generation 2\nlayout G2-24\n", '2', 0xFFFF},
        {"generation 2\nlayout G2-22\n", '2', 655350},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        Sim sim(std::string(c.head) +
                "seed 5\nunknown-amounts yes\n[A]\nport 0 21\nport 1 22\ngenerate charges 203\n"
                "[B]\ntype 4\ngenerate charges 8\n");
        // Station 0 is exchange A and station 1 is B. The size is asserted first because the loop
        // indexes both lists together.
        const auto a = ReadAllCharges(sim, c.generation, 0);
        ASSERT_EQ(a.size(), 203u);
        for (std::size_t i = 0; i < a.size(); ++i)
            ExpectSame(sim.s.a.charges[i], a[i], c.unknownAmount, i);
        const auto b = ReadAllCharges(sim, c.generation, 1);
        ASSERT_EQ(b.size(), 8u);
        for (std::size_t i = 0; i < b.size(); ++i)
            ExpectSame(sim.s.b.charges[i], b[i], c.unknownAmount, i);
    }
}

TEST(PbxsimAppReaders, ThousandRecordsEndWithAFullPacketAt992) {
    Sim sim("[A]\ngenerate charges 1000\n");
    // 992 is 0x03E0 and travels as E0 03, so this request needs both index bytes.
    const CtiMsg last = sim.Ask(0xB0, 0x0B, {992 & 0xFF, 992 >> 8});
    auto block = ReadChargeRecords(last);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->firstIndex, 992);
    EXPECT_EQ(block->records.size(), 8u * 24);
    // The packet at 992 is full, so here the loop stops at its own limit and not at a short
    // packet.
    EXPECT_EQ(ReadAllCharges(sim, '3', 0).size(), 1000u);
}

TEST(PbxsimAppReaders, CallRecordsComeBack) {
    // The hand-written call adds the border case of no duration and an empty number to the 74
    // generated ones.
    Sim sim("seed 9\n[A]\nport 0 21\ngenerate calls 74\ncall 2026-12-01 08:00 tln=AA dur=0 number=\n");
    ASSERT_EQ(sim.s.a.calls.size(), 75u);
    std::size_t n = 0;
    // Call records come ten to a packet, and the last one, at index 70, holds five. The index
    // stays below 256, so its high byte can be a fixed zero.
    for (std::uint16_t index = 0; index < 75; index += 10) {
        auto block = ReadCallRecords(sim.Ask(0xB0, 0x04, {static_cast<std::uint8_t>(index), 0}));
        ASSERT_TRUE(block);
        for (std::size_t at = 0; at + kCallRecordSize <= block->records.size(); at += kCallRecordSize, ++n) {
            const AnrSatz got = DecodeCallRecord(block->records.data() + at);
            const CallRecord& want = sim.s.a.calls[n];
            EXPECT_EQ(got.Dauer, want.duration) << n;
            EXPECT_EQ(got.Jahr, want.year) << n;
            EXPECT_EQ(got.Monat, want.month) << n;
            EXPECT_EQ(got.Tag, want.day) << n;
            EXPECT_EQ(got.Stunde, want.hour) << n;
            EXPECT_EQ(got.Minute, want.minute) << n;
            EXPECT_EQ(got.Tln, want.tln) << n;
            EXPECT_EQ(got.Port, want.port) << n;
            EXPECT_EQ(got.Msn, want.msn) << n;
            EXPECT_EQ(got.Nummer, want.number) << n;
        }
    }
    // The counter ran on across all packets, so this catches records that were left out.
    EXPECT_EQ(n, 75u);
}

TEST(PbxsimAppReaders, ConfigurationComesBack) {
    Sim sim(
        "version ORMALIX 8 V3.20\ncountry 49\narea 6221\nunit-price 121\nspeeddial 11 0891234\n"
        "[A]\ntype 8\nport 3 24\ns0 2 13 31 32 33\nfactor 24 250\ngenerate charges 4\ngenerate calls 2\n");
    EXPECT_EQ(ReadExchangeType(sim.Ask(0x10, 0x02, {})), '8');
    EXPECT_EQ(ReadSoftwareVersion(sim.Ask(0x10, 0x03, {})), "ORMALIX 8 V3.20");
    EXPECT_EQ(ReadCountryCode(sim.Ask(0x20, 0x00, {0, 0, 0})), "49");
    EXPECT_EQ(ReadAreaCode(sim.Ask(0x20, 0x01, {0, 0, 0})), "6221");
    EXPECT_EQ(ReadPttFactor(sim.Ask(0x30, 0x02, {})), 121);
    // Participant numbers travel as their decimal digits, one to a half byte, so 24 is sent as
    // 0x24.
    auto factor = ReadChargeFactor(sim.Ask(0x30, 0x0B, {0x24, 0xFF}));
    ASSERT_TRUE(factor);
    EXPECT_EQ(factor->participant, 0x24);
    EXPECT_EQ(factor->factor, 250);
    auto analog = ReadPortNumbers(sim.Ask(0x20, 0x0B, {0x20, 3}));
    ASSERT_TRUE(analog);
    EXPECT_EQ(analog->participants, (std::vector<std::uint8_t>{0x24}));
    auto s0 = ReadPortNumbers(sim.Ask(0x20, 0x0B, {0x40, 2}));
    ASSERT_TRUE(s0);
    // The reply has ten places whatever the port uses, and the first place without a number holds
    // 0xFF.
    ASSERT_EQ(s0->participants.size(), 10u);
    EXPECT_EQ((std::vector<std::uint8_t>(s0->participants.begin(), s0->participants.begin() + 4)),
              (std::vector<std::uint8_t>{0x31, 0x32, 0x33, 0xFF}));
    auto counts = ReadRecordStatistics(sim.Ask(0xB0, 0x0F, {0, 0, 0, 0, 0}));
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->command, 0xB8);
    EXPECT_EQ(counts->chargeRecords, 4);
    EXPECT_EQ(counts->callRecords, 2);
    // The start position is sent high byte first, unlike the record index. The block begins at 10,
    // so position 11 is found at place 1 and place 0 is empty.
    auto dial = ReadSpeedDialPositions(sim.Ask(0x40, 0x05, {3, 0, 0, 10}));
    ASSERT_TRUE(dial);
    EXPECT_EQ(dial->firstPosition, 10);
    ASSERT_EQ(dial->numbers.size(), 10u);
    EXPECT_EQ(dial->numbers[1], "0891234");
    EXPECT_EQ(dial->numbers[0], "");
}

} // namespace
} // namespace kalvoran::pbxsim
