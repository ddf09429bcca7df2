#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "data/GebSatz.h"

namespace kalvoran {

// The packed layouts in which the exchange sends charge records, by its
// software generation (and, for generation "2", by the record size).
enum class ChargeRecordLayout { G3, G2_24, G2_22 };

std::size_t RecordSize(ChargeRecordLayout layout);

// The layout of m record bytes from an exchange of generation `anlSwVersion`
// (character code), or nullopt when the bytes fit none.
std::optional<ChargeRecordLayout> ChooseChargeLayout(std::uint8_t anlSwVersion, std::size_t m);

// Converts one record of RecordSize(layout) bytes.
GebSatz DecodeChargeRecord(ChargeRecordLayout layout, const std::uint8_t* bytes);

} // namespace kalvoran
