#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Cli.h"
#include "shell/util/ProgramPath.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

int RunCli(std::vector<std::string> args, std::string* out = nullptr) {
    args.insert(args.begin(), "kalvoran-cli");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const std::string saved = ProgramDirectory();
    const int rc = cli::Main(static_cast<int>(argv.size()), argv.data());
    SetProgramDirectory(saved);
    const std::string o = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    if (out)
        *out = o;
    return rc;
}

TEST(IniCommand, PrintsAndRoundTripsAFile) {
    test::TempDir dir;
    const std::string ini = dir.File("Test.ini");
    test::WriteFile(ini, "[Init]\r\nTelbAnsicht=123\r\nTlnGebColum=0,1,2,3,4,5,6,9\r\n"
                         "sCurrency=\x80\r\nEigeneOkz=089\r\n[Files]\r\nTelbook=C:\\Tel\\B\xFCro.TLB\r\n");
    std::string out;
    ASSERT_EQ(RunCli({"ini", "-c", ini}, &out), 0);
    EXPECT_EQ(out.rfind("Files/Telbook=C:\\Tel\\B\xC3\xBCro.TLB\n", 0), 0u) << out; // first line, UTF-8
    EXPECT_NE(out.find("\nInit/TelbAnsicht=40205\n"), std::string::npos);
    EXPECT_NE(out.find("\nInit/TlnGebColum=0,1,2,3,4,5,6,7\n"), std::string::npos);
    EXPECT_NE(out.find("\nInit/EigeneOkz=089\n"), std::string::npos);
    EXPECT_NE(out.find("\nToolbar/TbFlags=1417675009\n"), std::string::npos);
    EXPECT_EQ(test::ReadFile(ini).find("40205"), std::string::npos); // printing writes nothing

    ASSERT_EQ(RunCli({"ini", "--write", "-c", ini}), 0);
    const std::string written = test::ReadFile(ini);
    EXPECT_NE(written.find("TelbAnsicht=40205\r\n"), std::string::npos);
    EXPECT_NE(written.find("TlnGebColum=0,1,2,3,4,5,6,7\r\n"), std::string::npos);
    EXPECT_NE(written.find("Telbook=C:\\Tel\\B\xFCro.TLB\r\n"), std::string::npos); // Windows-1252 kept
    EXPECT_NE(written.find("[Toolbar]\r\nTbFlags=1417675009\r\n"), std::string::npos);
}

TEST(IniCommand, ReportsUsageAndWriteErrors) {
    EXPECT_EQ(RunCli({}), 2);
    EXPECT_EQ(RunCli({"gibtsnicht"}), 2);
    EXPECT_EQ(RunCli({"ini", "--falsch"}), 2);
    EXPECT_EQ(RunCli({"ini", "-c"}), 2);
    test::TempDir dir;
    EXPECT_EQ(RunCli({"ini", "--write", "-c", dir.Path() + "/fehlt/Kalvoran.ini"}), 1);
}

} // namespace
} // namespace kalvoran
