#pragma once

#include <string>
#include <vector>

namespace kalvoran {

// The device paths of the system's serial ports (QSerialPortInfo's list),
// from the module kalvoran-serialports, opened on the first call. The module
// lies beside the program (build tree) or in the program's library folder
// (installed). Empty when it cannot be loaded.
std::vector<std::string> SystemSerialPorts();

} // namespace kalvoran
