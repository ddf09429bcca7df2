/*
 * Runs the command line tool on small charge, call and project files and checks its exit code,
 * both output streams and the files it writes. A test stores its input in a temporary folder,
 * passes an argument list to the runner and compares the captured text, often to the byte. The
 * exit codes run through all of this: 0 for work done, even with a warning on the error stream, 1
 * for a file that cannot be read, written or fully converted, and 2 for a mistake in the call.
 * Console text is expected as UTF-8, the text export as Latin-1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lists/ListsFixture.h"
#include "support/CliRun.h"
#include "support/DataFileFixtures.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::Call;
using test::Charge;
using test::CliRun;
using test::ReadFile;
using test::RunCli;
using test::WriteFile;

// Three charges in file order (not by date), one of them left out of exports.
std::vector<GebSatz> Charges() {
    // The dates run backwards, 5.3.98, 2.1.98, 24.12.97, so a result in date order can be told
    // from one in file order. The record of 0xFF is the one exports leave out. The last argument
    // shows up in the port column: 1 gives P1:Msn1, 10 gives Q1, and without it the record reads
    // P1:Msn0.
    return {Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1),
            Charge(0xFF, 98, 1, 2, 8, 0, 100, 5, "1"),
            Charge(0x22, 97, 12, 24, 18, 30, 50, 60, "0301", 0, 10)};
}

class DataCommands : public ::testing::Test {
protected:
    // Stores the bytes in the test's folder and returns the full path, so a call can stand
    // directly in an argument list: arguments are evaluated first, and the file exists by the time
    // the command runs.
    std::string Datei(const std::string& name, const std::string& bytes) {
        WriteFile(dir_.File(name), bytes);
        return dir_.File(name);
    }
    test::TempDir dir_;
};

// The version 2.07 file is listed from the earliest date to the latest, although the charges were
// handed over the other way round. The record of FF is marked, not dropped. Minutes have no
// leading zero here, so 9:05 reads 9.5.
TEST_F(DataCommands, ShowListsVersionRangeAndEveryRecord) {
    const CliRun l = RunCli({"show", Datei("alt.Gds", test::GebV207Datei(Charges()))});
    EXPECT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(l.out, "Version: Gebuehrend. V2.07\n"
                     "Anzahl: 3\n"
                     "VonDatum: 24.12.97\n"
                     "BisDatum: 5.3.98\n"
                     "22;24.12.97,18.30;60;0301;50;0;Q1;;\n"
                     "FF;2.1.98,8.0;5;1;100;0;P1:Msn0;; (ausgelassen)\n"
                     "21;5.3.98,9.5;125;0891234;1210;10;P1:Msn1;;\n");
}

TEST_F(DataCommands, ShowACallFileInUtf8) {
    AnrSatz privat = Call(0xAA, 98, 3, 5, 9, 5, "");
    // The number is otherwise empty; this byte in its first place makes the number column read
    // "Privatgespräch".
    privat.Nummer[0] = 0xE0;
    const CliRun l = RunCli({"show", Datei("a.ANR", test::Anr40xDatei({privat}, '1'))});
    EXPECT_EQ(l.rc, 0) << l.err;
    // The literal is split because a hex escape takes in every hex digit that follows, and the c
    // of "ch" is one. The same split recurs below before b, d and f. Unlike in the charge listing,
    // the minutes are filled to two digits, 9.05.
    EXPECT_EQ(l.out, "Version: Anrufdaten ORMALIX 40x V1.1\nAnzahl: 1\nVonDatum: 5.3.98\nBisDatum: 5.3.98\n"
                     "AVA;5.3.98,9.05;Privatgespr\xC3\xA4"
                     "ch;\n");
}

TEST_F(DataCommands, FilesThatCannotBeLoaded) {
    // A directory exists but cannot be read as a file; it must give the same message as a missing
    // one.
    std::filesystem::create_directory(dir_.File("ordner"));
    struct Case {
        std::string pfad;
        std::string message;
    } cases[] = {
        {dir_.File("fehlt.Gds"), "Fehler bein\xC3\xB6"
                                 "ffnen des Files " +
                                     dir_.File("fehlt.Gds") + "\n"},
        {dir_.File("ordner"), "Fehler bein\xC3\xB6"
                              "ffnen des Files " +
                                  dir_.File("ordner") + "\n"},
        {Datei("leer.Gds", ""), "File leer\n"},
        {Datei("text.Gds", "irgendein Text"),
         "Das File " + dir_.File("text.Gds") + " ist kein Geb\xC3\xBChren- oder Anrufdatenfile.\n"},
        {Datei("null.Gds", test::GebV300Datei({})),
         "Das File " + dir_.File("null.Gds") + " enth\xC3\xA4lt keine Datens\xC3\xA4tze.\n"},
    };
    // Each file goes through both reading commands, which must report it in the same words and
    // print no partial listing, and then through convert, which must leave no output file behind.
    for (const Case& c : cases) {
        for (const char* command : {"show", "export-ascii"}) {
            const CliRun l = RunCli({command, c.pfad});
            EXPECT_EQ(l.rc, 1) << command << " " << c.pfad;
            EXPECT_EQ(l.err, c.message) << command;
            EXPECT_EQ(l.out, "");
        }
        EXPECT_EQ(RunCli({"convert", c.pfad, dir_.File("neu.Gds")}).rc, 1);
        EXPECT_FALSE(std::filesystem::exists(dir_.File("neu.Gds")));
    }
}

TEST_F(DataCommands, DamagedFileIsShownWithAWarning) {
    // The header states 65535 records and three follow. The listing shows what is there and still
    // succeeds, so the warning on the error stream is the only sign of the damage; convert refuses
    // such a file further down.
    const CliRun l = RunCli({"show", Datei("kurz.Gds", test::GebV300Datei(Charges(), 65535))});
    EXPECT_EQ(l.rc, 0);
    EXPECT_NE(l.out.find("Anzahl: 3\n"), std::string::npos);
    EXPECT_EQ(l.err, "Das File " + dir_.File("kurz.Gds") +
                         " ist besch\xC3\xA4"
                         "digt.\n\xC3\x9C"
                         "bernommen wurden nur 3 der 65535 angegebenen "
                         "Datens\xC3\xA4tze.\n");
}

TEST_F(DataCommands, UsageErrors) {
    // Too few or too many operands, an unknown option, and -c without a name. Code 2 instead of 1
    // tells a wrong call from a file that cannot be read.
    const std::vector<std::vector<std::string>> falsch = {{"show"},
                                                          {"show", "a", "b"},
                                                          {"show", "a", "-c"},
                                                          {"show", "--gibtsnicht", "a"},
                                                          {"export-ascii"},
                                                          {"export-ascii", "a", "b", "c"},
                                                          {"convert", "a"},
                                                          {"convert", "a", "b", "c"}};
    for (const auto& args : falsch) {
        const CliRun l = RunCli(args);
        EXPECT_EQ(l.rc, 2) << args.size();
        // What is wrong, then the usage line.
        EXPECT_NE(l.err.find("\nAufruf: kalvoran-cli " + args[0]), std::string::npos) << l.err;
    }
}

TEST_F(DataCommands, ExportAsciiBesideTheFileOrToOut) {
    const std::string gds = Datei("050398.Gds", test::GebV300Datei(Charges()));
    ASSERT_EQ(RunCli({"export-ascii", gds}).rc, 0);
    // Without an output name the text lands next to the input, as .Asc for charges and as .Anc for
    // calls. The version 3.00 file keeps its record order, so 5.3.98 stands before 24.12.97, and
    // the record of FF is missing.
    EXPECT_EQ(ReadFile(dir_.File("050398.Asc")), "Tln-Rufnummer;Datum/Uhrzeit;Dauer;Rufnummer;Gespr\xE4"
                                                 "chskosten;Einheiten;Port;Projekt;\n"
                                                 "21;5.3.98,9.5;125;0891234;1210;10;P1:Msn1;;\n"
                                                 "22;24.12.97,18.30;60;0301;50;0;Q1;;\n");

    // AsciiTrenner is a character code, 9 being the tab. PTTFaktor sets how many units a cost
    // makes: 1210 by 100 gives 12 whole units, where the run without an ini file gave 10.
    const std::string ini = Datei("Test.ini", "[Init]\r\nAsciiTrenner=9\r\nPTTFaktor=100\r\n");
    ASSERT_EQ(RunCli({"export-ascii", gds, dir_.File("aus.txt"), "-c", ini}).rc, 0);
    EXPECT_NE(ReadFile(dir_.File("aus.txt")).find("\n21\t5.3.98,9.5\t125\t0891234\t1210\t12\tP1:Msn1\t\t\n"),
              std::string::npos);

    const std::string anr = Datei("anrufe.ANR", test::AnrV20Datei({Call(0xAA, 98, 3, 5, 9, 5, "0891234")}));
    ASSERT_EQ(RunCli({"export-ascii", anr}).rc, 0);
    // The export of calls has no header line, so the whole file is this one record.
    EXPECT_EQ(ReadFile(dir_.File("anrufe.Anc")), "AVA;5.3.98,9.05;0891234;\n");
}

// The project column names the projects of the ini's ProjectFile, as the
// program's export and "prj name" do; without a readable list, the number.
TEST_F(DataCommands, ExportAsciiAndShowNameTheProjectsOfTheIni) {
    // Project 7 is in the list and project 8 is not, so a single export shows both the name and
    // the fallback, the number padded to three places.
    const std::string gds =
        Datei("p.Gds", test::GebV300Datei({Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1, 7),
                                           Charge(0x22, 98, 3, 6, 9, 5, 50, 60, "0301", 0, 1, 8)}));
    Datei("P.PRJ", test::PrjHeader() + test::PrjSatz(7, "Umbau", ""));
    const std::string ini = Datei("p.ini", "[Files]\r\nProjectFile=" + dir_.File("P.PRJ") + "\r\n");
    ASSERT_EQ(RunCli({"export-ascii", gds, dir_.File("p.Asc"), "-c", ini}).rc, 0);
    const std::string text = ReadFile(dir_.File("p.Asc"));
    EXPECT_NE(text.find(";P1:Msn1;Umbau;\n"), std::string::npos) << text;
    EXPECT_NE(text.find(";P1:Msn1;  8;\n"), std::string::npos) << text;
    EXPECT_NE(RunCli({"show", gds, "-c", ini}).out.find(";P1:Msn1;Umbau;"), std::string::npos);
    EXPECT_EQ(RunCli({"prj", "name", "7", "-c", ini}).out, "[Umbau]\n");
    // The next command without that ini file knows no project names.
    ASSERT_EQ(RunCli({"export-ascii", gds, dir_.File("ohne.Asc")}).rc, 0);
    // Number 7 had the name Umbau in the runs before; the padded number proves that no list is
    // carried over.
    EXPECT_NE(ReadFile(dir_.File("ohne.Asc")).find(";P1:Msn1;  7;\n"), std::string::npos);
}

// The masking set in the ini file named by -c reaches the text exports and
// the listing; with 0 they are the same bytes as without any setting.
TEST_F(DataCommands, ExportAsciiAndShowMaskNumbersAsSet) {
    const std::string gds = Datei("g.Gds", test::GebV300Datei(Charges()));
    const std::string anr = Datei("a.ANR", test::AnrV20Datei({Call(0xAA, 98, 3, 5, 9, 5, "0891234")}));
    // The value is the number of digits replaced at the end: with 3, 0891234 becomes 0891xxx and
    // 0301 becomes 0xxx.
    const std::string drei = Datei("drei.ini", "[Init]\r\nRufnummerKuerzen=3\r\n");
    const std::string null = Datei("null.ini", "[Init]\r\nRufnummerKuerzen=0\r\n");
    for (const std::string& datei : {gds, anr}) {
        // The run without settings is the reference for the one with 0. For the masked text,
        // finding 0891xxx is not enough; the full number must also be absent, or a second place
        // that prints it would go unnoticed.
        ASSERT_EQ(RunCli({"export-ascii", datei, dir_.File("ohne.txt")}).rc, 0);
        ASSERT_EQ(RunCli({"export-ascii", datei, dir_.File("null.txt"), "-c", null}).rc, 0);
        ASSERT_EQ(RunCli({"export-ascii", datei, dir_.File("drei.txt"), "-c", drei}).rc, 0);
        EXPECT_EQ(ReadFile(dir_.File("null.txt")), ReadFile(dir_.File("ohne.txt"))) << datei;
        const std::string maskiert = ReadFile(dir_.File("drei.txt"));
        EXPECT_NE(maskiert.find(";0891xxx;"), std::string::npos) << maskiert;
        EXPECT_EQ(maskiert.find("0891234"), std::string::npos) << maskiert;

        const CliRun shown = RunCli({"show", datei, "-c", drei});
        EXPECT_NE(shown.out.find(";0891xxx;"), std::string::npos) << shown.out;
        EXPECT_EQ(shown.out.find("0891234"), std::string::npos) << shown.out;
        EXPECT_EQ(RunCli({"show", datei, "-c", null}).out, RunCli({"show", datei}).out);
    }
    // 0301 occurs in the charge file alone, so this check cannot stand in the loop over both
    // files.
    EXPECT_NE(RunCli({"show", gds, "-c", drei}).out.find(";0xxx;"), std::string::npos);
}

TEST_F(DataCommands, ConvertOlderVersionsIntoTheCurrentOne) {
    // V2.0 charges come back ordered by date; 40x calls lose duration, port, MSN.
    const std::vector<GebSatz> g = Charges();
    ASSERT_EQ(RunCli({"convert", Datei("alt.Gds", test::GebV20Datei(g)), dir_.File("neu.Gds")}).rc, 0);
    // The result must equal a freshly built version 3.00 file byte for byte. The record of FF is
    // part of it: the text export omits it, a conversion keeps it.
    EXPECT_EQ(ReadFile(dir_.File("neu.Gds")), test::GebV300Datei({g[2], g[1], g[0]}));

    // 30, 1 and 2 are the values that get lost; the expected file below is built from the same
    // call without them.
    const AnrSatz a = Call(0x21, 98, 3, 5, 9, 5, "0891234", 30, 1, 2);
    ASSERT_EQ(RunCli({"convert", Datei("alt.ANR", test::Anr40xDatei({a}, '1')), dir_.File("neu.ANR")}).rc, 0);
    EXPECT_EQ(ReadFile(dir_.File("neu.ANR")), test::AnrV20Datei({Call(0x21, 98, 3, 5, 9, 5, "0891234")}));

    // A missing output folder is not created but reported with code 1. rfind with position 0 asks
    // whether the text begins with the message, whatever follows it; the tests below use it the
    // same way.
    const CliRun l = RunCli({"convert", dir_.File("alt.Gds"), dir_.File("fehlt/neu.Gds")});
    EXPECT_EQ(l.rc, 1);
    EXPECT_EQ(l.err.rfind("Fehler bein Erzeugen des Files " + dir_.File("fehlt/neu.Gds") + "\n", 0), 0u)
        << l.err;
}

// A conversion that would drop records is refused; the message names what is
// wrong with the file.
TEST_F(DataCommands, ConvertOfADamagedFileFails) {
    // One file states five records and holds three, the other breaks off after 20 bytes, inside
    // the header. Neither may leave an output file, because a shorter but well-formed result would
    // hide the loss.
    const std::string fuenfVonDrei = test::GebV300Datei(Charges(), 5);
    const std::string imKopf = test::GebV300Datei(Charges()).substr(0, 20);
    struct Case {
        std::string name, bytes, message;
    } cases[] = {
        {"kurz.Gds", fuenfVonDrei,
         "\xC3\x9C"
         "bernommen wurden nur 3 der 5 angegebenen Datens\xC3\xA4tze."},
        {"kopf.Gds", imKopf, "Es endet im Dateikopf und enth\xC3\xA4lt keinen Datensatz."},
    };
    for (const Case& c : cases) {
        const CliRun l = RunCli({"convert", Datei(c.name, c.bytes), dir_.File("neu-" + c.name)});
        EXPECT_EQ(l.rc, 1) << c.name;
        EXPECT_NE(l.err.find(c.message), std::string::npos) << l.err;
        EXPECT_FALSE(std::filesystem::exists(dir_.File("neu-" + c.name))) << c.name;
    }
}

TEST_F(DataCommands, IniOptionInBothFormsAndAMissingFileWarns) {
    const std::string ini = dir_.File("t.ini");
    WriteFile(ini, "[Init]\r\nAsciiTrenner=9\r\n");
    const std::string datei = Datei("a.Gds", test::GebV300Datei(Charges()));
    for (const std::string& form : {std::string("-c") + ini, std::string("-c ") + ini}) {
        std::vector<std::string> args = {"show", datei};
        // The form with the space is only a marker: here -c and the name are passed as two
        // arguments, as a shell would split them. Otherwise the option and the path stay joined in
        // one argument.
        if (form[2] == ' ')
            args.insert(args.end(), {"-c", ini});
        else
            args.push_back(form);
        const CliRun l = RunCli(args);
        EXPECT_EQ(l.rc, 0) << form;
        // The tabs prove that the ini file was read, since the separator without it is the
        // semicolon.
        EXPECT_NE(l.out.find("21\t5.3.98,9.5\t"), std::string::npos) << form << ": " << l.out;
        EXPECT_EQ(l.err, "") << form;
    }
    // A name with an umlaut, as the user typed it.
    const std::string fehltIni = dir_.File("fehlt M\xC3\xBCnchen.ini");
    // Commands that only work on files go on with the defaults and code 0. Commands on the
    // exchange refuse the same mistake with code 2, see the table of mistakes below.
    const CliRun fehlt = RunCli({"show", datei, "-c" + fehltIni});
    EXPECT_EQ(fehlt.rc, 0);
    // The full sentence is kept because the commands below must repeat it word for word. The phone
    // book among them does not exist either, so there the warning is searched for within the error
    // text and the exit code is left aside.
    const std::string warnung =
        "Warnung: Die Einstellungsdatei " + fehltIni + " gibt es nicht; es gelten die Voreinstellungen.\n";
    EXPECT_EQ(fehlt.err, warnung);
    // Every command that reads the settings says so.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"evaluate", datei, "-c" + fehltIni},
          std::vector<std::string>{"telb", "show", dir_.File("keins.TLB"), "-c" + fehltIni},
          std::vector<std::string>{"ini", "-c" + fehltIni}})
        EXPECT_NE(RunCli(args).err.find(warnung), std::string::npos) << args[0];
}

TEST(CliHelp, OverviewAndCommandHelpInGerman) {
    for (const char* wie : {"--help", "-h", "help"}) {
        const CliRun l = RunCli({wie});
        EXPECT_EQ(l.rc, 0) << wie;
        // Two spaces before and one after tie the name to an entry of the command list, so that
        // the same word inside a description does not count.
        for (const char* command :
             {"ini", "show", "export-ascii", "convert", "download", "delete", "stats", "version"})
            EXPECT_NE(l.out.find(std::string("  ") + command + " "), std::string::npos) << wie << command;
        EXPECT_NE(l.out.find("Geb\xC3\xBChren- oder Anrufdaten aus der TK-Anlage lesen"), std::string::npos);
    }
    const CliRun download = RunCli({"download", "--help"});
    EXPECT_EQ(download.rc, 0);
    EXPECT_EQ(download.out.rfind("Aufruf: kalvoran-cli download charges|calls", 0), 0u) << download.out;
    EXPECT_NE(download.out.find("--timeout SEKUNDEN"), std::string::npos);
    EXPECT_EQ(
        RunCli({"help", "convert"}).out.rfind("Aufruf: kalvoran-cli convert EINGABE AUSGABE [-c INI]\n", 0),
        0u);
}

TEST(CliUsage, OptionsOfTheExchangeCommands) {
    // An empty device or output name, a timeout of zero or of letters, and an option without its
    // value are all mistakes in the call, so they must end with code 2.
    const std::vector<std::vector<std::string>> falsch = {{"stats", "--device", ""},
                                                          {"stats", "--timeout", "0"},
                                                          {"stats", "--timeout", "x"},
                                                          {"stats", "-c"},
                                                          {"download", "charges", "--out", ""}};
    for (const auto& args : falsch) {
        const CliRun l = RunCli(args);
        // One row has only two arguments, so the third may be read for the failure text only after
        // the size check.
        EXPECT_EQ(l.rc, 2) << args[1] << " " << (args.size() > 2 ? args[2] : "");
    }
}

// What is wrong comes first, then the usage line as before, exit 2.
TEST(CliUsage, MistakesAreNamedBeforeTheUsageLine) {
    test::TempDir dir;
    // The charge file is complete and readable, so a row that uses it can fail only through its
    // other arguments. fehlt.ini is named but never written.
    const std::string gds = dir.File("a.Gds");
    WriteFile(gds, test::GebV300Datei(Charges()));
    const std::string fehlt = dir.File("fehlt.ini");
    // Each row is a wrong call and the start of its message. Where more than one thing is wrong,
    // the row fixes which is named: 31.02.2026 is refused as a date although --to is missing too.
    // A bad --retries must be found before and after the operand. In the row with --single-read
    // the value 2 lies within 0 to 99, so the call gets as far as the missing settings file.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } faelle[] = {
        {{"show", gds, "--bogus"}, "Unbekannte Option: --bogus"},
        {{"show"}, "Es fehlt: DATEI"},
        {{"show", gds, "noch"}, "Zu viel: noch"},
        {{"show", gds, "-c"}, "Zur Option -c fehlt der Name der Einstellungsdatei."},
        {{"print", "list", gds}, "Es fehlt: --pdf AUSGABE oder --text AUSGABE"},
        {{"print", "mask3", gds, "--text", "x"}, "Unbekannter Unterbefehl: mask3"},
        {{"print", "mask1", gds, "--text", "x"}, "mask1 braucht --tln HEX (00 bis FE)"},
        {{"evaluate", gds, "--sort", "9"}, "--sort: Spalte 0 bis 7, nicht 9"},
        {{"chart", "pie", gds}, "Es fehlt: --png AUSGABE oder --geometry"},
        {{"calls"}, "Es fehlt: DATEI.ANR"},
        {{"convert", gds}, "Es fehlt: AUSGABE"},
        {{"telb", "shwo", "x"}, "Unbekannter Unterbefehl: shwo"},
        {{"telb", "export-kal98", "x"}, "Es fehlt: AUSGABE"},
        {{"export-db", gds, "x.db"}, "Es fehlt: --table NAME"},
        {{"prj", "name"}, "Es fehlt: NUMMER"},
        {{"tln", "list", "x"}, "Unbekannter Unterbefehl: list"},
        {{"prune", dir.Path()}, "Es fehlt: --older-than MONATE"},
        {{"ini", "--bogus"}, "Unbekannte Option: --bogus"},
        {{"download"}, "Es fehlt: charges oder calls"},
        {{"download", "charges", "--bogus"}, "Unbekannte Option: --bogus"},
        {{"stats", "--timeout"}, "Zur Option --timeout fehlt der Wert."},
        {{"collect", "charges", "--retries", "x"}, "--retries braucht eine Zahl von 0 bis 99: x"},
        {{"collect", "--retries", "x", "charges"}, "--retries braucht eine Zahl von 0 bis 99: x"},
        {{"collect", "--single-read", "--retries", "2", "charges", "-c", fehlt},
         "Die Einstellungsdatei " + fehlt + " gibt es nicht."},
        {{"location", "lesen"}, "Unbekannter Unterbefehl: lesen"},
        {{"config", "read"}, "Es fehlt: --tln DATEI.TLN"},
        {{"speeddial", "write"}, "Es fehlt: --telb DATEI"},
        {{"handset", "read", "--bogus"}, "Unbekannte Option: --bogus"},
        {{"archive"}, "Es fehlt: import, evaluate, report, export oder stats"},
        {{"archive", "bogus"}, "Unbekannter Unterbefehl: bogus"},
        {{"archive", "import"}, "Es fehlt: DATEI"},
        {{"archive", "import", gds, "--bogus"}, "Unbekannte Option: --bogus"},
        {{"archive", "import", gds, "--station", "C"}, "--station: A oder B, nicht C"},
        {{"evaluate", gds, "-c"}, "Zur Option -c fehlt der Name der Einstellungsdatei."},
        {{"archive", "stats", "-c"}, "Zur Option -c fehlt der Name der Einstellungsdatei."},
        {{"archive", "stats", "--bogus"}, "Unbekannte Option: --bogus"},
        {{"archive", "evaluate"}, "archive evaluate braucht --from und --to"},
        {{"archive", "evaluate", "--from", "01.01.2026", "--to", "31.12.2026", "--bogus"},
         "Unbekannte Option: --bogus"},
        {{"archive", "evaluate", "--from", "31.02.2026"},
         "--from: erwartet ein Datum TT.MM.JJJJ, nicht \"31.02.2026\""},
        {{"archive", "report", "--from", "01.01.2026", "--to", "31.12.2026"},
         "Es fehlt: --by tln|project|group|month|number"},
        {{"archive", "report", "--from", "01.01.2026", "--to", "31.12.2026", "--by", "jahr"},
         "--by: tln, project, group, month oder number, nicht jahr"},
        {{"archive", "export", "--from", "01.01.2026", "--to", "31.12.2026"}, "Es fehlt: AUSGABE.Gds"},
        // A command on the exchange never goes on with the defaults (and the
        // default port) when the named settings are missing.
        {{"collect", "charges", "-c", fehlt}, "Die Einstellungsdatei " + fehlt + " gibt es nicht."},
        {{"stats", "-c" + fehlt}, "Die Einstellungsdatei " + fehlt + " gibt es nicht."},
        {{"location", "read", "-c", fehlt}, "Die Einstellungsdatei " + fehlt + " gibt es nicht."},
    };
    for (const auto& f : faelle) {
        const CliRun l = RunCli(f.args);
        EXPECT_EQ(l.rc, 2) << f.args[0] << " " << f.message;
        EXPECT_EQ(l.err.rfind(f.message, 0), 0u) << l.err;
        // Without any line break find returns npos, and adding 1 wraps around to 0. The comparison
        // then meets the message itself and fails as a normal check instead of throwing for a
        // position out of range.
        const std::size_t zweite = l.err.find('\n') + 1;
        EXPECT_EQ(l.err.compare(zweite, 8, "Aufruf: "), 0) << l.err;
        // Message and usage line belong on the error stream; a script that collects the output
        // gets nothing.
        EXPECT_EQ(l.out, "") << f.args[0];
    }
}

TEST(CliHelp, SubcommandsAreDescribed) {
    // --help takes precedence over the missing DATEI, so the call ends with 0 and not with the
    // usage error.
    const CliRun show = RunCli({"telb", "show", "--help"});
    EXPECT_EQ(show.rc, 0);
    EXPECT_EQ(show.out.rfind("Aufruf: kalvoran-cli telb show DATEI [-c INI]\n", 0), 0u) << show.out;
    const CliRun telb = RunCli({"telb", "--help"});
    // The newline and the two spaces demand that the name opens a line of the list; a mention in
    // the running text would not do.
    for (const char* sub : {"show", "export-ascii", "export-kal98", "convert", "lookup", "import-vcard",
                            "export-vcard", "export-csv", "export-db", "import-db"})
        EXPECT_NE(telb.out.find(std::string("\n  ") + sub + " "), std::string::npos) << sub;
    const CliRun print = RunCli({"print", "--help"});
    for (const char* text : {"  mask1 DATEI.Gds --tln HEX", "PrnMaskFileName2", "  mask4 ", "  mask5 ",
                             "Druckvorlage 3 (PrnMaskFileName3) benutzt kein Befehl", "  calls DATEI.ANR"})
        EXPECT_NE(print.out.find(text), std::string::npos) << text << "\n" << print.out;
    EXPECT_EQ(RunCli({"print", "mask4", "--help"}).out.rfind("Aufruf: kalvoran-cli print mask4 DATEI.Gds", 0),
              0u);
    const CliRun evaluate = RunCli({"evaluate", "--help"});
    // The first and last columns are checked here; they are the bounds 0 and 7 that the message
    // for --sort 9 gives.
    EXPECT_NE(evaluate.out.find("0 Port, 1 Nebenstelle"), std::string::npos) << evaluate.out;
    EXPECT_NE(evaluate.out.find("7 Einheiten"), std::string::npos) << evaluate.out;
}

// "kein Eintrag im Telefonbuch vorhanden" would read as an empty book.
TEST(CliUsage, PhoneBookThatDoesNotExistIsNamed) {
    test::TempDir dir;
    // The call itself is well formed, so the code is 1, and the exact comparison rules out a usage
    // line after the message.
    const CliRun l = RunCli({"telb", "show", dir.File("fehlt.TLB")});
    EXPECT_EQ(l.rc, 1);
    EXPECT_EQ(l.err, "Die Datei " + dir.File("fehlt.TLB") + " gibt es nicht.\n");
}

TEST(CliUsage, ConvertTakesTheIniOption) {
    test::TempDir dir;
    WriteFile(dir.File("alt.Gds"), test::GebV20Datei(Charges()));
    // The section is empty, so the settings change nothing and the result must match the
    // conversion without -c byte for byte.
    WriteFile(dir.File("k.ini"), "[Init]\r\n");
    ASSERT_EQ(RunCli({"convert", dir.File("alt.Gds"), dir.File("ohne.Gds")}).rc, 0);
    // The first form carries the path in the same argument, the second gets it as the next one.
    // Cut to two characters both read -c, so both runs write neu-c.Gds and the second one meets
    // the file of the first.
    for (const std::string& form : {std::string("-c") + dir.File("k.ini"), std::string("-c")}) {
        std::vector<std::string> args{"convert", dir.File("alt.Gds"),
                                      dir.File("neu" + form.substr(0, 2) + ".Gds"), form};
        if (form == "-c")
            args.push_back(dir.File("k.ini"));
        const CliRun l = RunCli(args);
        EXPECT_EQ(l.rc, 0) << l.err;
        EXPECT_EQ(ReadFile(args[2]), ReadFile(dir.File("ohne.Gds")));
    }
}

} // namespace
} // namespace kalvoran
