#pragma once

#include <cstdint>
#include <string>

namespace kalvoran {

// The settings the operations read, named by their ini keys, and the
// run-time field `FwzKz` they share with the status bar and the data files.
struct OpsSettings {
    std::uint32_t DdeOn = 0;
    std::uint8_t ComPort = 0;       // 0 = COM1
    std::uint8_t Baudrate = 2;      // 0 = 2400, 1 = 4800, 2 = 9600
    std::uint8_t AnlSwVersion = 50; // character code: '2' or '3'
    std::uint32_t AnlVernetzt = 0;
    std::string FwzKz;              // release code of the remote charge query
};

} // namespace kalvoran
