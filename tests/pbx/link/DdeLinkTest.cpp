/*
 * Drives the link against a scripted conversation partner, virtual timers and a recording target,
 * so that retries and waits run without real time passing. Opening goes through initialise,
 * connect, if needed a start of the server program with a second series of attempts, then ten
 * advise loops. Incoming data and the disconnect are posted through the timers, so a test must
 * call Advance before the target shows them. The call log lets tests check the order of steps as
 * well as their number.
 */
#include "pbx/link/DdeLink.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/RecordingTarget.h"
#include "support/VirtualTimers.h"

namespace kalvoran {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A conversation partner in memory that records every call the link makes.
class ScriptedClient final : public DdeClient {
public:
    bool Initialize(Callback* cb) override {
        // Kept so that tests can play the server and call back into the link themselves.
        callback = cb;
        calls.push_back("init");
        return initOk;
    }
    void Uninitialize() override {
        calls.push_back("uninit");
        connected = false;
    }
    bool Connect(const std::string& service, const std::string& topic) override {
        calls.push_back("connect " + service + "/" + topic);
        ++connectAttempts;
        // Two ways to succeed: the server runs from the start, or the program was started and
        // enough attempts have been made. The attempt is counted first, so upAtAttempt = 8
        // succeeds on the eighth call.
        connected = serverUp || (programStarted && connectAttempts >= upAtAttempt);
        return connected;
    }
    void Disconnect() override {
        calls.push_back("disconnect");
        connected = false;
    }
    bool Connected() const override { return connected; }
    bool StartAdvise(const std::string& item, const std::string& format, int timeoutMs) override {
        calls.push_back("advise " + item + " " + format + " " + std::to_string(timeoutMs));
        // A passing failure uses up one count per call; an item in refusedItems fails for good.
        // Looking up an unknown item creates it with 0, which means no failure.
        if (adviseFailures[item] > 0) {
            --adviseFailures[item];
            return false;
        }
        return !refusedItems.count(item);
    }
    bool Poke(const std::string& item, const std::string& format, const std::uint8_t* data, std::size_t size,
              int timeoutMs) override {
        calls.push_back("poke " + item + " " + format + " " + std::to_string(timeoutMs));
        // Copied, because the test looks at the bytes after the call has returned.
        poked.emplace_back(data, data + size);
        return pokeOk;
    }
    bool StartProgram(const std::string& program) override {
        calls.push_back("start " + program);
        // Set even when the program is reported as not found; with upAtAttempt at 1000 the server
        // then still stays away through ten attempts.
        programStarted = true;
        return programOnPath;
    }
    // Records the wait instead of sleeping.
    void Pause(int ms) override { pauses.push_back(ms); }

    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind from position 0 tests for a prefix without searching the rest.
        for (const auto& c : calls)
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    Callback* callback = nullptr;
    std::vector<std::string> calls;
    std::vector<int> pauses;
    std::vector<std::vector<std::uint8_t>> poked;
    std::set<std::string> refusedItems;
    std::map<std::string, int> adviseFailures;
    bool initOk = true, serverUp = true, programOnPath = false, programStarted = false, pokeOk = true;
    bool connected = false;
    int connectAttempts = 0;
    int upAtAttempt = 1000;
};

class DdeLinkTest : public ::testing::Test {
protected:
    DdeLinkTest() : link(client, timers) {
        // Expiry goes back to the link by id, which is how posted messages get delivered when
        // Advance runs.
        timers.SetExpiry([this](int id) { link.OnTimer(id); });
    }
    ScriptedClient client;
    test::VirtualTimers timers;
    test::RecordingTarget target;
    // Declared last, so that the client and timers it works with exist before it and outlive it.
    DdeLink link;
};

TEST_F(DdeLinkTest, RunningServerConnectsAtOnceAndGetsAllTenAdviseLoops) {
    ASSERT_TRUE(link.Open(&target));
    EXPECT_EQ(client.Count("connect CtiServer/Cti"), 1);
    EXPECT_EQ(client.Count("start"), 0);
    EXPECT_THAT(client.pauses, IsEmpty());
    std::vector<std::string> advised;
    for (const auto& c : client.calls)
        if (c.rfind("advise", 0) == 0)
            advised.push_back(c);
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i)
        expected.push_back("advise CtiSend" + std::to_string(i) + " Cti 10000");
    EXPECT_EQ(advised, expected);
}

