/*
 * Connects the print commands of the evaluation window to the print job. A mask command passes
 * through mask check, choice of participant and preparation, and any of these can end it before
 * the printer dialog appears. The list command goes straight to the job.
 */
#include "print/ui/DruckErweiterungen.h"

#include "data/GebDaten.h"
#include "evaluation/AuswertungsQuellen.h"
#include "evaluation/ui/GebTlnDatAllBox.h"
#include "lists/ui/IntTlnDlg.h"
#include "print/DruckAuftraege.h"
#include "print/StandardMasken.h"
#include "print/ui/DruckJob.h"
#include "shell/settings/Grundeinst.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

void PrintWithMask(int befehl, QWidget* owner) {
    Grundeinst& g = Settings();
    const int index = MaskenIndex(befehl);
    if (index < 0)
        return;
    const std::string& pfad = g.PrnMaskFileName[static_cast<std::size_t>(index)];
    // Runs before the check, which then judges what is at the path afterwards.
    StandardMaskeBereitstellen(pfad, index);
    // Checked before a participant is asked for, so no dialog opens for an unusable mask.
    if (const auto m = MaskePruefen(pfad)) {
        MeldungZeigen(*m);
        return;
    }
    std::uint8_t tln = 255;
    if (EinTeilnehmer(befehl)) {
        std::optional<std::uint8_t> ausBaum;
        // The cast gives null for any other owner or none, and the dialog then asks for the
        // participant.
        if (auto* fenster = qobject_cast<GebTlnDatAllBox*>(owner))
            ausBaum = BaumTeilnehmer(fenster->Zustand());
        if (ausBaum) {
            tln = *ausBaum;
        } else {
            PrnTlnNameDlg dlg(owner);
            tln = static_cast<std::uint8_t>(dlg.exec());
        }
        // 255 from the dialog means that none was chosen, and the command ends silently.
        if (tln == 255)
            return;
    }
    MaskenDruckVorbereitung v =
        MaskenDruckVorbereiten(befehl, GlobalGebDaten(), g, tln, ProgrammDruckQuellen());
    if (v.meldung) {
        MeldungZeigen(*v.meldung);
        return;
    }
    if (v.druck)
        PrintJob(owner, *v.druck);
}

void AuswertungslisteDrucken(QWidget* owner) {
    Grundeinst& g = Settings();
    // The global evaluation serves only when the owner is not an evaluation window with its own
    // state.
    const Auswertung* a = &GlobalAuswertung();
    if (auto* fenster = qobject_cast<GebTlnDatAllBox*>(owner))
        a = &fenster->Zustand();
    AuswertungsListenDruck druck(*a, GlobalGebDaten(), g, ProgrammQuellen(g));
    PrintJob(owner, druck);
}

void DruckRegistrieren(Erweiterungen& e) {
    e.auswertungsBefehle[3012] = [](QWidget* owner) { AuswertungslisteDrucken(owner); };
    // The command number is captured by value because the handler runs long after this loop has
    // ended.
    for (int befehl : {druckbefehl::kTlnGespraeche, druckbefehl::kTlnPrivat, druckbefehl::kSummeGespraeche,
                       druckbefehl::kSummePrivat})
        e.auswertungsBefehle[befehl] = [befehl](QWidget* owner) { PrintWithMask(befehl, owner); };
}

} // namespace kalvoran
