#include "lists/ui/ListenErweiterungen.h"

#include "lists/IntTln.h"
#include "lists/Projekte.h"
#include "lists/ui/IntTlnDlg.h"
#include "lists/ui/KleineListenDlg.h"
#include "lists/ui/ProjectDlg.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

namespace {
// The dialog lives on the stack, so it is gone by the time the caller gets the result.
template <class Dlg> int Zeigen(QWidget* owner) {
    Dlg dialog(owner);
    return dialog.exec();
}
} // namespace

void ListenRegistrieren(Erweiterungen& e, IntTlnListe& intTln, Projektliste& projekte) {
    e.dialoge[RegistryDialog::IntTlnDlg] = [&e, &intTln](QWidget* owner) {
        // The main menu opens the participants on their first tab.
        intTln.TabNummer = 0;
        IntTlnDlg dialog(e, intTln, owner);
        return dialog.exec();
    };
    // From the evaluation: on the tab of the participant chosen there.
    e.dialoge[RegistryDialog::IntTlnDlgPreselected] = [&e, &intTln](QWidget* owner) {
        IntTlnDlg dialog(e, intTln, owner);
        return dialog.exec();
    };
    e.dialoge[RegistryDialog::ProjectDlg] = [&projekte](QWidget* owner) {
        ProjectDlg dialog(projekte, owner);
        return dialog.exec();
    };
    e.dialoge[RegistryDialog::CityPlusDlg] = &Zeigen<CityPlusDlg>;
    e.dialoge[RegistryDialog::ProviderDlg] = &Zeigen<ProviderDlg>;
    e.dialoge[RegistryDialog::SearchDlg] = &Zeigen<SearchDlg>;
    e.projekteErzeugen = [&projekte] { ProjekteErzeugen(projekte); };
    e.intTlnErzeugen = [&intTln] { IntTlnErzeugen(intTln); };
    e.projekteLoeschen = [&projekte] { ProjekteLoeschen(projekte); };
    e.intTlnLoeschen = [&intTln] { IntTlnLoeschen(intTln); };
}

} // namespace kalvoran
