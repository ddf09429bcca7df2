#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/DataFileFixtures.h"
#include "support/TelbFixtures.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::Call;
using test::Charge;
using test::CliRun;
using test::RunCli;

class PrintCli : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteFile(dir_.File("k.ini"), "[Files]\r\nPrnMaskFileName1=" + dir_.File("daten/m1.txt") +
                                                "\r\nPrnMaskFileName5=" + dir_.File("m5.txt") +
                                                "\r\n[Init]\r\nPTTFaktor=121\r\n");
        test::WriteFile(dir_.File("g.Gds"),
                        test::GebV300Datei({Charge(0x21, 26, 12, 10, 7, 59, 1210, 125, "0891234"),
                                            Charge(0x22, 26, 12, 11, 23, 0, 2420, 3725, "0301234"),
                                            Charge(0x21, 26, 12, 12, 17, 31, 121, 60, "0401234")}));
        test::WriteFile(dir_.File("a.ANR"), test::AnrV20Datei({Call(0x21, 26, 12, 1, 9, 5, "030111", 3725),
                                                               Call(0xAA, 26, 12, 2, 9, 6, "030111"),
                                                               Call(0x22, 26, 12, 3, 9, 7, "")}));
    }
    std::string Ini() const { return "-c" + dir_.File("k.ini"); }
    test::TempDir dir_;
};

TEST_F(PrintCli, MaskAsTextPages) {
    // No mask yet: the shipped one is copied into the data folder and used.
    const CliRun r = RunCli({"print", "mask1", dir_.File("g.Gds"), "--tln", "21", "--text",
                             dir_.File("m1.out"), "--lines-per-page", "12", Ini()});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.err.find("daten/m1.txt"), std::string::npos);
    const std::string text = test::ReadFile(dir_.File("m1.out"));
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the "c" of "che" would become part of \xA4.
    EXPECT_NE(text.find("Dienstgespr\xC3\xA4"
                        "che von Tln 21"),
              std::string::npos);
    // The record holds 60 seconds, printed as 00:01:00.
    EXPECT_NE(text.find("12.12. 17:31  00:01:00  0401234"), std::string::npos);
    // Two of the three records in the file belong to participant 21.
    EXPECT_NE(text.find("Summe:    2 Gespr\xC3\xA4"
                        "che"),
              std::string::npos);
    EXPECT_EQ(text.find("0301234"), std::string::npos); // another participant's call
    // A user's mask is never replaced.
    test::WriteFile(dir_.File("m5.txt"), "S %page\r\n$L%nst %tgespr\r\n$E1= %ggespr\r\n");
    const CliRun s = RunCli({"print", "mask5", dir_.File("g.Gds"), "--text", dir_.File("m5.out"),
                             "--lines-per-page", "3", Ini()});
    ASSERT_EQ(s.rc, 0) << s.err;
    // Three lines per page leave room for the blank line, the heading and one line of content, so
    // each of the three content lines gets its own page, with a form feed in between. Participant
    // 21 has 2 calls and 22 has 1, which adds up to the 3 in the closing line. No --tln is given,
    // so both participants appear.
    EXPECT_EQ(test::ReadFile(dir_.File("m5.out")), "\nS 1\n21    2\n\f\nS 2\n22    1\n\f\nS 3\n=    3\n");
    EXPECT_EQ(test::ReadFile(dir_.File("m5.txt")), "S %page\r\n$L%nst %tgespr\r\n$E1= %ggespr\r\n");
}

TEST_F(PrintCli, HeadLinesBeyondWhatIsHeldAreNamed) {
    std::string mask;
    for (int i = 0; i < 300; ++i)
        mask += "Kopf\r\n";
    test::WriteFile(dir_.File("m5.txt"), mask + "$L%nst\r\n");
    const CliRun r = RunCli({"print", "mask5", dir_.File("g.Gds"), "--text", dir_.File("m5.out"), Ini()});
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.err.find("hat mehr als 255 Kopfzeilen; 45 wurden nicht gedruckt."), std::string::npos)
        << r.err;
}

