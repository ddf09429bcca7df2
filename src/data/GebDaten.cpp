/*
 * Resets the charge container and ties each reference to the slot of the same index.
 */
#include "data/GebDaten.h"

namespace kalvoran {

GebDaten::GebDaten() {
    GebBezugInit(*this);
}

void GebDaten::Leeren() {
    VonStunde = 0;
    BisStunde = 23;
    VonMinute = 0;
    BisMinute = 59;
    MinBetragDlg = 0;
    VonDatum = {};
    BisDatum = {};
    MinBetrag = 0;
    Kennung.fill(0);
    Anzahl = 0;
    // Filling assigns in place, so pointers to the slots stay valid.
    Satz.fill(GebSatz{});
    Gruppe.fill(0);
    GebBezugInit(*this);
}

void GebBezugInit(GebDaten& daten) {
    for (std::size_t i = 0; i < GebDaten::kCapacity; ++i) {
        daten.Bezug[i].Satz = &daten.Satz[i];
        daten.Bezug[i].Wort = 0xFFFF;
    }
}

} // namespace kalvoran
