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
}

} // namespace kalvoran
