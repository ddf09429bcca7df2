#include "data/ui/DatenErweiterungen.h"

#include "data/AnrDaten.h"
#include "data/DataFileCommands.h"
#include "data/DownloadNote.h"
#include "data/GebDaten.h"
#include "data/LoeschSchutz.h"
#include "data/Ungesichert.h"
#include "data/ui/SaveChargesDlg.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

void RegisterRecordChecks(Erweiterungen& e) {
    e.recordsInMemory = [](bool calls) {
        return calls ? GlobalAnrDaten().Anzahl >= 1 : GlobalGebDaten().Anzahl >= 1;
    };
    e.deleteQuestion = [](bool calls) { return LoeschFrage(calls ? DatenArt::Anrufe : DatenArt::Gebuehren); };
    e.cutShortMessage = [](bool calls) {
        if (calls)
            return CutShortAfterSave(DatenArt::Anrufe, false, {});
        const Grundeinst& g = Settings();
        return CutShortAfterSave(DatenArt::Gebuehren, g.GebAutosave == 1 && !GebuehrenUngesichert(),
                                 g.GebFile);
    };
}

void DatenRegistrieren(Erweiterungen& e) {
    RegisterRecordChecks(e);
    InstallQtSaveChargesDialog();
    e.gebAutosave = [&e] {
        if (AutosaveCharges())
            Erweiterungen::Ausfuehren(e.archiveCharges);
    };
    e.ungesichertesSichern = [](QWidget* owner) { return UngesichertesSichern(owner); };
    e.vorDemErsetzenSichern = [](QWidget* owner, bool anrufe) {
        return VorDemErsetzenSichern(anrufe ? DatenArt::Anrufe : DatenArt::Gebuehren, owner);
    };
}

} // namespace kalvoran