TEST_F(PrintCli, ErrorsAndUsage) {
    EXPECT_EQ(RunCli({"print", "mask1", dir_.File("g.Gds"), "--text", dir_.File("x"), Ini()}).rc,
              2); // no --tln
    EXPECT_EQ(RunCli({"print", "mask9", dir_.File("g.Gds"), "--text", dir_.File("x"), Ini()}).rc, 2);
    EXPECT_EQ(RunCli({"print", "list", dir_.File("g.Gds"), Ini()}).rc, 2); // no output
    const CliRun r =
        RunCli({"print", "mask1", dir_.File("g.Gds"), "--tln", "33", "--text", dir_.File("x"), Ini()});
    // The call is correct, but the file has no record for participant 33, so the result is 1
    // instead of the 2 used for wrong calls above.
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("Keine Gespr\xC3\xA4"
                         "chsdaten vorhanden"),
              std::string::npos);
}

TEST_F(PrintCli, ListAndCalls) {
    const CliRun l = RunCli({"print", "list", dir_.File("g.Gds"), "--text", dir_.File("l.out"), Ini()});
    ASSERT_EQ(l.rc, 0) << l.err;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, printed as 1.02:05.
    EXPECT_NE(test::ReadFile(dir_.File("l.out")).find("Tln 22 | 11.12 23:00 |  1.02:05 |"),
              std::string::npos);

    const CliRun c = RunCli({"calls", dir_.File("a.ANR"), "--short", Ini()});
    ASSERT_EQ(c.rc, 0) << c.err;
    // The first two records share the number 030111 and fall into one row with the count 002. That
    // row shows participant, time and duration of the later one, which is why the 3725 seconds of
    // the first are not visible. The sum still counts calls, not rows: 2 + 1 = 3.
    EXPECT_EQ(c.out, "P1:Msn0\tAVA\t02.12.26    9:06\t 0.00:00\t030111\t002\n"
                     "P1:Msn0\t22\t03.12.26    9:07\t 0.00:00\tRufnummer unbekannt\t001\n"
                     "# Liste : Alles\n#      Summe der Anrufe     3\n");
    const CliRun t = RunCli({"calls", dir_.File("a.ANR"), "--tln", "21", Ini()});
    ASSERT_EQ(t.rc, 0) << t.err;
    EXPECT_EQ(t.out, "P1:Msn0\t21\t01.12.26    9:05\t 1.02:05\t030111\t001\n# Teilnehmer: 21\n#      Summe "
                     "der Anrufe     1\n");
    // In the shortened form its only call is counted on a later row: it has
    // no place in the tree, as in the window.
    const CliRun k = RunCli({"calls", dir_.File("a.ANR"), "--short", "--tln", "21", Ini()});
    EXPECT_EQ(k.rc, 1);
    EXPECT_EQ(k.err, "Der Teilnehmer 21 hat keinen Eintrag in der Anrufliste.\n");
    const CliRun p = RunCli({"print", "calls", dir_.File("a.ANR"), "--text", dir_.File("c.out"), Ini()});
    ASSERT_EQ(p.rc, 0) << p.err;
    EXPECT_NE(test::ReadFile(dir_.File("c.out")).find("          AVA | 02.12.26   9:06 |"),
              std::string::npos);
}

