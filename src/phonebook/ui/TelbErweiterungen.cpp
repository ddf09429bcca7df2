#include "phonebook/ui/TelbErweiterungen.h"

#include "phonebook/TelbDatenbank.h"
#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbDlg.h"
#include "phonebook/ui/TelbListDlg.h"
#include "phonebook/ui/TelbSichernDlg.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

void TelefonbuchRegistrieren(Erweiterungen& e) {
    InstallQtTelbSichernDialog();
    e.telefonbuchErzeugen = [] { TelefonbuchErsetzen(TelefonbuchErzeugen()); };
    e.telefonbuchLoeschen = [] { TelefonbuchFreigeben(); };
    e.dialoge["TelbListDlg"] = [&e](QWidget* owner) { return TelbListDlgAusfuehren(e, owner); };
    e.accessTreiberSuchen = [] { return DatenbankTreiberSuchen(PlatformDbSystem()); };
    e.telbBefehle[40250] = [](QWidget* owner) { return TelbDatenbankImport(owner, PlatformDbSystem()); };
    // The phone book stays as it is: the view need not fill itself anew.
    e.telbBefehle[40251] = [](QWidget* owner) {
        TelbDatenbankExport(owner, PlatformDbSystem());
        return 0;
    };
    e.dialoge["TelbDlg"] = [&e](QWidget* owner) {
        GlobalTelefonbuch().IndexSetzen(0);
        return TelbDlgAusfuehren(e, owner);
    };
    // After NummerAufnehmen: opens on the entry of the number and returns 1
    // when the user changed the phone book compared with before the number
    // was taken.
    e.dialoge["TelbDlgAufnehmen"] = [&e](QWidget* owner) {
        const std::optional<TelbStand> vorher = GlobalTelefonbuch().StandVorAufnehmen();
        return TelbDlgAusfuehren(e, owner, vorher ? &*vorher : nullptr);
    };
}

} // namespace kalvoran
