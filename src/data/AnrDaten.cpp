/*
 * Sets up, empties and date-sorts the fixed array of call records, with reference i pointing at
 * slot i.
 */
#include "data/AnrDaten.h"

#include <span>

#include "data/DatumSortieren.h"

namespace kalvoran {

AnrDaten::AnrDaten() {
    AnrBezugInit(*this);
}

void AnrDaten::Leeren() {
    VonDatum = {};
    BisDatum = {};
    Kennung.fill(0);
    Anzahl = 0;
    Satz.fill(AnrSatz{});
    Bezug.fill(AnrBezug{});
    // The fill above has reset each Satz pointer to null, so the references need their slots
    // again.
    AnrBezugInit(*this);
}

void AnrBezugInit(AnrDaten& daten) {
    for (std::size_t i = 0; i < AnrDaten::kCapacity; ++i)
        daten.Bezug[i].Satz = &daten.Satz[i];
}

void AnrSortieren(AnrDaten& daten) {
    const std::size_t n = daten.Anzahl < AnrDaten::kCapacity ? daten.Anzahl : AnrDaten::kCapacity;
    DatumSortieren(std::span<AnrSatz>(daten.Satz.data(), n));
}

} // namespace kalvoran
