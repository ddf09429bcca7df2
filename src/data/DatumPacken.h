#pragma once

#include <cstdint>

namespace kalvoran {

// The packed date of the old 40x files, one little-endian 32-bit word:
// bits 0-10 the year since 1900, 11-14 month, 15-20 day, 21-25 hour,
// 26-31 minute.
struct EntpacktesDatum {
    std::uint8_t Jahr = 0; // last two digits
    std::uint8_t Monat = 0;
    std::uint8_t Tag = 0;
    std::uint8_t Stunde = 0;
    std::uint8_t Minute = 0;
};

// Reads a packed date from four bytes. The year keeps its last two digits, so
// that 2001 (stored as 101) reads as 01, not as a year no two-digit field
// could show.
EntpacktesDatum UnpackDate(const std::uint8_t* bytes);

// Turns the four bytes month, day, hour, minute of a V1.0 file (which stored
// no year) into the packed word, in place. The year is today's, or last
// year's when the month lies after the current month; like every year read
// from a packed date it keeps only its last two digits.
void DatumPacken(std::uint8_t* bytes);

} // namespace kalvoran
