/*
 * Checks how scenario texts become the data of the simulated exchanges. Most tests parse a short
 * text and compare the resulting fields; others expect a text to be refused with a message that
 * begins in a given way. Generated records are tested for repeatability, for variety and for
 * fitting the record layouts, mostly with fixed seeds. The last tests send the built-in demo
 * through the listing and back, and parse the sample files from the source tree.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/AtomicFile.h"
#include "pbxsim/Scenario.h"
#include "pbxsim/ScenarioListing.h"
#include "support/TestPaths.h"

namespace kalvoran::pbxsim {
namespace {

// For texts that must be valid. A refusal is reported with the parser's message, but the function
// still returns what was read so far, since ASSERT cannot be used in a function that returns a
// value.
Scenario Parse(const std::string& text) {
    Scenario s;
    std::string error;
    EXPECT_TRUE(ParseScenario(text, s, error)) << error;
    return s;
}

// Lines above [A] set values for the whole scenario, lines below a section head belong to that
// station. Several expected values differ from what is written, because the parser converts units,
// digits and characters.
TEST(PbxsimScenario, ReadsEveryPartOfAScenario) {
    const Scenario s = Parse(R"(# comment
generation 2
layout G2-22
version ORMALIX 4 V2.05 #7
release-code 0815
country 43
area none
unit-price 100
keepalive 15 4
refuse 1
speeddial 12 0891234   # a comment behind
handset Müller,Jörg = 08912345
fault drop-tx 3
fault line-loss 4 20
[A]
type 4
port 0 21
port 4 29
s0 1 12 31 32
factor 21 120
charge 1998-10-05 09:15 tln=21 port=1 msn=10 dur=125 amount=0,36 number=089123 project=7
call 1998-10-05 09:20 tln=AA dur=45 number=
[B]
type 8
charge 1998-10-06 10:00 tln=FF amount=? number=privat
)");
    EXPECT_EQ(s.generation, '2');
    EXPECT_EQ(s.layout, ChargeLayout::G2_22);
    // The text has no checksum line; generation 2 brings this base with it.
    EXPECT_EQ(s.checksumBase, 0xB000);
    // No line of the text names this flag; it follows from the rest of the scenario.
    EXPECT_TRUE(s.networked);
    // The # in the version text is kept, while the one behind the speed-dial number starts a
    // comment that is cut off together with the blanks before it.
    EXPECT_EQ(s.version, "ORMALIX 4 V2.05 #7");
    EXPECT_EQ(s.releaseCode, "0815");
    EXPECT_EQ(s.country, "43");
    EXPECT_EQ(s.area, "");
    EXPECT_EQ(s.unitPrice, 100);
    EXPECT_EQ(s.keepAliveSeconds, 15);
    EXPECT_EQ(s.keepAliveMisses, 4);
    EXPECT_EQ(s.refusals, 1);
    EXPECT_EQ(s.speedDial.at(12), "0891234");
    ASSERT_EQ(s.handset.size(), 1u);
    // The text is UTF-8, the stored name has one byte for each umlaut: FC for ü and F6 for ö.
    EXPECT_EQ(s.handset[0].name, "M\xFCller,J\xF6rg");
    EXPECT_EQ(s.faults.dropTx, 3);
    EXPECT_EQ(s.faults.lineLossAfter, 4);
    // The fault line gives the duration in seconds, so 20 becomes 20000 ms.
    EXPECT_EQ(s.faults.lineLossMs, 20000);
    EXPECT_EQ(s.a.type, '4');
    // Subscriber numbers keep their digits as written: 29 is stored as hex 29, not as decimal 29.
    // The port index before it is an ordinary decimal number, as is the factor 120 further down.
    EXPECT_EQ(s.a.analog.at(4), 0x29);
    EXPECT_EQ(s.a.s0.at(1).tln, (std::vector<std::uint8_t>{0x31, 0x32}));
    EXPECT_EQ(s.a.factors.at(0x21), 120);
    ASSERT_EQ(s.a.charges.size(), 1u);
    const ChargeRecord& c = s.a.charges[0];
    // Amounts are held in thousandths: 0,36 becomes 360.
    EXPECT_EQ(c.amount, 360u);
    EXPECT_EQ(c.year, 98);
    EXPECT_EQ(c.msn, 10);
    EXPECT_EQ(c.project, 7);
    // Two digits share a byte, so 089123 begins with 08. An empty number starts with FF instead,
    // and the word privat with E0, as the checks below show.
    EXPECT_EQ(c.number[0], 0x08);
    ASSERT_EQ(s.a.calls.size(), 1u);
    EXPECT_EQ(s.a.calls[0].tln, 0xAA);
    EXPECT_EQ(s.a.calls[0].number[0], 0xFF);
    ASSERT_EQ(s.b.charges.size(), 1u);
    EXPECT_TRUE(s.b.charges[0].amountUnknown);
    EXPECT_EQ(s.b.charges[0].tln, 0xFF);
    EXPECT_EQ(s.b.charges[0].number[0], 0xE0);
    // A charge line without project= gets this marker, which keeps it apart from a real project
    // number.
    EXPECT_EQ(s.b.charges[0].project, ChargeRecord::kNoProject);
}

// An empty text is valid and gives the settings of generation 3. An explicit checksum line wins
// over the base that the generation line brought.
TEST(PbxsimScenario, GenerationDecidesLayoutAndChecksum) {
    EXPECT_EQ(Parse("").checksumBase, 0x8000);
    EXPECT_EQ(Parse("").layout, ChargeLayout::G3);
    EXPECT_EQ(Parse("generation 2").layout, ChargeLayout::G2_24);
    EXPECT_EQ(Parse("generation 2").checksumBase, 0xB000);
    EXPECT_EQ(Parse("generation 2\nchecksum 0x8000").checksumBase, 0x8000);
}

// Limits are tested just beyond their edge: 1001 charges, 76 calls, and 600 plus 401 charges to
// show that the sum over several lines counts. 4294967297 is 2^32 + 1, which would turn into a
// harmless 1 if it were cut to 32 bits. The amount 0,121 needs thousandths, which G2-22 cannot
// hold. A layout that does not suit the generation is reported without a line number.
TEST(PbxsimScenario, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* expectedStart;
    } cases[] = {
        {"generation 4", "Zeile 1:"},
        {"\nfrobnicate 1", "Zeile 2: Schluesselwort \"frobnicate\" unbekannt"},
        {"[C]", "Zeile 1: Abschnitt"},
        {"[A]\ntype 4\nport 5 21", "Zeile 3: Port-Index ausserhalb"},
        {"[A]\ntype 4\ns0 2 12", "Zeile 3: S0-Port ausserhalb"},
        {"[A]\ncharge 2026-13-01 10:00", "Zeile 2: Datum"},
        {"[A]\ncharge 2026-11-01 10:00 amount=1,2345", "Zeile 2: Betrag"},
        {"[A]\ncharge 2026-11-01 10:00 number=0891x", "Zeile 2: Rufnummer"},
        {"generation 2\n[A]\ncharge 2026-11-01 10:00", "Zeile 3: Jahr ausserhalb 1997..2012"},
        {"generation 2\nlayout G2-22\n[A]\ncharge 1998-11-01 10:00 amount=0,121",
         "Zeile 4: Betrag nicht in Hundertsteln"},
        {"generation 3\nlayout G2-24", "Generation 3 kennt nur"},
        {"fault wobble 3", "Zeile 1: Fehlerart"},
        {"[A]\ngenerate charges 1001", "Zeile 2: Anlage A: hoechstens 1000"},
        {"[B]\ngenerate calls 76", "Zeile 2: Anlage B: hoechstens 75"},
        // Refused before anything is generated, however large.
        {"[A]\ngenerate charges 496317033", "Zeile 2: Anlage A: hoechstens 1000"},
        {"[A]\ngenerate charges 600\ngenerate charges 401", "Zeile 3: Anlage A: hoechstens 1000"},
        {"[A]\ngenerate charges 99999999999999999999", "Zeile 2: generate"},
        {"refuse 4294967297", "Zeile 1: refuse"},
        {"fault drop-tx 4294967297", "Zeile 1: Fehler braucht"},
    };
    for (const auto& c : cases) {
        Scenario s;
        std::string error;
        EXPECT_FALSE(ParseScenario(c.text, s, error)) << c.text;
        // rfind with position 0 looks only at the start of the text, so this is a test for a
        // prefix; the rest of the message may change freely.
        EXPECT_EQ(error.rfind(c.expectedStart, 0), 0u) << c.text << " -> " << error;
    }
}

// Both characters count as blanks, alone on a line as well as behind a value: the 2 followed by a
// form feed must still be read as 2.
TEST(PbxsimScenario, LinesOfFormFeedOrVerticalTabAreEmpty) {
    for (const char* text : {"generation 3\n\f\n", "\v\n[A]\n\f \v\ngenerate charges 2\f\n"}) {
        Scenario s;
        std::string error;
        EXPECT_TRUE(ParseScenario(text, s, error)) << error;
        std::string line = "\f";
        // A single line applied to a finished scenario follows the same rule.
        EXPECT_TRUE(ApplyScenarioLine(line, s, error)) << error;
    }
    EXPECT_EQ(Parse("[A]\ngenerate charges 2\f\n").a.charges.size(), 2u);
}

// The same text parsed twice must give the same charges, and another seed different ones. The
// charges are compared in encoded form; for the calls only the number is checked.
TEST(PbxsimScenario, GeneratedRecordsDependOnlyOnTheSeed) {
    const char* base = "[A]\nport 0 21\nport 1 22\ngenerate charges 300\ngenerate calls 60\n";
    const Scenario one = Parse(std::string("seed 7\n") + base);
    const Scenario same = Parse(std::string("seed 7\n") + base);
    const Scenario other = Parse(std::string("seed 8\n") + base);
    ASSERT_EQ(one.a.charges.size(), 300u);
    ASSERT_EQ(one.a.calls.size(), 60u);
    std::vector<std::uint8_t> a, b, c;
    for (std::size_t i = 0; i < 300; ++i) {
        EncodeCharge(one.a.charges[i], ChargeLayout::G3, a);
        EncodeCharge(same.a.charges[i], ChargeLayout::G3, b);
        EncodeCharge(other.a.charges[i], ChargeLayout::G3, c);
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// The seed is fixed, so the counts are the same on each run. Changing the generator can still
// empty one of the groups, and then this test fails.
TEST(PbxsimScenario, GeneratedRecordsCoverTheCasesThatMatter) {
    const Scenario s = Parse(
        "seed 3\nunknown-amounts yes\n[A]\nport 0 21\nport 1 22\ngenerate charges 600\ngenerate calls 75\n");
    int priv = 0, unknown = 0, projects = 0, excluded = 0, provider = 0, mobile = 0;
    for (const ChargeRecord& r : s.a.charges) {
        priv += r.number[0] == 0xE0;
        unknown += r.amountUnknown;
        projects += r.project != ChargeRecord::kNoProject;
        excluded += r.tln == 0xFF;
        // Tells the groups apart by the packed digits: 01 followed by a byte such as 05 is a
        // provider prefix (0105), 01 followed by 71 a mobile number (0171).
        provider += r.number[0] == 0x01 && r.number[1] <= 0x0F;
        mobile += r.number[0] == 0x01 && (r.number[1] >> 4) >= 5;
    }
    EXPECT_GT(priv, 0);
    EXPECT_GT(unknown, 0);
    EXPECT_GT(projects, 0);
    EXPECT_GT(excluded, 0);
    EXPECT_GT(provider, 0);
    EXPECT_GT(mobile, 0);
    int ava = 0, anonymous = 0;
    for (const CallRecord& r : s.a.calls) {
        ava += r.tln == 0xAA;
        anonymous += r.number[0] == 0xFF;
    }
    // Either kind will do: with at most 75 calls the test does not ask for both.
    EXPECT_GT(ava + anonymous, 0);
}

// EncodeCharge returns an error text, and an empty one means that the record fits. 1000 is also
// the most charges that exchange A accepts.
TEST(PbxsimScenario, GeneratedRecordsFitEveryLayout) {
    for (const char* head :
         {"generation 3\n", "generation 2\nlayout G2-24\n", "generation 2\nlayout G2-22\n"}) {
        const Scenario s = Parse(std::string(head) + "seed 11\n[A]\ngenerate charges 1000\n");
        std::vector<std::uint8_t> out;
        for (const ChargeRecord& r : s.a.charges)
            ASSERT_EQ(EncodeCharge(r, s.layout, out), "") << head;
    }
}

TEST(PbxsimScenario, DemoScenarioIsValid) {
    const Scenario s = Parse(DemoScenarioText());
    // The exchange cannot carry an unknown amount: in the demo it would show
    // as 16 777 DM.
    for (const ExchangeConfig* ex : {&s.a, &s.b})
        for (const ChargeRecord& r : ex->charges)
            EXPECT_FALSE(r.amountUnknown);
    EXPECT_TRUE(s.networked);
    EXPECT_GT(s.a.charges.size(), 8u);
    EXPECT_GT(s.b.charges.size(), 8u);
    EXPECT_FALSE(s.handset.empty());
    EXPECT_FALSE(s.speedDial.empty());
}

// Lists the demo as scenario text, parses that text and compares both sets of records in encoded
// form, for both stations.
TEST(PbxsimScenario, ListingReadsBackAsTheSameRecords) {
    const Scenario demo = Parse(DemoScenarioText());
    const Scenario again = Parse(ListRecords(demo));
    for (int st = 0; st < 2; ++st) {
        const auto& want = demo.Station(st);
        const auto& got = again.Station(st);
        // The sizes are asserted because the loops below use the indexes of the wanted records on
        // the ones read back.
        ASSERT_EQ(got.charges.size(), want.charges.size());
        ASSERT_EQ(got.calls.size(), want.calls.size());
        for (std::size_t i = 0; i < want.charges.size(); ++i) {
            PackedNumber number = want.charges[i].number;
            if (number[0] == 0xE0) // a private call lists as "privat"; what follows the marker is not kept
                number = PackNumber("privat");
            std::vector<std::uint8_t> a, b;
            ChargeRecord w = want.charges[i];
            w.number = number;
            EncodeCharge(w, ChargeLayout::G3, a);
            EncodeCharge(got.charges[i], ChargeLayout::G3, b);
            EXPECT_EQ(a, b) << st << "/" << i;
        }
        for (std::size_t i = 0; i < want.calls.size(); ++i) {
            std::vector<std::uint8_t> a, b;
            EncodeCall(want.calls[i], a);
            EncodeCall(got.calls[i], b);
            EXPECT_EQ(a, b) << st << "/" << i;
        }
    }
}

// The files are read from the source tree, so the test needs it at run time. A file that cannot be
// read ends the test before the missing text is used.
TEST(PbxsimScenario, SampleScenariosAreValid) {
    const std::string dir = test::SourceRoot() + "/tools/pbxsim/scenarios/";
    for (const char* name : {"generation2-single.txt", "faults.txt"}) {
        auto text = ReadWholeFileBytes(dir + name);
        ASSERT_TRUE(text) << dir + name;
        Scenario s;
        std::string error;
        EXPECT_TRUE(ParseScenario(*text, s, error)) << name << ": " << error;
    }
}

} // namespace
} // namespace kalvoran::pbxsim
