/*
 * Plays the exchange by hand against ConfigurationRead and LocationRead: a test opens the
 * operation through OpsHarness, delivers reply frames one by one and compares the requests
 * recorded on the fake link, the dialog's state and the data left behind. Replies drive the read,
 * so their order matters: type, port modes, port numbers, then the factors of the participants.
 * Take() empties the recording, so an expectation covers just the requests since the previous
 * Take(). Participants land in VectorList, which a test may fill beforehand to play a list that
 * already exists.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "OpsHarness.h"
#include "pbx/ops/ConfigurationRead.h"
#include "pbx/ops/LocationRead.h"

namespace kalvoran {
namespace {

using namespace test;
using Calls = std::vector<std::string>;

// The participant list in the order the read leaves it.
struct Entry {
    std::uint8_t tln;
    std::string name, abteilung;
    std::uint16_t factor = 0;
};
// Keeps insertion order and may hold the same tln twice. Lookups by tln go through Find, which
// stops at the first match, so SetFactor never reaches a later duplicate.
class VectorList final : public ConfigurationList {
public:
    std::vector<Entry> entries;
    bool Empty() const override { return entries.empty(); }
    bool Contains(std::uint8_t t) const override { return Find(t) != entries.size(); }
    void Append(std::uint8_t t, const std::string& n, const std::string& a) override {
        entries.push_back({t, n, a});
    }
    bool SetFactor(std::uint8_t t, std::uint16_t f) override {
        const std::size_t i = Find(t);
        if (i == entries.size())
            return false;
        entries[i].factor = f;
        return true;
    }
    std::optional<std::size_t> IndexOf(std::uint8_t t) const override {
        const std::size_t i = Find(t);
        return i == entries.size() ? std::nullopt : std::optional<std::size_t>(i);
    }
    std::optional<std::uint8_t> TlnAt(std::size_t i) const override {
        return i < entries.size() ? std::optional<std::uint8_t>(entries[i].tln) : std::nullopt;
    }

private:
    // Returns entries.size() for not found, which no real index can equal. In an empty list that
    // is 0, so callers must compare with size() and not with 0.
    std::size_t Find(std::uint8_t t) const {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].tln == t)
                return i;
        return entries.size();
    }
};

// Builds a port numbers reply of 22 data bytes: 0x40, the port, then ten pairs of a number and a
// zero. Slots without a number carry 0xFF, so S0Numbers(1, {0x31}) starts 40 01 31 00 FF 00.
// Numbers after the tenth are dropped.
CtiMsg S0Numbers(std::uint8_t port, std::vector<std::uint8_t> tln, std::uint8_t station = 0) {
    std::vector<std::uint8_t> d = {0x40, port};
    for (std::size_t i = 0; i < 10; ++i) {
        d.push_back(i < tln.size() ? tln[i] : 0xFF);
        d.push_back(0);
    }
    return Msg(0x28, 0x0B, d, station);
}

class ConfigurationReadTest : public ::testing::Test {
protected:
    OpsHarness h;
    VectorList list;
    ConfigurationRead op{h.engine, list};
};

TEST_F(ConfigurationReadTest, TypeFourNamesPortsByKindAndReadsFactors) {
    EXPECT_EQ(h.OpenAndAccept(op), Calls{"Type"});
    EXPECT_EQ(h.view.line2, "lese Anlagentyp");
    EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kReplyTimer), 15000);
    h.Deliver(Msg(0x18, 0x02, {0, '4'}));
    EXPECT_EQ(h.link.Take(), Calls{"PortMode(1)@0"});
    EXPECT_EQ(h.view.line2, "lese Port-Einstellungen");
    // The follow-up requests run without a time-out.
    EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kReplyTimer), -1);
    h.Deliver(Msg(0x28, 0x0C, {0x40, 1, 0x12}));
    EXPECT_EQ(h.link.Take(), Calls{"PortNumbers(20,0)@0"});
    EXPECT_EQ(h.view.line2, "lese Rufnummern");
    // 0xFF marks a port without a participant, so these five replies add four entries and index 2
    // lands at entries[1].
    const std::uint8_t numbers[] = {0x20, 0xFF, 0x21, 0x22, 0x23};
    for (std::uint8_t i = 0; i < 5; ++i) {
        h.Deliver(Msg(0x28, 0x0B, {0x20, i, numbers[i]}));
        EXPECT_EQ(h.link.Take(), Calls{i < 4 ? "PortNumbers(20," + std::to_string(i + 1) + ")@0"
                                             : std::string("PortNumbers(40,1)@0")});
    }
    // Of these three slots just 0x31 is new: 0xFF is empty and 0x21 is already listed from a
    // single port, which leaves 4 + 1 = 5 entries.
    h.Deliver(S0Numbers(1, {0x31, 0xFF, 0x21}));
    EXPECT_EQ(h.link.Take(), Calls{"Factor(20)@0"});
    EXPECT_EQ(h.view.line2, "lese Geb\xFChrenfaktoren");
    ASSERT_EQ(list.entries.size(), 5u);
    EXPECT_EQ(list.entries[0].name, "Ab Tln 20");
    EXPECT_EQ(list.entries[1].name, "Ab Tln 21"); // index 2, below the analogue count
    EXPECT_EQ(list.entries[3].name, "TFE 23");    // index 4 is the door port
    EXPECT_EQ(list.entries[4].name, "S0 Tln 31");
    EXPECT_EQ(list.entries[4].abteilung, ""); // not networked
    for (std::uint8_t t : {0x20, 0x21, 0x22, 0x23, 0x31}) {
        // The factor follows in the last two bytes, high byte first: 0x01 and 0x31 give 0x0131.
        h.Deliver(Msg(0x38, 0x0B, {t, 0, 0x01, t}));
        if (t != 0x31) {
            EXPECT_EQ(h.link.Take().size(), 1u);
        }
    }
    EXPECT_TRUE(h.view.ended);
    EXPECT_EQ(op.Result(), ConfigurationRead::Outcome::Complete);
    EXPECT_EQ(list.entries[4].factor, 0x0131);
    EXPECT_EQ(op.Added(), 5);
}

TEST_F(ConfigurationReadTest, NetworkedTypeSixReadsExchangeBAfterTheFactors) {
    list.entries.push_back({0x10, "Zentrale", "", 7}); // known: keeps its name
    h.OpenAndAccept(op);
    h.Deliver(Msg(0x18, 0x02, {0, '6'}));
    h.link.Take();
    h.Deliver(Msg(0x28, 0x0C, {0x40, 1, 0x12}));
    h.Deliver(Msg(0x28, 0x0C, {0x40, 2, 0x82}));
    h.Deliver(Msg(0x28, 0x0C, {0x40, 3, 0x00}));
    EXPECT_EQ(h.link.Take(), (Calls{"PortMode(2)@0", "PortMode(3)@0", "PortNumbers(20,0)@0"}));
    EXPECT_EQ(h.settings.AnlVernetzt, 1u);
    for (std::uint8_t i = 0; i < 8; ++i)
        h.Deliver(Msg(0x28, 0x0B, {0x20, i, static_cast<std::uint8_t>(i == 0 ? 0x10 : 0xFF)}));
    EXPECT_EQ(h.link.Take().back(), "PortNumbers(40,1)@0"); // only port 1 carries participants
    h.Deliver(S0Numbers(1, {0x41}));
    // The factor walk starts at the head of the list, so the known 0x10 is asked too and its old 7
    // becomes 90.
    EXPECT_EQ(h.link.Take(), Calls{"Factor(10)@0"});
    EXPECT_EQ(list.entries[0].name, "Zentrale");
    EXPECT_EQ(list.entries[1].abteilung, "A-Anlage");
    h.Deliver(Msg(0x38, 0x0B, {0x10, 0, 0, 90}));
    h.Deliver(Msg(0x38, 0x0B, {0x41, 0, 0, 80}));
    EXPECT_EQ(h.link.Take(), (Calls{"Factor(41)@0", "Type"}));
    // The type request is recorded without a station, so the switch to exchange B has to be
    // checked on the link's default station.
    EXPECT_EQ(h.link.defaultStation, 1);
    EXPECT_EQ(h.view.line1, "lese Daten B-Anlage");
    EXPECT_EQ(h.engine.ReadingB, 1);
    EXPECT_EQ(list.entries[0].factor, 90);

    h.Deliver(Msg(0x18, 0x02, {0, '4'}, 1));
    h.Deliver(Msg(0x28, 0x0C, {0x40, 1, 0x00}, 1));
    for (std::uint8_t i = 0; i < 5; ++i)
        h.Deliver(Msg(0x28, 0x0B, {0x20, i, static_cast<std::uint8_t>(i == 1 ? 0x51 : 0xFF)}, 1));
    // For B the walk starts at 0x51, the entry B itself added; 0x10 and 0x41 got their factors
    // from A.
    EXPECT_EQ(h.link.Take().back(), "Factor(51)@1"); // no marked S0 port
    EXPECT_EQ(list.entries.back().name, "Ab Tln 51");
    EXPECT_EQ(list.entries.back().abteilung, "B-Anlage");
    h.Deliver(Msg(0x38, 0x0B, {0x51, 0, 0, 70}, 1));
    EXPECT_TRUE(h.view.ended);
    EXPECT_EQ(h.link.defaultStation, 0); // back to exchange A for what follows
}

TEST_F(ConfigurationReadTest, EmptyListAfterThePortsEndsWithoutFactors) {
    h.OpenAndAccept(op);
    h.Deliver(Msg(0x18, 0x02, {0, '4'}));
    h.Deliver(Msg(0x28, 0x0C, {0x40, 1, 0x12}));
    for (std::uint8_t i = 0; i < 5; ++i)
        h.Deliver(Msg(0x28, 0x0B, {0x20, i, 0xFF}));
    h.link.Take();
    // All ten slots are padded with 0xFF, so the list is still empty when the factors would begin.
    h.Deliver(S0Numbers(1, {}));
    EXPECT_EQ(h.link.Take(), Calls{"Close"}); // no factor query
    EXPECT_TRUE(h.view.ended);
    EXPECT_TRUE(list.entries.empty());
}

TEST_F(ConfigurationReadTest, OddRepliesNeverReachPastThePorts) {
    h.OpenAndAccept(op);
    // An unknown type character: its code minus 48 analogue ports, nothing else.
    h.Deliver(Msg(0x18, 0x02, {0, '2'}));
    h.Deliver(Msg(0x28, 0x0C, {0x40, 200, 0x12})); // a port that does not exist
    EXPECT_EQ(h.link.Take(), (Calls{"PortMode(1)@0", "PortNumbers(20,0)@0"}));
    h.Deliver(Msg(0x28, 0x0B, {0x20, 9, 0x25})); // index outside the counts: the read stops
    EXPECT_EQ(h.link.Take(), Calls{});
    EXPECT_TRUE(list.entries.empty());
    EXPECT_FALSE(h.view.ended);
    // The read neither asked further nor ended, so the dialog's button is the way out of it.
    h.dialog->OnButton();
    EXPECT_TRUE(h.view.ended);
}

// A participant file naming 21 twice (21, 22, 21, 23): each participant's
// factor is asked once, the walk goes on to the end and the read ends.
TEST_F(ConfigurationReadTest, ParticipantListedTwiceIsAskedOnceAndTheReadEnds) {
    list.entries = {{0x21, "A", ""}, {0x22, "B", ""}, {0x21, "A wieder", ""}, {0x23, "C", ""}};
    h.OpenAndAccept(op);
    h.Deliver(Msg(0x18, 0x02, {0, '4'}));
    h.Deliver(Msg(0x28, 0x0C, {0x40, 1, 0x00}));
    for (std::uint8_t i = 0; i < 5; ++i)
        h.Deliver(Msg(0x28, 0x0B, {0x20, i, static_cast<std::uint8_t>(i == 0 ? 0x21 : 0xFF)}));
    EXPECT_EQ(h.link.Take().back(), "Factor(21)@0");
    Calls asked;
    // The limit of ten replies turns a walk that circles between the two 0x21 entries into a
    // failed comparison instead of an endless loop.
    for (int reply = 0; reply < 10 && !h.view.ended; ++reply) {
        // Answers the latest request: characters 7 and 8 of "Factor(22)@0" are "22", read as hex
        // 0x22. The first request was taken above, hence the fixed 0x21.
        const std::uint8_t t =
            reply == 0 ? 0x21 : static_cast<std::uint8_t>(std::stoi(asked.back().substr(7, 2), nullptr, 16));
        h.Deliver(Msg(0x38, 0x0B, {t, 0, 0, static_cast<std::uint8_t>(t + 1)}));
        for (const std::string& c : h.link.Take())
            asked.push_back(c);
    }
    EXPECT_EQ(asked, (Calls{"Factor(22)@0", "Factor(23)@0", "Close"}));
    EXPECT_TRUE(h.view.ended);
    EXPECT_EQ(op.Result(), ConfigurationRead::Outcome::Complete);
    // Four entries but three participants. The reply value is t + 1, so 0x23 ends with 0x24.
    EXPECT_EQ(op.FactorsRead(), 3);
    EXPECT_EQ(list.entries[3].factor, 0x24);
}

TEST_F(ConfigurationReadTest, RefusalAtAnyStepClosesAndKeepsWhatWasTaken) {
    for (std::uint8_t refusal : {0x1C, 0x2C, 0x3C}) {
        OpsHarness h2;
        VectorList l;
        ConfigurationRead read(h2.engine, l);
        h2.OpenAndAccept(read);
        h2.Deliver(Msg(0x18, 0x02, {0, '4'}));
        h2.Deliver(Msg(0x28, 0x0C, {0x40, 1, 0x12}));
        h2.Deliver(Msg(0x28, 0x0B, {0x20, 0, 0x21}));
        h2.Deliver(Msg(refusal, 0x0B, {}));
        EXPECT_TRUE(h2.view.ended);
        EXPECT_EQ(read.Result(), ConfigurationRead::Outcome::Refused);
        EXPECT_EQ(l.entries.size(), 1u);
    }
}

TEST(LocationRead, TakesCodesAndPriceThenCloses) {
    OpsHarness h;
    LocationRead op(h.engine);
    EXPECT_EQ(h.OpenAndAccept(op), Calls{"CountryCode"});
    EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kReplyTimer), 15000);
    // Digits start at the fourth data byte, two per byte, and a half byte F ends them: 0x49 0xFF
    // gives "49", stored with "00" in front. The area code below gets a single "0".
    h.Deliver(Msg(0x28, 0x00, {0, 0, 0, 0x49, 0xFF}));
    EXPECT_EQ(h.settings.EigeneLkz, "0049");
    h.Deliver(Msg(0x28, 0x01, {0, 0, 0, 0x89, 0xFF}));
    EXPECT_EQ(h.settings.EigeneOkz, "089");
    EXPECT_EQ(h.link.Take(), (Calls{"AreaCode", "PttFactor"}));
    EXPECT_EQ(h.timers.Remaining(ConnectionEngine::kReplyTimer), -1);
    h.Deliver(Msg(0x38, 0x02, {0, 130}));
    EXPECT_EQ(h.settings.PTTFaktor, 130);
    EXPECT_TRUE(h.view.ended);
    EXPECT_TRUE(op.Complete());
    EXPECT_EQ(op.Result(), OperationResult::Completed);
    EXPECT_FALSE(op.Cut());
}

TEST(LocationRead, NoAreaCodeClearsItAndLongCodesAreCut) {
    OpsHarness h;
    h.settings.EigeneOkz = "0711";
    LocationRead op(h.engine);
    h.OpenAndAccept(op);
    // The nine digits 1 to 9 and the leading "00" make eleven characters. The setting takes the
    // first nine, while CutCodes keeps the full code.
    h.Deliver(Msg(0x28, 0x00, {0, 0, 0, 0x12, 0x34, 0x56, 0x78, 0x9F}));
    EXPECT_EQ(h.settings.EigeneLkz, "001234567"); // nine characters fit
    EXPECT_TRUE(op.Cut());
    EXPECT_EQ(op.CutCodes(), "00123456789");
    // F right at the start means no digits, and then no "0" is put in front either; the earlier
    // "0711" is gone.
    h.Deliver(Msg(0x28, 0x01, {0, 0, 0, 0xFF}));
    EXPECT_EQ(h.settings.EigeneOkz, "");
}

TEST(LocationRead, PriceBeforeTheCodesIsNoCompleteRead) {
    // A price reply that arrives before the country and area codes (a frame
    // the exchange repeats from an earlier connection) must not pass the
    // old codes off as read.
    OpsHarness h;
    h.settings.EigeneLkz = "0041";
    LocationRead op(h.engine);
    h.OpenAndAccept(op);
    h.Deliver(Msg(0x38, 0x02, {0, 121}));
    EXPECT_TRUE(h.view.ended);
    EXPECT_FALSE(op.Complete());
    EXPECT_EQ(h.settings.EigeneLkz, "0041");

    // The country code alone is not enough: with the area code still open, a price reply does not
    // make the read complete.
    OpsHarness h2;
    LocationRead op2(h2.engine);
    h2.OpenAndAccept(op2);
    h2.Deliver(Msg(0x28, 0x00, {0, 0, 0, 0x49, 0xFF}));
    h2.Deliver(Msg(0x38, 0x02, {0, 121}));
    EXPECT_FALSE(op2.Complete());
}

TEST(LocationRead, RefusalClosesWithoutPrice) {
    OpsHarness h;
    h.settings.PTTFaktor = 99;
    LocationRead op(h.engine);
    h.OpenAndAccept(op);
    h.Deliver(Msg(0x2C, 0x00));
    EXPECT_TRUE(h.view.ended);
    EXPECT_FALSE(op.Complete());
    EXPECT_EQ(h.settings.PTTFaktor, 99);
}

} // namespace
} // namespace kalvoran
