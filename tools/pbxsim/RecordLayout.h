#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pbxsim/SimRecords.h"

namespace kalvoran::pbxsim {

// The record layouts of the exchange's two software generations.
enum class ChargeLayout { G3, G2_24, G2_22 };

std::size_t ChargeRecordSize(ChargeLayout layout);
const char* ChargeLayoutName(ChargeLayout layout);

constexpr std::size_t kCallRecordSize = 19;

// Appends the record in the layout to out. Returns an empty text, or the
// reason why the record does not fit the layout (out is then unchanged).
std::string EncodeCharge(const ChargeRecord& r, ChargeLayout layout, std::vector<std::uint8_t>& out);
std::string EncodeCall(const CallRecord& r, std::vector<std::uint8_t>& out);

// Packs digits into bytes, high nibble first ("#" = 0xA, "*" = 0xB, an odd
// count ends with the nibble 0xF), as the speed-dial memory holds them.
std::vector<std::uint8_t> PackSpeedDial(const std::string& digits);

} // namespace kalvoran::pbxsim
