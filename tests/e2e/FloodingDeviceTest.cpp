#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PbxsimProcess.h"
#include "support/FloodingDevice.h"
#include "support/TempDir.h"

// kalvoran-cli against a serial device server whose port never stops sending.
// However fast the bytes come, the time-outs still fire: the command ends with
// the connection's time-out and deletes nothing.
namespace kalvoran {
namespace {

using test::Flood;

TEST(FloodingDevice, CollectEndsWithTheConnectionTimeOutAndSavesNothing) {
    for (Flood flood : {Flood::RandomBytes, Flood::EndlessDataRun, Flood::HugeFrames, Flood::WaitBytes}) {
        test::TempDir dir;
        test::WriteFile(dir.File("k.ini"), "[Files]\r\nWorkPath=" + dir.Path() + "/daten/\r\n");
        test::FloodingDevice device(flood);
        std::string out;
        // The bound only turns a hang into a failure; the command's own
        // limits end it long before.
        const int rc = e2e::RunProgram("kalvoran-cli",
                                       {"collect", "charges", "-c", dir.File("k.ini"), "--device",
                                        device.Address(), "--timeout", "5", "--retries", "0"},
                                       &out, 240, true);
        EXPECT_EQ(rc, 1) << test::FloodName(flood) << ": " << out;
        EXPECT_NE(out.find("in 5 Sekunden nicht angenommen"), std::string::npos)
            << test::FloodName(flood) << ": " << out;
        EXPECT_NE(out.find("In der TK-Anlage wurde nichts gelöscht."), std::string::npos)
            << test::FloodName(flood) << ": " << out;
        EXPECT_FALSE(std::filesystem::exists(dir.File("daten"))) << test::FloodName(flood);
        EXPECT_GT(device.Sent(), 100u * 1024u) << test::FloodName(flood) << ": the device did flood";
    }
}

// The flood after the exchange accepted: the download's own time-outs end
// it (the record statistics that never come, or without the count check the
// reply to the records query), nothing is saved or deleted.
TEST(FloodingDevice, AFloodAfterTheAcceptanceEndsWithTheDownloadsTimeOut) {
    struct Case {
        Flood flood;
        bool countCheck;
        const char* message;
    } cases[] = {
        {Flood::RandomBytes, true, "beantwortet die Satzstatistik nicht"},
        {Flood::WaitBytes, true, "beantwortet die Satzstatistik nicht"},
        {Flood::RandomBytes, false, "Fehler Gegenstelle antwortet nicht !"},
        {Flood::WaitBytes, false, "Fehler Gegenstelle antwortet nicht !"},
    };
    for (const Case& c : cases) {
        const std::string name =
            std::string(test::FloodName(c.flood)) + (c.countCheck ? "" : ", --no-count-check");
        test::TempDir dir;
        test::WriteFile(dir.File("k.ini"), "[Files]\r\nWorkPath=" + dir.Path() + "/daten/\r\n");
        test::FloodingDevice device(c.flood, true);
        std::vector<std::string> args = {"collect",        "charges",   "-c", dir.File("k.ini"), "--device",
                                         device.Address(), "--timeout", "5",  "--retries",       "0"};
        if (!c.countCheck)
            args.push_back("--no-count-check");
        std::string out;
        const int rc = e2e::RunProgram("kalvoran-cli", args, &out, 240, true);
        EXPECT_TRUE(device.Accepted()) << name << ": " << out;
        EXPECT_EQ(rc, 1) << name << ": " << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << name << ": " << out;
        EXPECT_NE(out.find("In der TK-Anlage wurde nichts gelöscht."), std::string::npos)
            << name << ": " << out;
        EXPECT_FALSE(std::filesystem::exists(dir.File("daten"))) << name;
    }
}

} // namespace
} // namespace kalvoran
