/*
 * Converts between the packed dates, times and minimum amount of GebDaten and the full-year
 * FilterState the dialog edits, and does the calendar arithmetic for its month pages. FilterAus
 * fills the state. CalendarPage turns one of its months into labels, and TagAusBeschriftung turns
 * a label back into a day. FilterUebernehmen writes the dates from the state but takes the times
 * and the minimum from the field texts.
 */
#include "evaluation/FilterRules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kalvoran {

// 49 gives 2049 and 50 gives 1950; a byte counted on from 1900 also fits, as 124 gives 2024.
int FullYear(std::uint8_t jahr) {
    return jahr < 50 ? 2000 + jahr : 1900 + jahr;
}

std::uint8_t TwoDigitYear(int vollesJahr) {
    // Two digits, as every record and range of the container keeps them; the
    // day number of the range is the same as with the years since 1900.
    return static_cast<std::uint8_t>(((vollesJahr % 100) + 100) % 100);
}

// An invalid month yields 0 days, which CalendarPage relies on to leave the page blank.
int DaysInMonth(int jahr, int monat) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monat < 1 || monat > 12)
        return 0;
    // 1900 is no leap year, 2000 is one.
    const bool schalt = (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;
    return days[monat - 1] + (monat == 2 && schalt ? 1 : 0);
}

int Weekday(int jahr, int monat, int tag) {
    // Zeller's congruence for the Gregorian calendar, shifted to 0 = Sunday.
    if (monat < 3) {
        // January and February count as months 13 and 14 of the year before, so the leap day comes
        // last.
        monat += 12;
        jahr -= 1;
    }
    const int k = jahr % 100, j = jahr / 100;
    // 1 March 2024: k = 24, j = 20, sum 1 + 10 + 24 + 6 + 5 + 100 = 146, h = 6, so the result is
    // 5, a Friday.
    const int h = (tag + (13 * (monat + 1)) / 5 + k + k / 4 + j / 4 + 5 * j) % 7; // 0 = Saturday
    return (h + 6) % 7;
}

std::array<std::string, 42> CalendarPage(int jahr, int monat, int gewaehlterTag) {
    std::array<std::string, 42> b;
    const int n = DaysInMonth(jahr, monat);
    // 42 lies behind the last cell, so no cell is filled for an invalid month.
    const int f = n > 0 ? Weekday(jahr, monat, 1) : 42;
    int d = 1;
    for (int k = 0; k < 42; ++k) {
        if (k >= f && d <= n) {
            // The selection is tested first, so a selected Sunday shows "S", not "W".
            const char c = d == gewaehlterTag ? 'S' : (k % 7 == 0 || k % 7 == 6) ? 'W' : 'N';
            char text[16];
            std::snprintf(text, sizeof text, "%d%c", d, c);
            b[static_cast<std::size_t>(k)] = text;
            ++d;
        } else {
            b[static_cast<std::size_t>(k)] = " ";
        }
    }
    return b;
}

int TagAusBeschriftung(const std::string& label) {
    if (label.size() < 2 || label[0] == ' ')
        return 0;
    int tag = 0;
    // Stops before the last character, the kind letter: "17W" gives 17.
    for (std::size_t i = 0; i + 1 < label.size() && std::isdigit(static_cast<unsigned char>(label[i])); ++i)
        tag = tag * 10 + (label[i] - '0');
    return tag;
}

unsigned FieldNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    unsigned long value = 0;
    bool ziffer = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        ziffer = true;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        if (value > 0xFFFFFFFFul)
            return 0; // no number a field of three characters can hold
    }
    return ziffer ? static_cast<unsigned>(value) : 0;
}

FilterState FilterAus(const GebDaten& d) {
    FilterState z;
    z.vonJahr = FullYear(d.VonDatum.Jahr);
    z.vonMonat = d.VonDatum.Monat;
    z.vonTag = d.VonDatum.Tag;
    z.bisJahr = FullYear(d.BisDatum.Jahr);
    z.bisMonat = d.BisDatum.Monat;
    z.bisTag = d.BisDatum.Tag;
    z.vonStunde = d.VonStunde;
    z.vonMinute = d.VonMinute;
    z.bisStunde = d.BisStunde;
    z.bisMinute = d.BisMinute;
    z.minBetrag = d.MinBetragDlg;
    return z;
}

void FilterUebernehmen(GebDaten& d, const FilterState& z, const std::string& vonStunde,
                       const std::string& vonMinute, const std::string& bisStunde,
                       const std::string& bisMinute, const std::string& einheiten,
                       const std::string& tausendstel) {
    d.VonDatum = {TwoDigitYear(z.vonJahr), static_cast<std::uint8_t>(z.vonMonat),
                  static_cast<std::uint8_t>(z.vonTag)};
    d.BisDatum = {TwoDigitYear(z.bisJahr), static_cast<std::uint8_t>(z.bisMonat),
                  static_cast<std::uint8_t>(z.bisTag)};
    // Units "12" and thousandths "5" give 12005.
    const unsigned e = std::min(FieldNumber(einheiten), 999u), t = std::min(FieldNumber(tausendstel), 999u);
    d.MinBetragDlg = e * 1000 + t;
    // An hour typed as 25 is stored as 23; text without a number becomes 0.
    auto klemmen = [](const std::string& text, unsigned grenze) {
        return static_cast<std::uint8_t>(std::min(FieldNumber(text), grenze));
    };
    d.VonStunde = klemmen(vonStunde, 23);
    d.VonMinute = klemmen(vonMinute, 59);
    d.BisStunde = klemmen(bisStunde, 23);
    d.BisMinute = klemmen(bisMinute, 59);
}

} // namespace kalvoran
