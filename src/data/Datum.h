#pragma once

#include <cstdint>

namespace kalvoran {

// A calendar date with a two-digit year, as the containers keep their range.
struct Datum {
    std::uint8_t Jahr = 0;
    std::uint8_t Monat = 0;
    std::uint8_t Tag = 0;

    bool operator==(const Datum&) const = default;
};

} // namespace kalvoran