TEST_F(DdeLinkTest, NoServerAndNoProgramMeansTenAttemptsFivePausesAndFalse) {
    client.serverUp = false;
    EXPECT_FALSE(link.Open(&target));
    EXPECT_EQ(client.connectAttempts, 10);
    // The pauses belong to the second series, after the program start: five attempts, five waits
    // of 2000 ms. The first series runs through without waiting.
    EXPECT_THAT(client.pauses, ElementsAre(2000, 2000, 2000, 2000, 2000));
    EXPECT_EQ(client.Count("start KORMI.EXE"), 1);
    const auto start = std::find(client.calls.begin(), client.calls.end(), "start KORMI.EXE");
    EXPECT_EQ(std::count(client.calls.begin(), start, "connect CtiServer/Cti"), 5)
        << "started after the first series";
    EXPECT_EQ(client.calls.back(), "uninit");
    EXPECT_FALSE(link.IsOpen());
}

TEST_F(DdeLinkTest, ServerStartedFromThePathIsWaitedForAlsoAfterTheSuccessfulAttempt) {
    client.serverUp = false;
    client.programOnPath = true;
    client.upAtAttempt = 8; // the third attempt of the second series
    ASSERT_TRUE(link.Open(&target));
    EXPECT_EQ(client.connectAttempts, 8);
    EXPECT_THAT(client.pauses, ElementsAre(2000, 2000, 2000));
}

TEST_F(DdeLinkTest, OnlyTheLastAdviseItemMustStart) {
    for (int i = 0; i < 9; ++i)
        client.refusedItems.insert("CtiSend" + std::to_string(i));
    EXPECT_TRUE(link.Open(&target));
    EXPECT_EQ(client.Count("advise CtiSend0 "), 5) << "each item is tried five times";
    EXPECT_EQ(client.Count("advise CtiSend9 "), 1);
    link.Close();

    client.refusedItems = {"CtiSend9"};
    client.calls.clear();
    EXPECT_FALSE(link.Open(&target));
    EXPECT_THAT(std::vector<std::string>(client.calls.end() - 2, client.calls.end()),
                ElementsAre("disconnect", "uninit"));
}

TEST_F(DdeLinkTest, AdviseStartIsRepeatedUpToFiveTimes) {
    // Four failures leave the fifth try to succeed; five use up all tries, and since CtiSend9 is
    // the item that must start, Open fails.
    client.adviseFailures["CtiSend9"] = 4;
    EXPECT_TRUE(link.Open(&target));
    client.adviseFailures["CtiSend9"] = 5;
    link.Close();
    EXPECT_FALSE(link.Open(&target));
}

TEST_F(DdeLinkTest, FailedInitialisationReportsFalse) {
    client.initOk = false;
    EXPECT_FALSE(link.Open(&target));
    EXPECT_EQ(client.connectAttempts, 0);
}

TEST_F(DdeLinkTest, SendPokesTheMessageWithItsLengthByteOnCtiSend0) {
    ASSERT_TRUE(link.Open(&target));
    CtiMsg m;
    m.bytes = {};
    // The length byte 9 counts what follows it, so ten bytes go out and index 10 stays behind.
    const std::vector<std::uint8_t> wire = {9, 0xAA, 0xE0, 0x7E, 0, 0, 0, 0x10, 0x02, 0};
    std::copy(wire.begin(), wire.end(), m.bytes.begin());
    m.bytes[10] = 0x77; // beyond the length: not sent
    EXPECT_TRUE(link.Send(m));
    EXPECT_EQ(client.calls.back(), "poke CtiSend0 Cti 10000");
    EXPECT_THAT(client.poked.back(), ElementsAreArray(wire));
    client.pokeOk = false;
    EXPECT_FALSE(link.Send(m));
    EXPECT_EQ(client.Count("poke"), 2) << "a failed poke is not repeated";
}

