#include "app/ui/SerialPortModule.h"

#include <QSerialPortInfo>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/ui/QtText.h"

namespace kalvoran {
namespace {

// The list the settings dialog offers comes from the module, opened on
// demand, and is QtSerialPort's own list, in its order.
TEST(SystemSerialPorts, AreQtSerialPortsListLoadedFromTheModule) {
    std::vector<std::string> expected;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        expected.push_back(FromQString(info.systemLocation()));
    EXPECT_EQ(SystemSerialPorts(), expected);
    EXPECT_EQ(SystemSerialPorts(), expected) << "a second call lists again";
    // An empty list (no serial port in a container) would also come from a
    // module that failed to load: it must be mapped.
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    EXPECT_NE(text.str().find("/kalvoran-serialports.so"), std::string::npos);
}

} // namespace
} // namespace kalvoran
