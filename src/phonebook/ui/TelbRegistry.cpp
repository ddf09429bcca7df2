#include "phonebook/ui/TelbRegistry.h"

#include "phonebook/TelbDatenbank.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbCommands.h"
#include "phonebook/ui/TelbDlg.h"
#include "phonebook/ui/TelbListDlg.h"
#include "phonebook/ui/TelbSichernDlg.h"
#include "shell/ui/Registry.h"

namespace kalvoran {

void RegisterTelefonbuch(Registry& e, PhoneBookSlot& telefonbuch, DbTreiber& databaseDriver) {
    telefonbuch.saveDialog = std::make_unique<QtTelbSichernDialogService>();
    e.telefonbuchErzeugen = [&telefonbuch] { telefonbuch.Replace(TelefonbuchErzeugen()); };
    e.telefonbuchLoeschen = [&telefonbuch] { telefonbuch.Release(); };
    e.dialogs[RegistryDialog::TelbListDlg] = [&e, &telefonbuch](QWidget* owner) {
        return RunTelbListDlg(e, telefonbuch, owner);
    };
    e.accessTreiberSuchen = [&databaseDriver] {
        return DatenbankTreiberSuchen(PlatformDbSystem(), databaseDriver);
    };
    e.telbCommands[telb_command::kDatabaseImport] = [&telefonbuch, &databaseDriver](QWidget* owner) {
        return TelbDatenbankImport(owner, PlatformDbSystem(), telefonbuch, databaseDriver);
    };
    // The phone book stays as it is: the view need not fill itself anew.
    e.telbCommands[telb_command::kDatabaseExport] = [&telefonbuch, &databaseDriver](QWidget* owner) {
        TelbDatenbankExport(owner, PlatformDbSystem(), telefonbuch.Book(), databaseDriver);
        return 0;
    };
    e.dialogs[RegistryDialog::TelbDlg] = [&e, &telefonbuch](QWidget* owner) {
        telefonbuch.Book().IndexSetzen(0);
        return RunTelbDlg(e, telefonbuch, owner);
    };
    // After NummerAufnehmen: opens on the entry of the number and returns 1
    // when the user changed the phone book compared with before the number
    // was taken.
    e.dialogs[RegistryDialog::TelbDlgAufnehmen] = [&e, &telefonbuch](QWidget* owner) {
        const std::optional<TelbStand> vorher = telefonbuch.Book().StandVorAufnehmen();
        return RunTelbDlg(e, telefonbuch, owner, vorher ? &*vorher : nullptr);
    };
}

} // namespace kalvoran
