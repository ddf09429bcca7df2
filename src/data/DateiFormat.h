#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "data/AnrSatz.h"
#include "data/GebSatz.h"

namespace kalvoran {

// Header texts of the current files.
inline constexpr char kGebKennung[] = "Gebuehrend. V3.00";
inline constexpr char kAnrKennung[] = "Anrufdaten V2.0";

// Bytes before the records: 20 header + 2 count, and 16 + 2.
inline constexpr std::size_t kGebHeader = 22;
inline constexpr std::size_t kAnrHeader = 18;

// The largest current charge file (2000 records).
inline constexpr std::size_t kGebDateiMax = kGebHeader + GebSatz::kSize * 2000;

// A current charge file of these records: the header text in 20 bytes (zero
// filled), the count, the records. The caller keeps the count within 2000.
std::string GebDateiBytes(std::span<const GebSatz> records);

// A current call file: the header text in 16 bytes, the count, the records.
std::string AnrDateiBytes(std::span<const AnrSatz> records);

} // namespace kalvoran
