/*
 * Turns a 0-based record index and a known total into the progress shown beside the dialog's
 * texts.
 */
#include "pbx/ops/ProgressTotal.h"

#include <algorithm>

#include "pbx/ops/OpDialogView.h"

namespace kalvoran {

int RecordNumberOfTotal(std::uint16_t index, std::uint16_t total) {
    // With a total of 1000, index 640 gives 641, and index 1000 would give 1001 but is held at
    // 1000.
    return std::min<int>(index + 1, total);
}

std::string ProgressOfTotalText(int done, int total) {
    return std::to_string(done) + " von " + std::to_string(total);
}

void ShowProgressTotal(OpDialogView& view, std::optional<std::uint16_t> total, int done) {
    if (total && *total > 0)
        view.SetProgressTotal(done, *total);
    else
        view.SetProgressTotal(0, 0);
}

} // namespace kalvoran
