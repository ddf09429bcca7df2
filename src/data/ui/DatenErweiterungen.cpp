/*
 * Connects the main window's hooks in Erweiterungen to the charge and call containers. The hooks
 * keep references instead of copies, so they see the current records and marks, and the objects
 * passed in must live as long as the hooks are used. A bool argument picks the container: true for
 * calls, false for charges.
 */
#include "data/ui/DatenErweiterungen.h"

#include "data/AnrDaten.h"
#include "data/DataFileCommands.h"
#include "data/DownloadNote.h"
#include "data/GebDaten.h"
#include "data/LoeschSchutz.h"
#include "data/ui/SaveChargesDlg.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

void RegisterRecordChecks(Erweiterungen& e, GebDaten& geb, AnrDaten& anr) {
    e.recordsInMemory = [&geb, &anr](bool calls) { return calls ? anr.Anzahl >= 1 : geb.Anzahl >= 1; };
    e.deleteQuestion = [&geb, &anr](bool calls) {
        return calls ? LoeschFrage(DatenArt::Anrufe, anr.marks) : LoeschFrage(DatenArt::Gebuehren, geb.marks);
    };
    e.cutShortMessage = [&geb, &anr](bool calls) {
        if (calls)
            return CutShortAfterSave(anr.marks.cutShort, DatenArt::Anrufe, false, {});
        const Grundeinst& g = Settings();
        // Calls pass a fixed false above; for charges the flag needs both the autosave setting and
        // a cleared unsaved mark.
        return CutShortAfterSave(geb.marks.cutShort, DatenArt::Gebuehren,
                                 g.GebAutosave == 1 && !geb.marks.unsaved, g.GebFile);
    };
}

void DatenRegistrieren(Erweiterungen& e, GebDaten& geb, AnrDaten& anr) {
    RegisterRecordChecks(e, geb, anr);
    InstallQtSaveChargesDialog();
    // Archiving follows only when AutosaveCharges returns true.
    e.gebAutosave = [&e, &geb] {
        if (AutosaveCharges(geb))
            Erweiterungen::Ausfuehren(e.archiveCharges);
    };
    e.ungesichertesSichern = [&geb, &anr](QWidget* owner) { return UngesichertesSichern(geb, anr, owner); };
    e.vorDemErsetzenSichern = [&geb, &anr](QWidget* owner, bool anrufe) {
        return anrufe ? VorDemErsetzenSichern(anr, owner) : VorDemErsetzenSichern(geb, owner);
    };
}

} // namespace kalvoran
