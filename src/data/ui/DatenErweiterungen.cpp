#include "data/ui/DatenErweiterungen.h"

#include "data/DataFileCommands.h"
#include "data/ui/SaveChargesDlg.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

void DatenRegistrieren(Erweiterungen& e) {
    InstallQtSaveChargesDialog();
    e.gebAutosave = [] {
        if (AutosaveCharges())
            Erweiterungen::Ausfuehren(ShellErweiterungen().archiveCharges);
    };
    e.ungesichertesSichern = [](QWidget* owner) { return UngesichertesSichern(owner); };
    e.vorDemErsetzenSichern = [](QWidget* owner, bool anrufe) {
        return VorDemErsetzenSichern(anrufe ? DatenArt::Anrufe : DatenArt::Gebuehren, owner);
    };
}

} // namespace kalvoran
