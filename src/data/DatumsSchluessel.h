#pragma once

#include <cstdint>

namespace kalvoran {

// Key that orders record times: a year below 70 counts as 100 + year, months
// count as 31 days, years as 372; unsigned 32-bit arithmetic.
std::uint32_t DatumsSchluessel(std::uint8_t jahr, std::uint8_t monat, std::uint8_t tag, std::uint8_t stunde,
                               std::uint8_t minute);

// Day number that bounds date ranges: a year below 50 counts as 100 + year;
// year * 372 + month * 31 + day, kept in 16 bits. Note the different century
// pivot from DatumsSchluessel.
std::uint16_t Tagesnummer(std::uint8_t jahr, std::uint8_t monat, std::uint8_t tag);

template <class Satz> std::uint32_t DatumsSchluessel(const Satz& s) {
    return DatumsSchluessel(s.Jahr, s.Monat, s.Tag, s.Stunde, s.Minute);
}

} // namespace kalvoran
