/*
 * Stores typed numbers in a fixed set of slots, then clears the repeats. Trimming comes before the
 * comparison, so numbers that differ only in outer blanks count as equal.
 */
#include "lists/CityPlus.h"

#include "base/MessageBox.h"
#include "base/Text.h"

namespace kalvoran {

int CityPlusRemoveDuplicates(std::array<std::string, kCityPlusAnzahl>& nummern) {
    int entfernt = 0;
    for (std::size_t i = 0; i < nummern.size(); ++i) {
        // Clearing slot i also ends this inner loop, so a slot counts once. For A, A, A, slots 0
        // and 1 are cleared and slot 2 stays.
        for (std::size_t j = i + 1; j < nummern.size() && !nummern[i].empty(); ++j) {
            if (nummern[i] == nummern[j]) {
                MsgBoxId(40086, 40080, MB_OK | MB_ICONERROR);
                nummern[i].clear();
                ++entfernt;
            }
        }
    }
    return entfernt;
}

int CityPlusUebernehmen(std::array<std::string, kCityPlusAnzahl>& gespeichert,
                        const std::array<std::string, kCityPlusAnzahl>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string text = fields[i].substr(0, kCityPlusMax);
        Trim(text);
        if (text != gespeichert[i])
            gespeichert[i] = text;
    }
    return CityPlusRemoveDuplicates(gespeichert);
}

} // namespace kalvoran
