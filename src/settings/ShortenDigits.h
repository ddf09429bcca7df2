#pragma once

#include <cstdint>

namespace kalvoran {

// How many trailing digits of dialled numbers are masked (the setting
// ShortenRufnummer). The masking itself is data/ShortenRufnummer.h; the
// clamping of the stored value belongs to the setting, which the settings
// dialog and the ini reading need below the data layer.

inline constexpr int kShortenMax = 6;

// The digits to mask from the stored setting: 0..6, anything else clamped
// (a negative value to 0, a larger one to 6).
int ShortenDigits(std::uint32_t gespeichert);
// The same from the program's settings (ShortenRufnummer).
int ShortenDigits();

} // namespace kalvoran
