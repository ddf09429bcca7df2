/*
 * Connects the print and preview commands of the evaluation window to the print sources.
 * Registration stores one handler per command; when called, a handler settles what to print,
 * builds the source and hands it to the print job or the preview. Mask commands need a mask file
 * and in some cases a participant first, while the list command needs only a list with rows. The
 * sources live on the stack of the call or in its result, so they end with the command.
 */
#include "print/ui/PrintExtensions.h"

#include "data/GebDaten.h"
#include "evaluation/AuswertungSources.h"
#include "evaluation/ui/GebTlnDatAllBox.h"
#include "lists/ui/IntTlnDlg.h"
#include "print/DefaultMasks.h"
#include "print/PrintSources.h"
#include "print/ui/PrintJob.h"
#include "print/ui/PrintPreview.h"
#include "settings/Grundeinst.h"
#include "shell/ui/Registry.h"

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

void PrintWithMask(int command, GebDaten& geb, QWidget* owner, const ProgramLists& listen, bool preview) {
    Grundeinst& g = Settings();
    const int index = MaskIndex(command);
    if (index < 0)
        return;
    const std::string& pfad = g.PrnMaskFileName[static_cast<std::size_t>(index)];
    // Comes before the check, so that a mask file provided here is found by it.
    ProvideDefaultMask(pfad, index);
    if (const auto m = CheckMask(pfad)) {
        ShowMessage(*m);
        return;
    }
    // 255 stands for no participant; the sum commands pass it on unchanged.
    std::uint8_t tln = 255;
    if (OneParticipant(command)) {
        std::optional<std::uint8_t> ausBaum;
        // The cast gives null for another kind of window or no owner, and the dialog then asks for
        // the participant.
        if (auto* window = qobject_cast<GebTlnDatAllBox*>(owner))
            ausBaum = TreeParticipant(window->State());
        if (ausBaum) {
            tln = *ausBaum;
        } else {
            PrnTlnNameDlg dlg(listen.intTln, owner);
            // The dialog's result code is the participant number itself, cut to 8 bits: 255 ends
            // the command without a message, and so does -1, which becomes 255.
            tln = static_cast<std::uint8_t>(dlg.exec());
        }
        if (tln == 255)
            return;
    }
    MaskPrintPreparation v = PrepareMaskPrint(command, geb, g, tln, ProgramPrintLookups(listen));
    if (v.message) {
        ShowMessage(*v.message);
        return;
    }
    // Both fields may be empty, in which case the command ends silently.
    if (v.print) {
        if (preview)
            PrintPreview(owner, *v.print);
        else
            PrintJob(owner, *v.print);
    }
}

void PrintEvaluationList(GebDaten& geb, const Auswertung& auswertung, QWidget* owner,
                         const ProgramLists& listen, bool preview) {
    Grundeinst& g = Settings();
    const Auswertung* a = &auswertung;
    // The asking window's own state takes precedence over the one given at registration, so the
    // printout matches the rows of that window.
    if (auto* window = qobject_cast<GebTlnDatAllBox*>(owner))
        a = &window->State();
    // Only a list with rows is printed: no print dialog for a head alone.
    if (a->zeilen.empty())
        return;
    EvaluationListPrint print(*a, geb, g, ProgramSources(g, listen));
    if (preview)
        PrintPreview(owner, print);
    else
        PrintJob(owner, print);
}

// The handlers hold `geb` and `auswertung` by reference, so both must outlive the registry's use
// of them, and a handler sees their contents at the time of the command. `listen` is copied into
// each handler.
void RegisterPrinting(Registry& e, GebDaten& geb, const Auswertung& auswertung, const ProgramLists& listen) {
    e.evaluationCommands[kPrintList] = [&geb, &auswertung, listen](QWidget* owner) {
        PrintEvaluationList(geb, auswertung, owner, listen);
    };
    for (int command : {printcommand::kTlnCalls, printcommand::kTlnPrivate, printcommand::kSumCalls,
                        printcommand::kSumPrivate})
        e.evaluationCommands[command] = [command, &geb, listen](QWidget* owner) {
            PrintWithMask(command, geb, owner, listen);
        };
    e.evaluationCommands[kPreviewList] = [&geb, &auswertung, listen](QWidget* owner) {
        PrintEvaluationList(geb, auswertung, owner, listen, true);
    };
    // These previews all map to a mask command, so the 0 for unknown values does not arise here.
    // The command number is captured by value because it changes with each pass.
    for (int vorschau : {kPreviewTlnCalls, kPreviewTlnPrivate, kPreviewSumPrivate, kPreviewSumCalls}) {
        const int command = PrintCommandOfPreview(vorschau);
        e.evaluationCommands[vorschau] = [command, &geb, listen](QWidget* owner) {
            PrintWithMask(command, geb, owner, listen, true);
        };
    }
}

} // namespace kalvoran
