// The installed command line on data files, as a user runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/DataFileFixtures.h"
#include "support/ShellOutput.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

namespace kalvoran {
namespace {

std::string Cli() {
    return test::BinDir() + "/kalvoran-cli";
}

// Runs the command line; returns the exit status and stdout (stderr joined).
int Launch(const std::string& args, std::string* out) {
    const test::ShellResult r = test::RunShell(Cli() + " " + args + " 2>&1");
    out->append(r.output);
    return r.ExitCode();
}

TEST(DataCli, ShowExportAndConvertAnOldFile) {
    test::TempDir dir;
    const std::string alt = dir.File("alt.Gds");
    test::WriteFile(alt,
                    test::GebV207Datei({test::Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1)}));
    std::string out;
    ASSERT_EQ(Launch("show '" + alt + "'", &out), 0) << out;
    EXPECT_EQ(out, "Version: Gebuehrend. V2.07\nAnzahl: 1\nVonDatum: 5.3.98\nBisDatum: 5.3.98\n"
                   "21;5.3.98,9.5;125;0891234;1210;10;P1:Msn1;;\n");

    out.clear();
    ASSERT_EQ(Launch("export-ascii '" + alt + "' -c '" + dir.File("fehlt.ini") + "'", &out), 0) << out;
    EXPECT_NE(test::ReadFile(dir.File("alt.Asc")).find("\n21;5.3.98,9.5;125;0891234;1210;10;P1:Msn1;;\n"),
              std::string::npos);

    out.clear();
    ASSERT_EQ(Launch("convert '" + alt + "' '" + dir.File("neu.Gds") + "'", &out), 0) << out;
    EXPECT_EQ(test::ReadFile(dir.File("neu.Gds")),
              test::GebV300Datei({test::Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1)}));

    out.clear();
    EXPECT_EQ(Launch("show '" + dir.File("fehlt.Gds") + "'", &out), 1);
    EXPECT_EQ(out, "Fehler bein\xC3\xB6"
                   "ffnen des Files " +
                       dir.File("fehlt.Gds") + "\n");
    out.clear();
    EXPECT_EQ(Launch("convert nur-eins", &out), 2);
}

// The command line itself stays free of Qt; its chart painting runs in the
// helper beside it, which must write the same command's PNG.
TEST(DataCli, ChartAsPngThroughThePaintingHelper) {
    test::TempDir dir;
    const std::string daten = dir.File("geb.Gds");
    test::WriteFile(daten,
                    test::GebV300Datei({test::Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1),
                                        test::Charge(0x22, 98, 3, 5, 9, 6, 2420, 125, "0891235", 0, 1)}));
    const std::string png = dir.File("bild.png");
    std::string out;
    ASSERT_EQ(
        Launch("chart pie '" + daten + "' -c '" + dir.File("fehlt.ini") + "' --png '" + png + "'", &out), 0)
        << out;
    EXPECT_EQ(test::ReadFile(png).substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    out.clear();
    EXPECT_EQ(Launch("chart pie '" + daten + "' --png '" + dir.File("fehlt/bild.png") + "'", &out), 1);
}

// The painting helpers say nothing of their own: no Qt platform notes
// ("This plugin does not support propagateSizeHints()", the runtime
// directory) between the command's messages.
TEST(DataCli, PaintingHelpersAddNoQtMessages) {
    test::TempDir dir;
    const std::string daten = dir.File("geb.Gds");
    test::WriteFile(daten,
                    test::GebV300Datei({test::Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1),
                                        test::Charge(0x22, 98, 3, 5, 9, 6, 2420, 125, "0891235", 0, 1)}));
    test::WriteFile(dir.File("k.ini"), "[Init]\r\nPTTFaktor=121\r\n");
    const std::string ini = " -c '" + dir.File("k.ini") + "'";
    // Without a login session's runtime directory, as cron starts it.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string vorher = runtime ? runtime : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    for (const std::string& args : {"print list '" + daten + "' --pdf '" + dir.File("l.pdf") + "'" + ini,
                                    "chart pie '" + daten + "' --png '" + dir.File("k.png") + "'" + ini}) {
        std::string out;
        EXPECT_EQ(Launch(args, &out), 0) << args;
        EXPECT_EQ(out, "") << args;
    }
    if (runtime)
        ::setenv("XDG_RUNTIME_DIR", vorher.c_str(), 1);
}

// Rows that could not be written (a full disk behind the redirection) make
// the command fail, with the reason on stderr.
TEST(DataCli, OutputThatCannotBeWrittenFailsTheCommand) {
    test::TempDir dir;
    const std::string daten = dir.File("geb.Gds");
    test::WriteFile(daten,
                    test::GebV300Datei({test::Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1)}));
    for (const std::string& args :
         {"show '" + daten + "'", "evaluate '" + daten + "'", std::string("ini"), std::string("--help")}) {
        // stderr to the pipe, stdout to the full device.
        FILE* p =
            popen((Cli() + " " + args + " -c '" + dir.File("fehlt.ini") + "' 2>&1 >/dev/full").c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string err;
        char buffer[512];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            err.append(buffer, n);
        const int status = pclose(p);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << args << err;
        EXPECT_NE(err.find("Die Ausgabe konnte nicht geschrieben werden"), std::string::npos) << args << err;
    }
}

// A name as the user typed it (UTF-8) is the name of the file written, for
// every output a command writes, as it is for the files it reads.
TEST(DataCli, OutputsNamedWithUmlautsAreWrittenUnderThatName) {
    test::TempDir dir;
    const std::string daten = dir.File("Geb\xC3\xBChren.Gds");
    test::WriteFile(daten,
                    test::GebV300Datei({test::Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1),
                                        test::Charge(0x22, 98, 3, 5, 9, 6, 2420, 125, "0891235", 0, 1)}));
    const std::string ini = " -c '" + dir.File("fehlt.ini") + "'";
    const struct {
        std::string args, name;
    } faelle[] = {
        {"print list '" + daten + "' --text", "Liste M\xC3\xA4rz.txt"},
        {"print list '" + daten + "' --pdf", "Liste M\xC3\xA4rz.pdf"},
        {"chart pie '" + daten + "' --png", "Kreis M\xC3\xA4rz.png"},
        {"evaluate '" + daten + "' --csv", "Auswertung M\xC3\xA4rz.csv"},
        {"export-ascii '" + daten + "'", "Export M\xC3\xA4rz.Asc"},
    };
    for (const auto& f : faelle) {
        std::string out;
        EXPECT_EQ(Launch(f.args + " '" + dir.File(f.name) + "'" + ini, &out), 0) << f.args << out;
        EXPECT_FALSE(test::ReadFile(dir.File(f.name)).empty()) << f.name;
    }
}

} // namespace
} // namespace kalvoran
