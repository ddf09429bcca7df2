#pragma once

#include <cstdint>

namespace kalvoran {

// The operation the connection engine is running; 0 = none.
enum class TkOperation : std::uint16_t {
    None = 0,
    RecordStatistics = 2,
    ReadCharges = 3,
    ReadCalls = 4,
    DeleteCharges = 5,
    DeleteCalls = 6,
    ReadVersion = 7,
    LocationData = 8,
    Configuration = 9,
    SetReleaseCode = 10,
    ClearReleaseCode = 11,
    WriteSpeedDial = 12,
    ReadSpeedDial = 13,
};

} // namespace kalvoran
