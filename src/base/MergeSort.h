#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kalvoran {

// A bottom-up merge that takes the left element unless cmp(left, right) > 0.
// The evaluations' descending comparison is a complement and never 0, which
// no library sort accepts as an ordering; this merge gives it the order the
// lists have always had.
template <typename Index, typename Compare> void MergeSortIndices(std::vector<Index>& order, Compare cmp) {
    const std::size_t n = order.size();
    std::vector<Index> buffer(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                buffer[k++] = cmp(order[i], order[j]) <= 0 ? order[i++] : order[j++];
            while (i < mid)
                buffer[k++] = order[i++];
            while (j < hi)
                buffer[k++] = order[j++];
        }
        order.swap(buffer);
    }
}

} // namespace kalvoran
