#include "shell/HauptMenu.h"

#include "shell/Befehle.h"

namespace kalvoran {

namespace {
using namespace befehl;

// The default values, id 0 and no text, are what IstTrenner tests for.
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

constexpr MenuPunkt kZubehoer[] = {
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
    {Sichtbar, "&Sichtbar"},
    {Flach, "&Flach"},
    {IkonenBeschriften, "&Ikonen beschriften"},
};

// The toolbar entry nests a popup: id 0 with a text and items.
constexpr MenuPunkt kOptionen[] = {
    {Grundeinstellungen, "&Grundeinstellungen"},
    kTrenner,
    {0, "&Symbolleiste", kSymbolleiste},
    {Statusbar, "&Statusbar"},
    kTrenner,
    {TipOfTheDay, "&Tip des Tages"},
};

constexpr MenuPunkt kService[] = {
    {EpromVersion, "EPROM &Version"},   {GebStatistik, "Ge&b\xFChrensatatistik"},     kTrenner,
    {FwzKennziffer, "&FWZ-Kennziffer"}, {FernabfrageBeenden, "&Fernabfrage beenden"},
};

// The texts are split after \xFC because a hex escape takes in every hex digit that follows, and
// the "be" of "ber" would count as such.
constexpr MenuPunkt kInfo[] = {
    {Hilfethemen, "Hilfe&themen"},
    {HilfeUeberHilfe, "&Hilfe \xFC"
                      "ber Hilfe"},
    kTrenner,
    {Info, "&Info \xFC"
           "ber ..."},
};

constexpr MenuPunkt kLeiste[] = {
    {0, "&TK-Anlage", kTkAnlage},  {0, "&Geb\xFChrenauswertung", kAuswertung},
    {0, "&Zubeh\xF6r", kZubehoer}, {0, "&Optionen", kOptionen},
    {0, "&Service", kService},     {0, "&Info", kInfo, true},
};
} // namespace

std::span<const MenuPunkt> HauptMenu() {
    return kLeiste;
}

} // namespace kalvoran
