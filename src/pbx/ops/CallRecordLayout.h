#pragma once

#include <cstddef>
#include <cstdint>

#include "data/AnrSatz.h"

namespace kalvoran {

// A call record as the exchange sends it: 19 packed bytes.
inline constexpr std::size_t kCallRecordSize = 19;

AnrSatz DecodeCallRecord(const std::uint8_t* bytes);

} // namespace kalvoran
