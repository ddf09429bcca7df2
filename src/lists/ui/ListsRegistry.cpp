#include "lists/ui/ListsRegistry.h"

#include "lists/IntTln.h"
#include "lists/Projekte.h"
#include "lists/ui/IntTlnDlg.h"
#include "lists/ui/ProjectDlg.h"
#include "lists/ui/SmallListDialogs.h"
#include "shell/ui/Registry.h"

namespace kalvoran {

namespace {
template <class Dlg> int Zeigen(QWidget* owner) {
    Dlg dialog(owner);
    return dialog.exec();
}
} // namespace

void RegisterLists(Registry& e, IntTlnListe& intTln, Projektliste& projekte) {
    e.dialogs[RegistryDialog::IntTlnDlg] = [&e, &intTln](QWidget* owner) {
        // The main menu opens the participants on their first tab.
        intTln.TabNummer = 0;
        IntTlnDlg dialog(e, intTln, owner);
        return dialog.exec();
    };
    // From the evaluation: on the tab of the participant chosen there.
    e.dialogs[RegistryDialog::IntTlnDlgPreselected] = [&e, &intTln](QWidget* owner) {
        IntTlnDlg dialog(e, intTln, owner);
        return dialog.exec();
    };
    e.dialogs[RegistryDialog::ProjectDlg] = [&projekte](QWidget* owner) {
        ProjectDlg dialog(projekte, owner);
        return dialog.exec();
    };
    e.dialogs[RegistryDialog::CityPlusDlg] = &Zeigen<CityPlusDlg>;
    e.dialogs[RegistryDialog::ProviderDlg] = &Zeigen<ProviderDlg>;
    e.dialogs[RegistryDialog::SearchDlg] = &Zeigen<SearchDlg>;
    e.projekteErzeugen = [&projekte] { ProjekteErzeugen(projekte); };
    e.intTlnErzeugen = [&intTln] { IntTlnErzeugen(intTln); };
    e.projekteLoeschen = [&projekte] { ProjekteLoeschen(projekte); };
    e.intTlnLoeschen = [&intTln] { IntTlnLoeschen(intTln); };
}

} // namespace kalvoran
