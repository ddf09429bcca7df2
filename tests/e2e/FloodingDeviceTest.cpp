#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

// The flood after the exchange accepted: the download's reply time-out ends
// it, nothing is saved or deleted.
TEST(FloodingDevice, AFloodAfterTheAcceptanceEndsWithTheReplyTimeOut) {
    for (Flood flood : {Flood::RandomBytes, Flood::WaitBytes}) {
        test::TempDir dir;
        test::WriteFile(dir.File("k.ini"), "[Files]\r\nWorkPath=" + dir.Path() + "/daten/\r\n");
        test::FloodingDevice device(flood, true);
        std::string out;
        const int rc = e2e::RunProgram("kalvoran-cli",
                                       {"collect", "charges", "-c", dir.File("k.ini"), "--device",
                                        device.Address(), "--timeout", "5", "--retries", "0"},
                                       &out, 240, true);
        EXPECT_TRUE(device.Accepted()) << test::FloodName(flood) << ": " << out;
        EXPECT_EQ(rc, 1) << test::FloodName(flood) << ": " << out;
        EXPECT_NE(out.find("Fehler Gegenstelle antwortet nicht !"), std::string::npos)
            << test::FloodName(flood) << ": " << out;
        EXPECT_NE(out.find("In der TK-Anlage wurde nichts gelöscht."), std::string::npos)
            << test::FloodName(flood) << ": " << out;
        EXPECT_FALSE(std::filesystem::exists(dir.File("daten"))) << test::FloodName(flood);
    }
}

} // namespace
} // namespace kalvoran
