#pragma once

#include <string>
#include <vector>

#include "evaluation/Auswertung.h"

namespace kalvoran::cli {

// The chart dialogs' painting of the statistics, as PNG bytes.
bool ChartPng(bool kreis, const std::vector<TlnStatistik>& statistik, int breite, int hoehe,
              std::string& png);

} // namespace kalvoran::cli
