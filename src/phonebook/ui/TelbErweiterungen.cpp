#include "phonebook/ui/TelbErweiterungen.h"

#include "phonebook/TelbDatenbank.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbCommands.h"
#include "phonebook/ui/TelbDlg.h"
#include "phonebook/ui/TelbListDlg.h"
#include "phonebook/ui/TelbSichernDlg.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

void TelefonbuchRegistrieren(Erweiterungen& e) {
    InstallQtTelbSichernDialog();
    e.telefonbuchErzeugen = [] { TelefonbuchErsetzen(TelefonbuchErzeugen()); };
    e.telefonbuchLoeschen = [] { TelefonbuchFreigeben(); };
    e.dialoge[RegistryDialog::TelbListDlg] = [&e](QWidget* owner) { return TelbListDlgAusfuehren(e, owner); };
    e.accessTreiberSuchen = [] { return DatenbankTreiberSuchen(PlatformDbSystem()); };
    e.telbBefehle[telb_command::kDatabaseImport] = [](QWidget* owner) {
        return TelbDatenbankImport(owner, PlatformDbSystem());
    };
    // The phone book stays as it is: the view need not fill itself anew.
    e.telbBefehle[telb_command::kDatabaseExport] = [](QWidget* owner) {
        TelbDatenbankExport(owner, PlatformDbSystem());
        return 0;
    };
    e.dialoge[RegistryDialog::TelbDlg] = [&e](QWidget* owner) {
        GlobalTelefonbuch().IndexSetzen(0);
        return TelbDlgAusfuehren(e, owner);
    };
    // After NummerAufnehmen: opens on the entry of the number and returns 1
    // when the user changed the phone book compared with before the number
    // was taken.
    e.dialoge[RegistryDialog::TelbDlgAufnehmen] = [&e](QWidget* owner) {
        const std::optional<TelbStand> vorher = GlobalTelefonbuch().StandVorAufnehmen();
        return TelbDlgAusfuehren(e, owner, vorher ? &*vorher : nullptr);
    };
}

} // namespace kalvoran
