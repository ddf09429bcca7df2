/*
 * Turns dates into single numbers that compare in time order.
 */
#include "data/DatumsSchluessel.h"

namespace kalvoran {

std::uint32_t DatumsSchluessel(std::uint8_t jahr, std::uint8_t monat, std::uint8_t tag, std::uint8_t stunde,
                               std::uint8_t minute) {
    std::uint32_t j = jahr < 70 ? jahr + 100u : jahr;
    return (j - 70u) * 32140800u + ((monat * 31u + tag) * 24u + stunde) * 3600u + minute * 60u;
}

std::uint16_t Tagesnummer(std::uint8_t jahr, std::uint8_t monat, std::uint8_t tag) {
    // 31 December 99 gives 37231 and 1 January 00, counted as year 100, gives 37232, so the order
    // holds across the century.
    unsigned j = jahr < 50 ? jahr + 100u : jahr;
    return static_cast<std::uint16_t>(j * 372u + monat * 31u + tag);
}

} // namespace kalvoran
