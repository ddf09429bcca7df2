/*
 * Checks which separator the command line tool puts into its CSV files and whether the fields
 * survive being read by another program. A fresh folder with a charge file and a phone book is set
 * up for each test, which writes an ini file with the setting under test and then runs the tool.
 * The result goes through Python's csv reader where the fields count, and is compared as raw text
 * where quotes, byte-order mark and line ends count.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/DataFileFixtures.h"
#include "support/ShellOutput.h"
#include "support/TelbFixtures.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::Charge;
using test::CliRun;
using test::RunCli;

// A CSV file as a spreadsheet reads it: Python's csv module with the given
// delimiter, the byte-order mark taken as such ("utf-8-sig"); one row per
// line as "<field count> field|field|...". "bom " in front when the file
// starts with one.
std::string ReadBack(const std::string& path, char delimiter) {
    // The script stands in double quotes for the shell, path and delimiter in single quotes, so
    // that a semicolon or a tab reaches Python as an argument instead of ending or splitting the
    // command. newline='' leaves the line ends to the csv module.
    const std::string command = std::string("python3 -c \"import csv,sys\n") +
                                "raw=open(sys.argv[1],'rb').read()\n"
                                "print('bom' if raw.startswith(b'\\xef\\xbb\\xbf') else 'plain')\n"
                                "for row in csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline=''), "
                                "delimiter=sys.argv[2]):\n"
                                "    print(len(row), '|'.join(row))\" '" +
                                path + "' '" + delimiter + "' 2>&1";
    const test::ShellResult r = test::RunShell(command);
    // A failure comes back as text too, so the caller's comparison fails and prints the reason;
    // 2>&1 has put Python's own message into the output.
    if (!r.started)
        return "popen";
    return r.Succeeded() ? r.output : "python3: " + r.output;
}

class CsvSeparator : public ::testing::Test {
protected:
    void SetUp() override {
        // The amounts 1210 and 500 are written as 1,210 and 0,500, so they need quotes as soon as
        // the comma separates the fields.
        test::WriteFile(dir_.File("g.Gds"),
                        test::GebV300Datei({Charge(0x21, 98, 3, 10, 7, 59, 1210, 125, "0891234"),
                                            Charge(0x22, 98, 3, 11, 23, 0, 500, 60, "4711")}));
        test::TelbRaw r;
        // The semicolon in the name tests the quoting for the other separator, and the single byte
        // FC must arrive as the UTF-8 bytes C3 BC.
        r.name = "M\xFCller; Sohn";
        r.vorname = "Hans";
        r.phone = "0891234567";
        r.plz = "01067";
        test::WriteFile(dir_.File("b.TLB"), test::TlbDatei({r}));
    }
    std::string Ini(const std::string& init) {
        // Overwrites the same k.ini on every call. The returned option only names the file, so a
        // string obtained earlier leads to the new content as well.
        test::WriteFile(dir_.File("k.ini"), "[Init]\r\nPTTFaktor=121\r\nTlnGebFlags=97\r\n" + init);
        return "-c" + dir_.File("k.ini");
    }
    test::TempDir dir_;
};

// The setting chooses the separator of both exports; the leading zero of a
// number survives the reading as text.
TEST_F(CsvSeparator, TheSettingsSeparatorWithAByteOrderMarkReadsBackWithBothSeparators) {
    struct Case {
        const char* init;
        char delimiter;
    } const cases[] = {{"CsvTrenner=;\r\n", ';'}, {"CsvTrenner=,\r\n", ','}};
    for (const Case& c : cases) {
        const std::string ini = Ini(c.init);
        const CliRun l = RunCli({"evaluate", dir_.File("g.Gds"), ini, "--csv", dir_.File("a.csv")});
        ASSERT_EQ(l.rc, 0) << l.err;
        EXPECT_EQ(ReadBack(dir_.File("a.csv"), c.delimiter), "bom\n"
                                                             "3 Port|Amtsrufnummer|Betrag\n"
                                                             "3 P1:Msn0|0891234|1,210\n"
                                                             "3 P1:Msn0|4711|0,500\n")
            << c.init;
        // The csv reader strips quotes, so only the raw text shows that the number with the
        // leading zero is quoted and 4711 is not.
        const std::string raw = test::ReadFile(dir_.File("a.csv"));
        EXPECT_NE(raw.find("\"0891234\""), std::string::npos) << raw;
        EXPECT_NE(raw.find(std::string(1, c.delimiter) + "4711" + c.delimiter), std::string::npos) << raw;

        ASSERT_EQ(
            RunCli({"telb", "export-csv", dir_.File("b.TLB"), dir_.File("b.csv"), "-c", dir_.File("k.ini")})
                .rc,
            0);
        EXPECT_EQ(
            ReadBack(dir_.File("b.csv"), c.delimiter),
            "bom\n"
            "13 Bezeichnung|Firma|Abteilung|Name|Vorname|Strasse|Plz|Ort|Telefonnummer|Faxnummer|Kwz|T9|"
            "Kommentar\n"
            "13 |||M\xC3\xBCller; Sohn|Hans||01067||0891234567|||nein|\n")
            << c.init;
    }
}

TEST_F(CsvSeparator, TheCommandLineOverridesTheSetting) {
    const std::string ini = Ini("CsvTrenner=;\r\n");
    CliRun l =
        RunCli({"evaluate", dir_.File("g.Gds"), ini, "--csv", dir_.File("a.csv"), "--csv-separator", "TAB"});
    ASSERT_EQ(l.rc, 0) << l.err;
    // The first 31 characters are the mark line (4) and the header row with its field count (27).
    EXPECT_EQ(ReadBack(dir_.File("a.csv"), '\t').substr(0, 31), "bom\n3 Port|Amtsrufnummer|Betrag");

    l = RunCli({"evaluate", dir_.File("g.Gds"), ini, "--csv", dir_.File("a.csv"), "--csv-separator", ";;"});
    EXPECT_EQ(l.rc, 2);
    EXPECT_NE(l.err.find("--csv-separator"), std::string::npos) << l.err;
    l = RunCli({"evaluate", dir_.File("g.Gds"), ini, "--csv-separator", ";"});
    EXPECT_EQ(l.rc, 2) << "a separator without a CSV file is a mistake";
    l = RunCli({"evaluate", "--help"});
    EXPECT_NE((l.out + l.err).find("--csv-separator"), std::string::npos) << l.out;

    // Without the setting the file is one a German spreadsheet opens as it is.
    l = RunCli({"evaluate", dir_.File("g.Gds"), Ini(""), "--csv", dir_.File("a.csv")});
    ASSERT_EQ(l.rc, 0) << l.err;
    // With the semicolon as separator the amounts need no quotes; the quotes around 0891234 are
    // there for its leading zero.
    EXPECT_EQ(test::ReadFile(dir_.File("a.csv")),
              "\xEF\xBB\xBFPort;Amtsrufnummer;Betrag\r\nP1:Msn0;\"0891234\";1,210\r\nP1:Msn0;4711;0,500\r\n");
    // An empty setting keeps the file as earlier versions wrote it.
    l = RunCli({"evaluate", dir_.File("g.Gds"), Ini("CsvTrenner=\r\n"), "--csv", dir_.File("a.csv")});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(test::ReadFile(dir_.File("a.csv")), "Port,Amtsrufnummer,Betrag\r\nP1:Msn0,0891234,\"1,210\"\r\n"
                                                  "P1:Msn0,4711,\"0,500\"\r\n");
}

} // namespace
} // namespace kalvoran
