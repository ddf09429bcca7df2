#pragma once

#include "evaluation/FilterRules.h"

namespace kalvoran {

// The filter dialog's shortcuts to a common period around today.
enum class FilterPeriod { LastMonth, ThisMonth, ThisYear };

// Sets the dialog's working period to the whole of that period, from 0:00 on
// its first day to 23:59 on its last; today is a full year and a month 1..12.
// The minimum amount is left as it is.
void SetFilterPeriod(FilterState& z, FilterPeriod p, int year, int month);

} // namespace kalvoran
