#include "data/ui/DatenErweiterungen.h"

#include "data/AnrDaten.h"
#include "data/DataFileCommands.h"
#include "data/GebDaten.h"
#include "data/LoeschSchutz.h"
#include "data/ui/SaveChargesDlg.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

void RegisterRecordChecks(Erweiterungen& e) {
    e.recordsInMemory = [](bool calls) {
        return calls ? GlobalAnrDaten().Anzahl >= 1 : GlobalGebDaten().Anzahl >= 1;
    };
    e.deleteQuestion = [](bool calls) { return LoeschFrage(calls ? DatenArt::Anrufe : DatenArt::Gebuehren); };
}

void DatenRegistrieren(Erweiterungen& e) {
    RegisterRecordChecks(e);
    InstallQtSaveChargesDialog();
    e.gebAutosave = [] { AutosaveCharges(); };
    e.ungesichertesSichern = [](QWidget* owner) { return UngesichertesSichern(owner); };
    e.vorDemErsetzenSichern = [](QWidget* owner, bool anrufe) {
        return VorDemErsetzenSichern(anrufe ? DatenArt::Anrufe : DatenArt::Gebuehren, owner);
    };
}

} // namespace kalvoran