TEST_F(DdeLinkTest, AdviseDataIsPostedWithByteZeroAsParameter) {
    ASSERT_TRUE(link.Open(&target));
    // Twelve bytes, so index 12 of the delivered message is the first one behind the data.
    const std::uint8_t message[] = {11, 0xAA, 0xE0, 1, 0, 5, 0, 0x18, 0x00, 2, 0x5A, 14};
    const std::uint8_t lost[] = {0};
    const std::uint8_t back[] = {1, 0};
    client.callback->OnAdviseData("CtiSend3", message, sizeof message);
    client.callback->OnAdviseData("CtiSend9", lost, sizeof lost);
    client.callback->OnAdviseData("CtiSend9", back, sizeof back);
    // Empty data is dropped: four callbacks lead to three deliveries.
    client.callback->OnAdviseData("CtiSend9", nullptr, 0);
    EXPECT_THAT(target.received, IsEmpty()) << "posted, not delivered from inside the callback";
    timers.Advance(0);
    ASSERT_EQ(target.received.size(), 3u);
    EXPECT_EQ(target.received[0].param, 11u);
    EXPECT_TRUE(target.received[0].msg.Is(0x18, 0x00));
    EXPECT_EQ(target.received[0].msg.bytes[12], 0) << "zero-filled behind the data";
    EXPECT_EQ(target.received[1].param, 0u);
    EXPECT_EQ(target.received[2].param, 1u);
}

TEST_F(DdeLinkTest, AdviseDataLongerThanAMessageIsCut) {
    ASSERT_TRUE(link.Open(&target));
    std::vector<std::uint8_t> big(300);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i);
    client.callback->OnAdviseData("CtiSend9", big.data(), big.size());
    timers.Advance(0);
    ASSERT_EQ(target.received.size(), 1u);
    // Of 300 bytes, 256 fit; index 255 is the last one kept.
    EXPECT_EQ(target.received[0].msg.bytes[255], 255);
}

TEST_F(DdeLinkTest, ServerDisconnectBecomesTheCloseNoticeOfTheCurrentTarget) {
    ASSERT_TRUE(link.Open(&target));
    test::RecordingTarget dialog;
    // Changing the target after Open redirects later notices, so the first target hears nothing.
    link.SetTarget(&dialog);
    // The scripted client does not couple its flag to the callback, so the test sets the one and
    // calls the other.
    client.connected = false;
    client.callback->OnDisconnect();
    timers.Advance(0);
    EXPECT_EQ(dialog.closed, 1);
    EXPECT_EQ(target.closed, 0);
    CtiMsg m;
    m.bytes[0] = 9;
    EXPECT_FALSE(link.Send(m)) << "no conversation any more";
}

TEST_F(DdeLinkTest, CloseEndsTheConversationAndDropsWhatWasNotDelivered) {
    ASSERT_TRUE(link.Open(&target));
    const std::uint8_t data[] = {9, 1};
    // Queued but not yet delivered, as no timer has advanced; Close must discard it.
    client.callback->OnAdviseData("CtiSend9", data, sizeof data);
    EXPECT_TRUE(link.Close());
    timers.Advance(0);
    EXPECT_THAT(target.received, IsEmpty());
    EXPECT_THAT(std::vector<std::string>(client.calls.end() - 2, client.calls.end()),
                ElementsAre("disconnect", "uninit"));
    // A second Close has nothing to end and reports false.
    EXPECT_FALSE(link.Close());
}

} // namespace
} // namespace kalvoran
