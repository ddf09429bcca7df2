#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kalvoran {

// What a download knows of the records each exchange holds, from the record
// statistics asked before it: the number of the record being read against
// that total ("641 von 1000"), beside the Part's own "Datensatz Nr 641".
struct ProgressTotal {
    std::optional<std::uint16_t> a, b;

    // The total of the exchange being read; nullopt when it is not known.
    std::optional<std::uint16_t> Of(bool exchangeB) const { return exchangeB ? b : a; }
};

// The record number the request for `index` (0-based) reads, as the Part's
// line counts it, but never past the total: the last request, answered with
// the end of the records, stands for the total itself.
int RecordNumberOfTotal(std::uint16_t index, std::uint16_t total);

// "641 von 1000".
std::string ProgressOfTotalText(int done, int total);

class OpDialogView;
// Shows `done` of the total on the view, or hides it when the total is not
// known (or 0: nothing to read).
void ShowProgressTotal(OpDialogView& view, std::optional<std::uint16_t> total, int done);

} // namespace kalvoran
