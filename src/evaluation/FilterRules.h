#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/GebDaten.h"

namespace kalvoran {

// The filter dialog's working state and rules, without the widgets.

// Full year of a two-digit container year (below 50: 2000 + y).
int FullYear(std::uint8_t jahr);
// The container's two-digit form of a full year picked in the dialog.
std::uint8_t TwoDigitYear(int vollesJahr);

// The year list: "1990" onward, so that every two-digit year has an entry.
inline constexpr int kFirstYear = 1990;
inline constexpr int kYears = 60;

int DaysInMonth(int jahr, int monat);
// 0 = Sunday.
int Weekday(int jahr, int monat, int tag);

// The 42 button labels of a month page: "%d%c" with "S" for the selected
// day, "W" for Saturday and Sunday, "N" otherwise; " " outside the month.
std::array<std::string, 42> CalendarPage(int jahr, int monat, int gewaehlterTag);

// The day number of a label, 0 for a blank one.
int TagAusBeschriftung(const std::string& label);

// A text field read as an unsigned number (0 when it holds none).
unsigned FieldNumber(const std::string& text);

struct FilterState {
    int vonJahr = 1990, vonMonat = 1, vonTag = 1; // full years
    int bisJahr = 1990, bisMonat = 1, bisTag = 1;
    std::uint8_t vonStunde = 0, vonMinute = 0, bisStunde = 23, bisMinute = 59;
    std::uint32_t minBetrag = 0;
};

FilterState FilterAus(const GebDaten& d);

// "Übernehmen": the working dates, the clamped times and the minimum
// (whole units × 1000 + thousandths) into the container.
void FilterUebernehmen(GebDaten& d, const FilterState& z, const std::string& vonStunde,
                       const std::string& vonMinute, const std::string& bisStunde,
                       const std::string& bisMinute, const std::string& einheiten,
                       const std::string& tausendstel);

} // namespace kalvoran