// The call list shows its numbers as the phone book's look-up leaves them:
// a name, or the own area code in front of an unknown local number.
TEST_F(PrintCli, CallsShowNumbersAsTheLookUpLeavesThem) {
    test::TelbRaw meier;
    meier.name = "Meier";
    meier.phone = "0891234";
    test::WriteFile(dir_.File("t.TLB"), test::TlbDatei({meier}));
    test::WriteFile(dir_.File("o.ini"),
                    "[Files]\r\nTelbook=" + dir_.File("t.TLB") + "\r\n[Init]\r\nEigeneOkz=089\r\n");
    test::WriteFile(dir_.File("o.ANR"), test::AnrV20Datei({Call(0x21, 26, 12, 1, 9, 5, "1234"),
                                                           Call(0x22, 26, 12, 2, 9, 6, "5555"),
                                                           Call(0x23, 26, 12, 3, 9, 7, "030111")}));
    const std::string ini = "-c" + dir_.File("o.ini");
    const CliRun c = RunCli({"calls", dir_.File("o.ANR"), ini});
    ASSERT_EQ(c.rc, 0) << c.err;
    EXPECT_EQ(c.out, "P1:Msn0\t21\t01.12.26    9:05\t 0.00:00\tMeier,\t001\n"
                     "P1:Msn0\t22\t02.12.26    9:06\t 0.00:00\t0895555\t001\n"
                     "P1:Msn0\t23\t03.12.26    9:07\t 0.00:00\t030111\t001\n"
                     "# Liste : Alles\n#      Summe der Anrufe     3\n");
    const CliRun p = RunCli({"print", "calls", dir_.File("o.ANR"), "--text", dir_.File("o.out"), ini});
    ASSERT_EQ(p.rc, 0) << p.err;
    EXPECT_NE(test::ReadFile(dir_.File("o.out")).find("| 02.12.26   9:06 |                  0895555 |"),
              std::string::npos)
        << test::ReadFile(dir_.File("o.out"));
}

// ShortenRufnummer: every output for people shows the last digits as "x";
// with 0 (and without the key) the outputs stay as they were.
TEST_F(PrintCli, NumbersAreMaskedOnEveryOutputWhenSet) {
    struct RunResult {
        std::vector<std::string> args;
        const char* datei; // the output file, or none for stdout
    };
    const std::vector<RunResult> laeufe = {
        {{"evaluate", dir_.File("g.Gds")}, nullptr},
        {{"calls", dir_.File("a.ANR")}, nullptr},
        {{"print", "list", dir_.File("g.Gds"), "--text", dir_.File("o.out")}, "o.out"},
        {{"print", "mask1", dir_.File("g.Gds"), "--tln", "21", "--text", dir_.File("o.out")}, "o.out"},
        {{"print", "calls", dir_.File("a.ANR"), "--text", dir_.File("o.out")}, "o.out"},
    };
    auto output = [&](const RunResult& l, const std::string& ini) {
        std::vector<std::string> args = l.args;
        args.push_back("-c" + dir_.File(ini));
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.rc, 0) << l.args[0] << ": " << r.err;
        return l.datei ? test::ReadFile(dir_.File(l.datei)) : r.out;
    };
    const std::string basis = test::ReadFile(dir_.File("k.ini"));
    test::WriteFile(dir_.File("k0.ini"), basis + "RufnummerKuerzen=0\r\n");
    test::WriteFile(dir_.File("k3.ini"), basis + "RufnummerKuerzen=3\r\n");
    for (const RunResult& l : laeufe) {
        const std::string ohne = output(l, "k.ini");
        EXPECT_EQ(output(l, "k0.ini"), ohne) << l.args[0] << " " << l.args[1];
        const std::string shortened = output(l, "k3.ini");
        const bool anrufe = l.args[1].find(".ANR") != std::string::npos || l.args[1] == "calls";
        const char* voll = anrufe ? "030111" : (l.args[1] == "mask1" ? "0401234" : "0891234");
        const char* mask = anrufe ? "030xxx" : (l.args[1] == "mask1" ? "0401xxx" : "0891xxx");
        EXPECT_NE(ohne.find(voll), std::string::npos) << l.args[0] << " " << l.args[1] << ":\n" << ohne;
        EXPECT_EQ(shortened.find(voll), std::string::npos) << l.args[0] << " " << l.args[1] << ":\n"
                                                           << shortened;
        EXPECT_NE(shortened.find(mask), std::string::npos) << l.args[0] << " " << l.args[1] << ":\n"
                                                           << shortened;
    }
}

} // namespace
} // namespace kalvoran
