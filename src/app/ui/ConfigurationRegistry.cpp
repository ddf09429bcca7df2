/*
 * Adds two entries to the registry that connect the program's dialogs with the exchange: the
 * settings dialog, with its location read, and the configuration read. Both entries capture pbx by
 * reference, and the read also captures intTln, so these objects must live as long as the entries
 * can be called.
 */
#include "app/ui/ConfigurationRegistry.h"

#include "app/ui/SerialPortModule.h"

#include "lists/IntTln.h"
#include "lists/TlnReconciliation.h"
#include "pbx/ops/ConfigurationRead.h"
#include "pbx/ops/LocationRead.h"
#include "pbx/ops/ui/PbxRegistry.h"
#include "settings/Grundeinst.h"
#include "settings/ui/GrundeinstDlg.h"
#include "shell/ui/Registry.h"

namespace kalvoran {

namespace {

GrundeinstDlg::ReconcileResult Standort(PbxConnection& pbx, QWidget* owner) {
    LocationRead read(pbx.Engine());
    RunOperationDialog(pbx, owner, read);
    GrundeinstDlg::ReconcileResult result;
    result.gelesen = read.Complete();
    // Cut codes do not make the read a failure: gelesen stays as Complete reported it, and the
    // notice only tells the user about the shortening.
    if (!read.Cut())
        return result;
    result.notice = "Die TK-Anlage meldet l\xE4ngere Kennziffern, als gespeichert werden k\xF6nnen (" +
                    read.CutCodes() + "); behalten wurden die ersten 9 Zeichen.";
    return result;
}

} // namespace

void RegisterConfiguration(Registry& e, PbxConnection& pbx, IntTlnListe& intTln) {
    e.dialogs[RegistryDialog::GrundeinstDlg] = [&pbx](QWidget* owner) {
        GrundeinstDlg dialog(
            Settings(), [&pbx](QWidget* parent) { return Standort(pbx, parent); }, SystemSerialPorts, owner);
        return dialog.exec();
    };
    e.operations[Registry::kKonfigurationLesen] = [&pbx, &intTln](QWidget* owner) {
        TlnReconciliation liste(intTln);
        ConfigurationRead read(pbx.Engine(), liste);
        RunOperationDialog(pbx, owner, read);
    };
}

} // namespace kalvoran
