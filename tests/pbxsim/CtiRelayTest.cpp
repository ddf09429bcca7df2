/*
 * Pokes whole messages into a relay built from scenario text and checks what it advises back, both
 * the exchange's replies and the notices that the exchange is lost or has returned. The harness
 * parses the scenario first and then builds the relay on it, with virtual timers that a test moves
 * on by hand. Advised items pile up in one list that is never cleared, so the tests count from its
 * start.
 */
#include <gtest/gtest.h>

#include "pbxsim/CtiRelay.h"
#include "support/VirtualTimers.h"

namespace kalvoran::pbxsim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Both callbacks capture this, so a Relay has to stay where it was built.
struct Relay {
    test::VirtualTimers timers;
    Scenario s;
    std::vector<std::pair<std::string, Bytes>> advised;
    std::unique_ptr<CtiRelay> relay;
    explicit Relay(const std::string& text) {
        std::string error;
        EXPECT_TRUE(ParseScenario(text, s, error)) << error;
        relay = std::make_unique<CtiRelay>(s, timers, 20, [this](const std::string& item, const Bytes& d) {
            advised.emplace_back(item, d);
        });
        timers.SetExpiry([this](int id) { relay->OnTimer(id); });
    }
};

// The program's connection request as it is poked: length byte and the bytes it counts.
const Bytes kConnect = {0x0B, 0xAA, 0xE0, 0x7E, 0x00, 0x00, 0x00, 0x10, 0x00, 0x02, 0x5C, 0x0E};
const Bytes kStatistics = {0x0E, 0xAA, 0xE0, 0x7F, 0x00, 0x01, 0x02, 0xB0, 0x0F, 0x05, 0, 0, 0, 0, 0};

TEST(PbxsimCtiRelay, PokesReachTheExchangeAndRepliesComeBackOnTheTenItemsInTurn) {
    Relay r("[A]\ngenerate charges 3\n");
    EXPECT_FALSE(r.relay->OnPoke("CtiSend1", kConnect));
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(r.relay->OnPoke("CtiSend0", kConnect));
    // The refused poke to CtiSend1 left nothing in the list, and the eleventh reply wraps round to
    // CtiSend0.
    ASSERT_EQ(r.advised.size(), 11u);
    EXPECT_EQ(r.advised[0].first, "CtiSend0");
    EXPECT_EQ(r.advised[9].first, "CtiSend9");
    EXPECT_EQ(r.advised[10].first, "CtiSend0");
    const Bytes& accept = r.advised[0].second;
    ASSERT_GE(accept.size(), 12u);
    EXPECT_EQ(accept[0], accept.size() - 1); // byte 0 counts the bytes that follow
    EXPECT_EQ(accept[7], 0x18);
    EXPECT_EQ(accept[10], 0x5C);
}

TEST(PbxsimCtiRelay, LostExchangeIsReportedAsByteZeroThenOne) {
    Relay r("fault line-loss 1 5\n");
    r.relay->OnPoke("CtiSend0", kConnect);
    ASSERT_EQ(r.advised.size(), 2u);
    EXPECT_EQ(r.advised[1].second, Bytes{0});
    // Poked while the exchange is lost, so it brings neither a reply nor a second notice.
    r.relay->OnPoke("CtiSend0", kStatistics);
    EXPECT_EQ(r.advised.size(), 2u);
    // The 5 in the scenario counts seconds, and the notice of the return comes from the timer
    // without a poke.
    r.timers.Advance(5000);
    ASSERT_EQ(r.advised.size(), 3u);
    EXPECT_EQ(r.advised[2].second, Bytes{1});
    r.relay->OnPoke("CtiSend0", kStatistics);
    EXPECT_EQ(r.advised.size(), 4u);
}

TEST(PbxsimCtiRelay, LostPokesRepliesAndSilence) {
    Relay lostPoke("fault drop-rx 1\n");
    lostPoke.relay->OnPoke("CtiSend0", kConnect);
    EXPECT_TRUE(lostPoke.advised.empty());
    lostPoke.relay->OnPoke("CtiSend0", kConnect);
    EXPECT_EQ(lostPoke.advised.size(), 1u);

    // Only the second of the three replies is lost.
    Relay lostReply("fault drop-tx 2\n");
    for (int i = 0; i < 3; ++i)
        lostReply.relay->OnPoke("CtiSend0", kConnect);
    EXPECT_EQ(lostReply.advised.size(), 2u);

    Relay silent("fault silent 1\n");
    silent.relay->OnPoke("CtiSend0", kConnect);
    silent.relay->OnPoke("CtiSend0", kConnect);
    EXPECT_EQ(silent.advised.size(), 1u);
}

} // namespace
} // namespace kalvoran::pbxsim
