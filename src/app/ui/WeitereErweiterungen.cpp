#include "app/ui/WeitereErweiterungen.h"

#include "shell/ui/Erweiterungen.h"

#include "app/ui/KonfigErweiterungen.h"
#include "archive/ui/ArchiveExtensions.h"
#include "calllist/ui/AnrTlnDatAllBox.h"
#include "data/ui/DatenErweiterungen.h"
#include "evaluation/ui/ExpTabName.h"
#include "evaluation/ui/GebTlnDatAllBox.h"
#include "lists/ui/ListenErweiterungen.h"
#include "pbx/ops/ui/PbxErweiterungen.h"
#include "phonebook/ui/T9Erweiterungen.h"
#include "phonebook/ui/TelbErweiterungen.h"
#include "print/ui/PrintExtensions.h"
#include "program/Program.h"

namespace kalvoran {

// Each subsystem that plugs into the main window adds its registration call
// here, e.g. RegisterOperationDialogs(e).
void WeitereErweiterungenRegistrieren(Erweiterungen& e, PbxConnection& pbx, Program& /*program*/) {
    DatenRegistrieren(e);
    PbxRegistrieren(e, pbx);
    AuswertungRegistrieren(e);
    ListenRegistrieren(e);
    RegisterPrinting(e);
    RegisterCallList(e);
    TelefonbuchRegistrieren(e);
    KonfigRegistrieren(e, pbx);
    T9Registrieren(e, pbx);
    GebDatenbankExportRegistrieren(e);
    RegisterArchive(e);
}

} // namespace kalvoran
