#include "lists/ui/ListenErweiterungen.h"

#include "lists/IntTln.h"
#include "lists/Projekte.h"
#include "lists/ui/IntTlnDlg.h"
#include "lists/ui/KleineListenDlg.h"
#include "lists/ui/ProjectDlg.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

namespace {
template <class Dlg> int Zeigen(QWidget* owner) {
    Dlg dialog(owner);
    return dialog.exec();
}
} // namespace

void ListenRegistrieren(Erweiterungen& e) {
    e.dialoge[RegistryDialog::IntTlnDlg] = [&e](QWidget* owner) {
        // The main menu opens the participants on their first tab.
        GlobalIntTln().TabNummer = 0;
        IntTlnDlg dialog(e, owner);
        return dialog.exec();
    };
    e.dialoge[RegistryDialog::ProjectDlg] = &Zeigen<ProjectDlg>;
    e.dialoge[RegistryDialog::CityPlusDlg] = &Zeigen<CityPlusDlg>;
    e.dialoge[RegistryDialog::ProviderDlg] = &Zeigen<ProviderDlg>;
    e.dialoge[RegistryDialog::SearchDlg] = &Zeigen<SearchDlg>;
    e.projekteErzeugen = [] { ProjekteErzeugen(); };
    e.intTlnErzeugen = [] { IntTlnErzeugen(); };
    e.projekteLoeschen = [] { ProjekteLoeschen(); };
    e.intTlnLoeschen = [] { IntTlnLoeschen(); };
}

} // namespace kalvoran
