/*
 * Puts the settings dialog and the configuration read into Erweiterungen as callable entries;
 * registering alone builds no dialog and starts no read. The entries hold references to pbx and
 * intTln, which have to stay valid for as long as an entry can be called.
 */
#include "app/ui/KonfigErweiterungen.h"

#include "app/ui/SerialPortModule.h"

#include "lists/IntTln.h"
#include "lists/TlnAbgleich.h"
#include "pbx/ops/ConfigurationRead.h"
#include "pbx/ops/LocationRead.h"
#include "pbx/ops/ui/PbxErweiterungen.h"
#include "settings/Grundeinst.h"
#include "settings/ui/GrundeinstDlg.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

namespace {

// The read runs inside the dialog call. Complete and Cut are asked only after it returns, because
// only then do they tell how the read ended.
GrundeinstDlg::AbgleichErgebnis Standort(PbxConnection& pbx, QWidget* owner) {
    LocationRead read(pbx.Engine());
    OperationsDialogAusfuehren(pbx, owner, read);
    GrundeinstDlg::AbgleichErgebnis ergebnis;
    ergebnis.gelesen = read.Complete();
    if (!read.Cut())
        return ergebnis;
    ergebnis.hinweis = "Die TK-Anlage meldet l\xE4ngere Kennziffern, als gespeichert werden k\xF6nnen (" +
                       read.CutCodes() + "); behalten wurden die ersten 9 Zeichen.";
    return ergebnis;
}

} // namespace

void KonfigRegistrieren(Erweiterungen& e, PbxConnection& pbx, IntTlnListe& intTln) {
    e.dialoge[RegistryDialog::GrundeinstDlg] = [&pbx](QWidget* owner) {
        GrundeinstDlg dialog(
            Settings(), [&pbx](QWidget* parent) { return Standort(pbx, parent); }, SystemSerialPorts, owner);
        return dialog.exec();
    };
    e.operationen[Erweiterungen::kKonfigurationLesen] = [&pbx, &intTln](QWidget* owner) {
        TlnAbgleich liste(intTln);
        ConfigurationRead read(pbx.Engine(), liste);
        OperationsDialogAusfuehren(pbx, owner, read);
    };
}

} // namespace kalvoran
