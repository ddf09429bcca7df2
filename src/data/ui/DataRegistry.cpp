/*
 * Fills the hooks of a Registry with functions that work on one charge and one call container. The
 * lambdas hold references, so the registry and both containers must outlive the last call of a
 * hook. RegisterData includes the record checks and adds the saving hooks and the Qt save dialog.
 */
#include "data/ui/DataRegistry.h"

#include "data/AnrDaten.h"
#include "data/DataFileCommands.h"
#include "data/DeleteGuard.h"
#include "data/DownloadNote.h"
#include "data/GebDaten.h"
#include "data/ui/SaveChargesDlg.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Registry.h"

namespace kalvoran {

void RegisterRecordChecks(Registry& e, GebDaten& geb, AnrDaten& anr) {
    e.recordsInMemory = [&geb, &anr](bool calls) { return calls ? anr.Anzahl >= 1 : geb.Anzahl >= 1; };
    e.deleteQuestion = [&geb, &anr](bool calls) {
        return calls ? DeleteQuestion(DatenArt::Anrufe, anr.marks)
                     : DeleteQuestion(DatenArt::Charges, geb.marks);
    };
    e.cutShortMessage = [&geb, &anr](bool calls) {
        if (calls)
            return CutShortAfterSave(anr.marks.cutShort, DatenArt::Anrufe, false, {});
        const Grundeinst& g = Settings();
        // The third argument is true only when the automatic save is switched on and the charges
        // are no longer marked unsaved.
        return CutShortAfterSave(geb.marks.cutShort, DatenArt::Charges,
                                 g.GebAutosave == 1 && !geb.marks.unsaved, g.GebFile);
    };
}

void RegisterData(Registry& e, GebDaten& geb, AnrDaten& anr) {
    RegisterRecordChecks(e, geb, anr);
    InstallQtSaveChargesDialog();
    // archiveCharges is looked up when the hook runs, so it may be set after this registration.
    e.gebAutosave = [&e, &geb] {
        if (AutosaveCharges(geb))
            Registry::Execute(e.archiveCharges);
    };
    e.saveUnsaved = [&geb, &anr](QWidget* owner) { return SaveUnsaved(geb, anr, owner); };
    e.saveBeforeReplacing = [&geb, &anr](QWidget* owner, bool anrufe) {
        return anrufe ? SaveBeforeReplacing(anr, owner) : SaveBeforeReplacing(geb, owner);
    };
}

} // namespace kalvoran
