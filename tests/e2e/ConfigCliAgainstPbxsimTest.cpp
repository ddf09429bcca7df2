/*
 * Runs kalvoran-cli against a freshly started pbxsim and checks the exit status, the printed rows
 * and the bytes of the files it writes. A Rig turns a scenario text into a running simulator and
 * an ini file whose COM1 names the simulator's device, and its Run hands that ini to the command.
 * The simulator lives as long as its Rig, so what one command changes in the exchange or handset
 * is what the next command finds, and the order of the Run calls in a test matters. Phone books
 * and participant files are built byte by byte here, so that expected results do not depend on an
 * earlier read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "PbxsimProcess.h"
#include "phonebook/Telefonbuch.h"
#include "support/TempDir.h"

// The configuration, location, speed-dial and handset operations of
// kalvoran-cli against the simulated exchange and telephone.
namespace kalvoran {
namespace {

using e2e::PbxsimProcess;
using e2e::RunProgram;

struct Rig {
    explicit Rig(const std::string& scenario, std::vector<std::string> simArgs = {}) {
        test::WriteFile(dir.File("s.txt"), scenario);
        // The scenario option goes in front of the caller's options, so a test passes just its
        // extras, such as --handset.
        simArgs.insert(simArgs.begin(), {"--scenario", dir.File("s.txt")});
        sim = std::make_unique<PbxsimProcess>(simArgs);
        // Written after the simulator has started, since its device path is not known before.
        // AnlSwVersion is a character code: 51 is '3', generation three.
        test::WriteFile(dir.File("k.ini"),
                        "[Init]\r\nAnlSwVersion=51\r\n[Com]\r\nCOM1=" + sim->Path() + "\r\n");
    }
    // Takes args by value, so appending the ini leaves the caller's list unchanged. With errors
    // set, out also holds the status lines; without it a test can compare the data rows exactly.
    int Run(std::vector<std::string> args, std::string* out, bool errors = false) {
        args.insert(args.end(), {"-c", dir.File("k.ini")});
        return RunProgram("kalvoran-cli", args, out, 60, errors);
    }
    // Declared before sim and so destroyed after it: the simulator is gone before the directory
    // with its scenario is.
    test::TempDir dir;
    std::unique_ptr<PbxsimProcess> sim;
};

// Five participants: 21, 22, 29, 31 and 32. The FF slot on the S0 line must yield no row. 22 and
// 31 have no factor line, so they are expected with 100.
const char* kSingle = "country 41\narea 711\nunit-price 130\n"
                      "[A]\ntype 4\nport 0 21\nport 2 22\nport 4 29\ns0 1 12 31 FF 32\n"
                      "factor 21 90\nfactor 29 110\nfactor 32 250\n";
// Two exchanges with a factor set for 51 alone, so the tests can tell the 77 of B from the 100
// expected elsewhere.
const char* kPair = "networked yes\n[A]\ntype 6\nport 0 21\ns0 1 12 31\ns0 2 82\n"
                    "[B]\ntype 8\nport 1 41\ns0 2 13 51\nfactor 51 77\n";

TEST(ConfigCliAgainstPbxsim, LocationReadPrintsAndStoresTheCodes) {
    Rig rig(kSingle);
    std::string out;
    // The scenario gives 41 and 711 without leading zeros; the command must report them with their
    // dialling prefixes, 0041 and 0711.
    EXPECT_EQ(rig.Run({"location", "read", "--write"}, &out), 0) << out;
    // Only the data on stdout: the dialog's lines are status on stderr.
    EXPECT_EQ(out, "EigeneLkz=0041\nEigeneOkz=0711\nPTTFaktor=130\n");
    const std::string ini = test::ReadFile(rig.dir.File("k.ini"));
    EXPECT_NE(ini.find("EigeneOkz=0711"), std::string::npos) << ini;
    EXPECT_NE(ini.find("PTTFaktor=130"), std::string::npos) << ini;
}

TEST(ConfigCliAgainstPbxsim, ConfigurationReadOfASingleExchangeAndOfAPair) {
    Rig single(kSingle);
    std::string out;
    const std::string tln = single.dir.File("a.TLN");
    EXPECT_EQ(single.Run({"config", "read", "--tln", tln}, &out), 0) << out;
    EXPECT_EQ(out, "21;Ab Tln 21;0;90;;;\n22;Ab Tln 22;0;100;;;\n29;TFE 29;0;110;;;\n31;S0 Tln 31;0;100;;;\n"
                   "32;S0 Tln 32;0;250;;;\n");
    // A 16-byte header and one 92-byte record for each of the five rows: 476 bytes.
    EXPECT_EQ(test::ReadFile(tln).size(), 16u + 5u * 92u);
    // A second read finds every participant known and adds nothing.
    out.clear();
    EXPECT_EQ(single.Run({"config", "read", "--tln", tln}, &out), 0) << out;
    EXPECT_EQ(test::ReadFile(tln).size(), 16u + 5u * 92u);

    Rig pair(kPair);
    out.clear();
    EXPECT_EQ(pair.Run({"config", "read", "--tln", pair.dir.File("p.TLN")}, &out), 0) << out;
    // With a pair, the fifth column names the exchange a participant belongs to; it stays empty
    // for a single exchange.
    EXPECT_NE(out.find("21;Ab Tln 21;0;100;A-Anlage;"), std::string::npos) << out;
    EXPECT_NE(out.find("31;S0 Tln 31;0;100;A-Anlage;"), std::string::npos) << out;
    EXPECT_NE(out.find("41;Ab Tln 41;0;100;B-Anlage;"), std::string::npos) << out;
    EXPECT_NE(out.find("51;S0 Tln 51;0;77;B-Anlage;"), std::string::npos) << out;
}

// Writes a .TLB book in which the entries differ in short-dial word and number alone. The names
// are single-byte text, not UTF-8, because that is how the file holds them.
void PhoneBook(const std::string& path, const std::vector<std::pair<std::uint16_t, const char*>>& entries) {
    Telefonbuch b;
    for (const auto& [kwz, nummer] : entries) {
        TelbEintrag* e = b.EintragAnhaengen();
        TelbDatensatz& s = e->SatzAendern();
        SetField(s.Name, "M\xFCller");
        SetField(s.Vorname, "J\xF6rg");
        SetField(s.Telefonnummer, nummer);
        // Stored as passed, mark bit included: 0x8000 | 107 is the word 0x806B, a marked entry
        // with short-dial number 107. A low part of 0 means no number.
        s.KwzWort = kwz;
        e->Gueltig = 1;
    }
    test::WriteFile(path, b.DateiBytes());
}

// A .TLN record: factor, Tln, group, name.
std::string TlnRecord(std::uint8_t tln, const char* name) {
    // The zero fill ends the name and leaves the remaining fields 0. A name of more than 88
    // characters would make the record longer than 92 bytes.
    std::string r(92, '\0');
    r[0] = 100;
    // The participant number is written in hex digits: 0x21 stands for participant 21.
    r[2] = static_cast<char>(tln);
    r.replace(4, std::string(name).size(), name);
    return r;
}

TEST(ConfigCliAgainstPbxsim, RefusedConfigurationReadLeavesTheFileAsItWas) {
    Rig rig(kSingle);
    // 99 is not on the exchange: the walk of the charge factors reaches it
    // and the exchange refuses.
    const std::string tln = rig.dir.File("a.TLN");
    // The explicit length 16 keeps the zero byte after the 15 visible characters; without it the
    // string would stop there and the records would start one byte early.
    const std::string before =
        std::string("InterneTln V2.0\0", 16) + TlnRecord(0x21, "Chef") + TlnRecord(0x99, "Alt");
    test::WriteFile(tln, before);
    std::string out;
    EXPECT_EQ(rig.Run({"config", "read", "--tln", tln}, &out), 1) << out;
    // Participant 21 is answered before 99 is refused, so equality shows that no partial result
    // was saved.
    EXPECT_EQ(test::ReadFile(tln), before);
    // Without --tln the command line itself is wrong: status 2, as opposed to 1 for an operation
    // that failed.
    EXPECT_EQ(rig.Run({"config", "read"}, &out), 2);
}

TEST(ConfigCliAgainstPbxsim, ARefusingExchangeIsGivenUpAfterTheTimeout) {
    // So many refusals that they cannot run out before the time limit does.
    Rig rig("[A]\nrefuse 1000000\n");
    const std::string tln = rig.dir.File("r.TLN");
    const std::string before = std::string("InterneTln V2.0\0", 16) + TlnRecord(0x21, "Chef");
    test::WriteFile(tln, before);
    std::string out;
    // Three different operations must give up in the same way, with the limit from the command
    // line in the message.
    for (std::vector<std::string> args : {std::vector<std::string>{"location", "read", "--write"},
                                          std::vector<std::string>{"config", "read", "--tln", tln},
                                          std::vector<std::string>{"speeddial", "read"}}) {
        args.insert(args.end(), {"--timeout", "2"});
        out.clear();
        EXPECT_EQ(rig.Run(args, &out, true), 1) << args[0] << ": " << out;
        EXPECT_NE(out.find("in 2 Sekunden nicht angenommen"), std::string::npos) << out;
    }
    EXPECT_EQ(test::ReadFile(tln), before);
    // A limit of 0 and a missing value are both usage errors, hence 2 and not 1.
    EXPECT_EQ(rig.Run({"location", "read", "--timeout", "0"}, &out), 2);
    EXPECT_EQ(rig.Run({"location", "read", "--timeout"}, &out), 2);
}

TEST(ConfigCliAgainstPbxsim, SpeedDialWriteThenReadBackEqual) {
    Rig rig("speeddial 50 0301111\n");
    const std::string telb = rig.dir.File("t.TLB");
    // Positions count from 100, so 100, 107 and 299 become 0, 7 and 199. The entry with 0 has no
    // short-dial number, and 99 lies below the range and must be reported.
    PhoneBook(telb,
              {{100, "0891234"}, {0, "0895555"}, {0x8000 | 107, "0711987654**"}, {299, "1"}, {99, "2"}});
    std::string out;
    EXPECT_EQ(rig.Run({"speeddial", "write", "--telb", telb}, &out), 0);
    EXPECT_EQ(out, "") << "nothing but status";
    // The same write again, this time with the status lines, which the run before had to keep out
    // of stdout.
    EXPECT_EQ(rig.Run({"speeddial", "write", "--telb", telb}, &out, true), 0) << out;
    EXPECT_NE(out.find("Kurzwahldaten in die TK-Anage geschrieben"), std::string::npos) << out;
    EXPECT_NE(out.find("100-299): 99"), std::string::npos) << out;
    out.clear();
    EXPECT_EQ(rig.Run({"speeddial", "read", "--out", rig.dir.File("kw.txt")}, &out), 0) << out;
    // The trailing ** of 0711987654** is not part of what comes back.
    EXPECT_EQ(out, "0;100;0891234\n7;107;0711987654\n199;299;1\n");
    // The clear removed position 50; the rest is what was written.
    EXPECT_EQ(test::ReadFile(rig.dir.File("kw.txt")), "0;100;0891234\n7;107;0711987654\n199;299;1\n");
}

// The file named on the command line (UTF-8) is the file written: the
// participant file read again finds what the first read wrote.
TEST(ConfigCliAgainstPbxsim, FilesNamedWithUmlautsAreWrittenUnderThatName) {
    Rig rig(std::string("speeddial 50 0301111\n") + kSingle);
    std::string out;
    const std::string tln = rig.dir.File("Teilnehmer M\xC3\xBCnchen.TLN");
    ASSERT_EQ(rig.Run({"config", "read", "--tln", tln}, &out), 0) << out;
    EXPECT_EQ(test::ReadFile(tln).size(), 16u + 5u * 92u);
    ASSERT_EQ(rig.Run({"config", "read", "--tln", tln}, &out), 0) << out;
    // The size is unchanged because the second read found its five participants in this very file;
    // under a different name it would have started afresh.
    EXPECT_EQ(test::ReadFile(tln).size(), 16u + 5u * 92u);
    const std::string kw = rig.dir.File("Kurzwahl M\xC3\xBCnchen.txt");
    out.clear();
    ASSERT_EQ(rig.Run({"speeddial", "read", "--out", kw}, &out), 0) << out;
    EXPECT_EQ(out, "50;150;0301111\n");
    EXPECT_EQ(test::ReadFile(kw), out);
}

// Numbers as people write them reach the exchange whole: a Kal98 book is
// normalised when it is read, and what still cannot be dialled is refused
// before anything in the exchange is cleared.
TEST(ConfigCliAgainstPbxsim, SpeedDialNumbersWithHyphensArriveWholeOthersAreRefused) {
    Rig rig("speeddial 50 0301111\n");
    const std::string kal98 = rig.dir.File("k98.txt");
    // Hyphen and blanks go and the plus becomes 00: 089-123 4567 arrives as 0891234567, +49 711 98
    // as 004971198.
    test::WriteFile(kal98, "[Telefonbuch]\nMeier,;;;089-123 4567;100;\nAusland,;;;+49 711 98;101;\n"
                           "[Ende Telefonbuch]\n");
    std::string out;
    EXPECT_EQ(rig.Run({"speeddial", "write", "--telb", kal98}, &out), 0) << out;
    out.clear();
    EXPECT_EQ(rig.Run({"speeddial", "read", "--out", rig.dir.File("kw.txt")}, &out), 0) << out;
    EXPECT_EQ(test::ReadFile(rig.dir.File("kw.txt")), "0;100;0891234567\n1;101;004971198\n");

    const std::string telb = rig.dir.File("t.TLB");
    // One good number beside one with a letter: the bad one must stop the whole write, so 102 may
    // not show up in the read that follows.
    PhoneBook(telb, {{102, "0891"}, {103, "089 12x"}});
    out.clear();
    EXPECT_EQ(rig.Run({"speeddial", "write", "--telb", telb}, &out, true), 1) << out;
    EXPECT_NE(out.find("Nicht wählbar (nur Ziffern, # und *, höchstens 24): 103: 089 12x"), std::string::npos)
        << out;
    out.clear();
    EXPECT_EQ(rig.Run({"speeddial", "read", "--out", rig.dir.File("kw2.txt")}, &out), 0) << out;
    EXPECT_EQ(test::ReadFile(rig.dir.File("kw2.txt")), "0;100;0891234567\n1;101;004971198\n")
        << "the exchange was left as it was";
}

TEST(ConfigCliAgainstPbxsim, SpeedDialRefusalAndFailedWrite) {
    std::string out;
    // A refusal at either step must lead to the same message. Each scenario gets its own
    // simulator.
    for (const char* scenario : {"speeddial-refuse begin\n", "speeddial-refuse prepare\n"}) {
        Rig rig(scenario);
        PhoneBook(rig.dir.File("t.TLB"), {{101, "0891"}});
        out.clear();
        EXPECT_EQ(rig.Run({"speeddial", "write", "--telb", rig.dir.File("t.TLB")}, &out, true), 1) << out;
        EXPECT_NE(out.find("Schreiben der KW wurde abgewiesen"), std::string::npos) << out;
    }
    // Here the exchange accepts the start and fails later, which has a message of its own.
    Rig failing("speeddial-fail 1\n");
    PhoneBook(failing.dir.File("t.TLB"), {{101, "0891"}, {102, "0892"}});
    out.clear();
    EXPECT_EQ(failing.Run({"speeddial", "write", "--telb", failing.dir.File("t.TLB")}, &out, true), 1) << out;
    EXPECT_NE(out.find("Fehler beim schreiben der Kurzwahldaten"), std::string::npos) << out;

    Rig none("");
    // The book is not empty, but its single entry has no short-dial number, so there is nothing to
    // send.
    PhoneBook(none.dir.File("t.TLB"), {{0, "0891"}});
    out.clear();
    EXPECT_EQ(none.Run({"speeddial", "write", "--telb", none.dir.File("t.TLB")}, &out, true), 1) << out;
    EXPECT_NE(out.find("Keine Kurzwahlziel vorhanden"), std::string::npos) << out;
}

TEST(ConfigCliAgainstPbxsim, HandsetWriteReadAndDeleteWithUmlauts) {
    Rig rig("handset Weiß,Günter = 0302265890\nhandset [Notdienst] = 01805221133\n", {"--handset"});
    const std::string telb = rig.dir.File("t.TLB");
    std::string out;
    EXPECT_EQ(rig.Run({"handset", "read", "--telb", telb}, &out, true), 0) << out;
    EXPECT_NE(out.find("2 Einträge neu"), std::string::npos) << out;
    const std::string bytes = test::ReadFile(telb);
    // The scenario is UTF-8, the file single-byte: ß must have become DF and ü FC. Surname and
    // first name are looked for separately because the handset's text joins them with a comma.
    EXPECT_NE(bytes.find("Wei\xDF"), std::string::npos);
    EXPECT_NE(bytes.find("G\xFCnter"), std::string::npos);
    EXPECT_NE(bytes.find("[Notdienst]"), std::string::npos);

    // Write back a book with one more marked entry, then read it into a new file.
    PhoneBook(telb, {{0x8000, "0891234"}, {0, "0895555"}});
    out.clear();
    EXPECT_EQ(rig.Run({"handset", "write", "--telb", telb}, &out, true), 0) << out;
    EXPECT_NE(out.find("Einträge gesendet"), std::string::npos) << out;
    out.clear();
    EXPECT_EQ(rig.Run({"handset", "read", "--telb", rig.dir.File("neu.TLB")}, &out, true), 0) << out;
    // One entry, not three: the write replaced the handset's two old entries, and the unmarked one
    // was not sent.
    EXPECT_NE(out.find("1 Einträge neu"), std::string::npos) << out;
    EXPECT_NE(test::ReadFile(rig.dir.File("neu.TLB")).find("J\xF6rg"), std::string::npos);

    out.clear();
    EXPECT_EQ(rig.Run({"handset", "delete", "--telb", telb}, &out, true), 0) << out;
    EXPECT_NE(out.find("Telefonbuch erfolgreich gelöscht"), std::string::npos) << out;
    out.clear();
    EXPECT_EQ(rig.Run({"handset", "read", "--telb", rig.dir.File("leer.TLB")}, &out, true), 0) << out;
    EXPECT_NE(out.find("Keine Einträge vorhanden"), std::string::npos) << out;
}

TEST(ConfigCliAgainstPbxsim, HandsetNotReadyOrAbsentFails) {
    Rig notReady("handset-ready no\n", {"--handset"});
    std::string out;
    EXPECT_EQ(notReady.Run({"handset", "delete", "--telb", notReady.dir.File("t.TLB")}, &out, true), 1)
        << out;
    EXPECT_NE(out.find("T9 nicht bereit"), std::string::npos) << out;
    out.clear();
    // The device given here takes the place of the one in the ini. It does not exist, so the
    // command fails at the interface, before the handset's readiness plays a part.
    EXPECT_EQ(notReady.Run({"handset", "read", "--telb", notReady.dir.File("t.TLB"), "--device",
                            "/dev/kein-solches-geraet"},
                           &out, true),
              1)
        << out;
    EXPECT_NE(out.find("Fehler beim Initialisieren der Schnittstelle"), std::string::npos) << out;
}

} // namespace
} // namespace kalvoran
