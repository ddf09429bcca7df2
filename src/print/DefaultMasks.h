#pragma once

#include <string>
#include <string_view>

namespace kalvoran {

// The German masks shipped with the program for masks 1, 2, 4 and 5 (index
// 0..4 of PrnMaskFileName); empty for mask 3, which no command uses.
std::string_view DefaultMask(int index);

// A new user has no masks: when `pfad` names no existing file, the shipped
// mask of that index is written there (its folder created). An existing file
// is never touched. True when a mask was written.
bool ProvideDefaultMask(const std::string& pfad, int index);

} // namespace kalvoran
