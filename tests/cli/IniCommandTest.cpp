/*
 * Runs the "ini" command on real files in a temporary folder and checks its exit code, the
 * settings it prints and the bytes it writes back. Printing comes before --write on the same file,
 * so the test can show that a plain run leaves the file alone. Wrong calls are expected to end
 * with 2, a failed write with 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::CliRun;
using test::RunCli;

TEST(IniCommand, PrintsAndRoundTripsAFile) {
    test::TempDir dir;
    const std::string ini = dir.File("Test.ini");
    test::WriteFile(ini, "[Init]\r\nTelbAnsicht=123\r\nTlnGebColum=0,1,2,3,4,5,6,9\r\n"
                         "sCurrency=\x80\r\nEigeneOkz=089\r\n[Files]\r\nTelbook=C:\\Tel\\B\xFCro.TLB\r\n");
    const CliRun printed = RunCli({"ini", "-c", ini});
    ASSERT_EQ(printed.rc, 0);
    const std::string& out = printed.out;
    EXPECT_EQ(out.rfind("Files/Telbook=C:\\Tel\\B\xC3\xBCro.TLB\n", 0), 0u) << out; // first line, UTF-8
    EXPECT_NE(out.find("\nInit/TelbAnsicht=40205\n"), std::string::npos);
    // The last column goes in as 9 and comes out as 7. The \n on both sides makes the pattern
    // match a whole line only.
    EXPECT_NE(out.find("\nInit/TlnGebColum=0,1,2,3,4,5,6,7\n"), std::string::npos);
    EXPECT_NE(out.find("\nInit/EigeneOkz=089\n"), std::string::npos);
    EXPECT_NE(out.find("\nToolbar/TbFlags=1417675009\n"), std::string::npos);
    EXPECT_EQ(test::ReadFile(ini).find("40205"), std::string::npos); // printing writes nothing

    ASSERT_EQ(RunCli({"ini", "--write", "-c", ini}).rc, 0);
    const std::string written = test::ReadFile(ini);
    EXPECT_NE(written.find("TelbAnsicht=40205\r\n"), std::string::npos);
    EXPECT_NE(written.find("TlnGebColum=0,1,2,3,4,5,6,7\r\n"), std::string::npos);
    EXPECT_NE(written.find("Telbook=C:\\Tel\\B\xFCro.TLB\r\n"), std::string::npos); // Windows-1252 kept
    // The input has no [Toolbar] section, so the command itself has to add it with this value.
    EXPECT_NE(written.find("[Toolbar]\r\nTbFlags=1417675009\r\n"), std::string::npos);
}

TEST(IniCommand, ReportsUsageAndWriteErrors) {
    EXPECT_EQ(RunCli({}).rc, 2);
    EXPECT_EQ(RunCli({"gibtsnicht"}).rc, 2);
    EXPECT_EQ(RunCli({"ini", "--falsch"}).rc, 2);
    EXPECT_EQ(RunCli({"ini", "-c"}).rc, 2);
    test::TempDir dir;
    // The call is well formed, but the folder fehlt was never created, hence 1 and not 2.
    EXPECT_EQ(RunCli({"ini", "--write", "-c", dir.Path() + "/fehlt/Kalvoran.ini"}).rc, 1);
}

} // namespace
} // namespace kalvoran
