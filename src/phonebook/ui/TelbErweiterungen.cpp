#include "phonebook/ui/TelbErweiterungen.h"

#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbDlg.h"
#include "phonebook/ui/TelbSichernDlg.h"
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

void TelefonbuchRegistrieren(Erweiterungen& e) {
    InstallQtTelbSichernDialog();
    e.telefonbuchErzeugen = [] { TelefonbuchErsetzen(TelefonbuchErzeugen()); };
    e.telefonbuchLoeschen = [] { TelefonbuchFreigeben(); };
    e.dialoge["TelbDlg"] = [](QWidget* owner) {
        GlobalTelefonbuch().IndexSetzen(0);
        return TelbDlgAusfuehren(owner);
    };
    // After NummerAufnehmen: opens on the entry of the number and returns 1
    // when the user changed the phone book compared with before the number
    // was taken.
    e.dialoge["TelbDlgAufnehmen"] = [](QWidget* owner) {
        const std::optional<TelbStand> vorher = GlobalTelefonbuch().StandVorAufnehmen();
        return TelbDlgAusfuehren(owner, vorher ? &*vorher : nullptr);
    };
}

} // namespace kalvoran
