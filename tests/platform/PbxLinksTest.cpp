/*
 * Checks which link PbxLinks makes active and how the ini file's [Com] section turns port numbers
 * into device paths.
 */
#include "platform/PbxLinks.h"

#include <gtest/gtest.h>

#include "platform/PollLoop.h"
#include "settings/Grundeinst.h"
#include "support/PtyPair.h"
#include "support/RecordingTarget.h"
#include "support/TempDir.h"

namespace kalvoran::platform {
namespace {

TEST(PbxLinksTest, DdeModeChoosesTheLink) {
    PollLoop loop;
    PbxLinks links(loop, {});
    // DdeMode is global and restored at the end; the same links object must follow each change.
    const std::uint32_t saved = DdeMode;
    DdeMode = 0;
    EXPECT_EQ(links.Active(), &links.Serial());
    DdeMode = 1;
    EXPECT_EQ(links.Active(), &links.Dde());
    DdeMode = saved;
}

TEST(PbxLinksTest, ComSectionOfTheIniFileMapsThePort) {
    test::TempDir dir;
    test::PtyPair pty;
    const std::string ini = dir.File("Kalvoran.ini");
    // Only COM2 is mapped, so COM1 shows the default below.
    test::WriteFile(ini, "[Init]\r\nComPort=1\r\n[Com]\r\nCOM2=" + pty.slavePath + "\r\n");
    PollLoop loop;
    PbxLinks links(loop, ComSectionOf(ini));
    test::RecordingTarget target;
    ASSERT_TRUE(links.Serial().Open(&target, 2, 2)) << links.SerialPortDevice().Error();
    EXPECT_EQ(links.SerialPortDevice().Path(), pty.slavePath);
    links.Serial().Close();
    EXPECT_EQ(ComDevicePath(1, ComSectionOf(ini)), "/dev/ttyS0") << "COM1 is not mapped";
    // A missing file maps nothing; the default is the port number minus one.
    EXPECT_EQ(ComDevicePath(2, ComSectionOf(dir.File("missing.ini"))), "/dev/ttyS1");
}

} // namespace
} // namespace kalvoran::platform
