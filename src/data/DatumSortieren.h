#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "data/DatumsSchluessel.h"

namespace kalvoran {

// The exchange sort the records have always been ordered with: for each
// position, every later record with a smaller key than the one now there is
// swapped in. Kept as it is (rather than std::sort) because the order of
// records with equal keys follows from it.
//
// Records that are already in order (each key at most the next one), as
// downloads and files nearly always bring them, are left at once: the sort
// would swap nothing there, and it costs n^2 / 2 key comparisons.
template <class Satz> bool DateOrdered(std::span<const Satz> records) {
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (DatumsSchluessel(records[i]) < DatumsSchluessel(records[i - 1]))
            return false;
    }
    return true;
}

template <class Satz> void DatumSortieren(std::span<Satz> records) {
    if (DateOrdered(std::span<const Satz>(records.data(), records.size())))
        return;
    // The sort runs on the keys, computed once, and on the places the
    // records came from; the records themselves move once, at the end, to
    // the places it gave them: the same comparisons and swaps as swapping
    // the records themselves.
    const std::size_t n = records.size();
    std::vector<std::uint32_t> schluessel(n);
    std::vector<std::uint32_t> herkunft(n);
    for (std::size_t i = 0; i < n; ++i) {
        schluessel[i] = DatumsSchluessel(records[i]);
        herkunft[i] = static_cast<std::uint32_t>(i);
    }
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t kleinster = schluessel[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            if (schluessel[j] < kleinster) {
                std::swap(schluessel[i], schluessel[j]);
                std::swap(herkunft[i], herkunft[j]);
                kleinster = schluessel[i];
            }
        }
    }
    std::vector<Satz> vorher(records.begin(), records.end());
    for (std::size_t i = 0; i < n; ++i)
        records[i] = std::move(vorher[herkunft[i]]);
}

} // namespace kalvoran
