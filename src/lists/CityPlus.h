#pragma once

#include <array>
#include <string>

namespace kalvoran {

inline constexpr std::size_t kCityPlusAnzahl = 5;
inline constexpr std::size_t kCityPlusMax = 24;

// "Beenden" of the City-Plus dialog: takes the five typed fields (each cut to
// 24 characters and trimmed) into the stored numbers, then empties slot i of
// every pair i < j with equal non-empty numbers, showing 40086 once for each.
// Returns the number of slots emptied.
int CityPlusUebernehmen(std::array<std::string, kCityPlusAnzahl>& gespeichert,
                        const std::array<std::string, kCityPlusAnzahl>& fields);

// The duplicate rule alone (the messages included).
int CityPlusRemoveDuplicates(std::array<std::string, kCityPlusAnzahl>& nummern);

} // namespace kalvoran
