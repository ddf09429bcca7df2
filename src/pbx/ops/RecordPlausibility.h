#pragma once

#include <cstdint>
#include <span>

#include "data/AnrSatz.h"
#include "data/GebSatz.h"

namespace kalvoran {

// Whether a record converted from the exchange can be real: a month 1-12, a
// day 1-31, an hour up to 23 and a minute up to 59. A records reply damaged on
// the line behind a checksum that happened to fit shows up here as
// impossible times (hour 29, month 0) far more often than anywhere else; its
// amounts and numbers cannot be judged.
inline bool PlausibleTime(std::uint8_t monat, std::uint8_t tag, std::uint8_t stunde, std::uint8_t minute) {
    return monat >= 1 && monat <= 12 && tag >= 1 && tag <= 31 && stunde <= 23 && minute <= 59;
}

template <typename Satz> bool AllPlausible(std::span<const Satz> records) {
    for (const Satz& s : records) {
        if (!PlausibleTime(s.Monat, s.Tag, s.Stunde, s.Minute))
            return false;
    }
    return true;
}

// How often a download asks again at once for a reply whose records are not
// plausible before it gives up with a visible error.
inline constexpr int kGarbledRepeats = 3;

} // namespace kalvoran
