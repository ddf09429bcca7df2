#pragma once

#include <string>
#include <vector>

#include "evaluation/Auswertung.h"

namespace kalvoran::cli {

// The chart dialogs' painting of the statistics, as PNG bytes.
bool ChartPng(bool kreis, const std::vector<TlnStatistik>& statistik, int width, int height,
              std::string& png);

} // namespace kalvoran::cli
