#include "print/ui/PrintExtensions.h"

#include "data/GebDaten.h"
#include "evaluation/AuswertungsQuellen.h"
#include "evaluation/ui/GebTlnDatAllBox.h"
#include "lists/ui/IntTlnDlg.h"
#include "print/DefaultMasks.h"
#include "print/PrintSources.h"
#include "print/ui/PrintJob.h"
#include "print/ui/PrintPreview.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

int PrintCommandOfPreview(int preview) {
    switch (preview) {
    case kPreviewList:
        return 3012;
    case kPreviewTlnCalls:
        return printcommand::kTlnCalls;
    case kPreviewTlnPrivate:
        return printcommand::kTlnPrivate;
    case kPreviewSumPrivate:
        return printcommand::kSumPrivate;
    case kPreviewSumCalls:
        return printcommand::kSumCalls;
    default:
        return 0;
    }
}

void PrintWithMask(int befehl, QWidget* owner, const ProgramLists& listen, bool preview) {
    Grundeinst& g = Settings();
    const int index = MaskIndex(befehl);
    if (index < 0)
        return;
    const std::string& pfad = g.PrnMaskFileName[static_cast<std::size_t>(index)];
    ProvideDefaultMask(pfad, index);
    if (const auto m = CheckMask(pfad)) {
        MeldungZeigen(*m);
        return;
    }
    std::uint8_t tln = 255;
    if (OneParticipant(befehl)) {
        std::optional<std::uint8_t> ausBaum;
        if (auto* fenster = qobject_cast<GebTlnDatAllBox*>(owner))
            ausBaum = TreeParticipant(fenster->Zustand());
        if (ausBaum) {
            tln = *ausBaum;
        } else {
            PrnTlnNameDlg dlg(listen.intTln, owner);
            tln = static_cast<std::uint8_t>(dlg.exec());
        }
        if (tln == 255)
            return;
    }
    MaskPrintPreparation v = PrepareMaskPrint(befehl, GlobalGebDaten(), g, tln, ProgramPrintLookups(listen));
    if (v.meldung) {
        MeldungZeigen(*v.meldung);
        return;
    }
    if (v.druck) {
        if (preview)
            PrintPreview(owner, *v.druck);
        else
            PrintJob(owner, *v.druck);
    }
}

void PrintEvaluationList(QWidget* owner, const ProgramLists& listen, bool preview) {
    Grundeinst& g = Settings();
    const Auswertung* a = &GlobalAuswertung();
    if (auto* fenster = qobject_cast<GebTlnDatAllBox*>(owner))
        a = &fenster->Zustand();
    // Only a list with rows is printed: no print dialog for a head alone.
    if (a->zeilen.empty())
        return;
    EvaluationListPrint druck(*a, GlobalGebDaten(), g, ProgrammQuellen(g, listen));
    if (preview)
        PrintPreview(owner, druck);
    else
        PrintJob(owner, druck);
}

void RegisterPrinting(Erweiterungen& e, const ProgramLists& listen) {
    e.auswertungsBefehle[kPrintList] = [listen](QWidget* owner) { PrintEvaluationList(owner, listen); };
    for (int befehl : {printcommand::kTlnCalls, printcommand::kTlnPrivate, printcommand::kSumCalls,
                       printcommand::kSumPrivate})
        e.auswertungsBefehle[befehl] = [befehl, listen](QWidget* owner) {
            PrintWithMask(befehl, owner, listen);
        };
    e.auswertungsBefehle[kPreviewList] = [listen](QWidget* owner) {
        PrintEvaluationList(owner, listen, true);
    };
    for (int vorschau : {kPreviewTlnCalls, kPreviewTlnPrivate, kPreviewSumPrivate, kPreviewSumCalls}) {
        const int befehl = PrintCommandOfPreview(vorschau);
        e.auswertungsBefehle[vorschau] = [befehl, listen](QWidget* owner) {
            PrintWithMask(befehl, owner, listen, true);
        };
    }
}

} // namespace kalvoran
