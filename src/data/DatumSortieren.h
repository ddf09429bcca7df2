#pragma once

#include <span>
#include <utility>

#include "data/DatumsSchluessel.h"

namespace kalvoran {

// The exchange sort the records have always been ordered with: for each
// position, every later record with a smaller key than the one now there is
// swapped in. Kept as it is (rather than std::sort) because the order of
// records with equal keys follows from it.
template <class Satz> void DatumSortieren(std::span<Satz> saetze) {
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        std::uint32_t schluessel = DatumsSchluessel(saetze[i]);
        for (std::size_t j = i + 1; j < saetze.size(); ++j) {
            std::uint32_t k = DatumsSchluessel(saetze[j]);
            if (k < schluessel) {
                std::swap(saetze[i], saetze[j]);
                schluessel = k;
            }
        }
    }
}

} // namespace kalvoran
