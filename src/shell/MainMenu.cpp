#include "shell/MainMenu.h"

#include "shell/MenuCommands.h"

namespace kalvoran {

namespace {
using namespace command;

constexpr MenuPunkt kTrenner{};

constexpr MenuPunkt kTkAnlage[] = {
    {GebLesen, "&Geb\xFChrendaten lesen"},
    {GebLoeschen, "Geb\xFChrendaten &l\xF6schen"},
    {GebSichernLoeschen, "Geb\xFChrendaten &sichern und l\xF6schen"},
    kTrenner,
    {AnrLesen, "&Anrufdaten lesen"},
    {AnrLoeschen, "Anrufdaten l\xF6s&chen"},
    kTrenner,
    {Beenden, "&Beenden"},
};

constexpr MenuPunkt kAuswertung[] = {
    {Gebuehrenerfassung, "&Geb\xFChrenerfassung"},
    {Anrufliste, "&Anrufliste"},
    kTrenner,
    // "&Anrufliste" has the A.
    {AusDemArchivOeffnen, "Aus dem A&rchiv \xF6"
                          "ffnen\x85"},
};

constexpr MenuPunkt kAccessories[] = {
    {Telefonbuch, "&Telefonbuch"},
    {Projekte, "&Projekte"},
    {InterneTeilnehmer, "&Interne Teilnehmer"},
    kTrenner,
    {Provider, "&Provider"},
    {CityPlus, "&City-Plus"},
    kTrenner,
    {Avon, "&Avon"},
};

constexpr MenuPunkt kSymbolleiste[] = {
    {Visible, "&Sichtbar"},
    {Flat, "&Flach"},
    {LabelIcons, "&Ikonen beschriften"},
};

constexpr MenuPunkt kOptions[] = {
    {Grundeinstellungen, "&Grundeinstellungen"},
    kTrenner,
    {0, "&Symbolleiste", kSymbolleiste},
    {Statusbar, "&Statusbar"},
    kTrenner,
    {TipOfTheDay, "&Tip des Tages"},
};

constexpr MenuPunkt kService[] = {
    {EpromVersion, "EPROM &Version"}, {GebStatistik, "Ge&b\xFChrensatatistik"},     kTrenner,
    {FwzCode, "&FWZ-Kennziffer"},     {FernabfrageBeenden, "&Fernabfrage beenden"},
};

constexpr MenuPunkt kInfo[] = {
    {Hilfethemen, "Hilfe&themen"},
    {HilfeUeberHilfe, "&Hilfe \xFC"
                      "ber Hilfe"},
    kTrenner,
    {Info, "&Info \xFC"
           "ber ..."},
};

constexpr MenuPunkt kBar[] = {
    {0, "&TK-Anlage", kTkAnlage},     {0, "&Geb\xFChrenauswertung", kAuswertung},
    {0, "&Zubeh\xF6r", kAccessories}, {0, "&Optionen", kOptions},
    {0, "&Service", kService},        {0, "&Info", kInfo, true},
};
} // namespace

std::span<const MenuPunkt> MainMenu() {
    return kBar;
}

} // namespace kalvoran
