/*
 * Fills the registry by handing each subsystem the parts of the program it works on. Some parts
 * are shared: the lists and the configuration read get the same intTln, the phone book and the
 * charge export the same databaseDriver. RunKalvoran calls this before it builds the main window
 * from the registry.
 */
#include "app/ui/RegisterSubsystems.h"

#include "shell/ui/Registry.h"

#include "app/ui/ConfigurationRegistry.h"
#include "archive/ui/ArchiveExtensions.h"
#include "calllist/ui/AnrTlnDatAllBox.h"
#include "data/ui/DataRegistry.h"
#include "evaluation/ui/ExpTabName.h"
#include "evaluation/ui/GebTlnDatAllBox.h"
#include "lists/ui/ListsRegistry.h"
#include "pbx/ops/ui/PbxRegistry.h"
#include "phonebook/ui/T9Registry.h"
#include "phonebook/ui/TelbRegistry.h"
#include "print/ui/PrintExtensions.h"
#include "program/Program.h"

namespace kalvoran {

// Each subsystem that plugs into the main window adds its registration call
// here, e.g. RegisterOperationDialogs(e).
void RegisterSubsystems(Registry& e, PbxConnection& pbx, Program& program) {
    // Fetched once, so that evaluation, printing and call list are registered with the same lists.
    const ProgramLists listen = program.Lists();
    RegisterData(e, program.gebDaten, program.anrDaten);
    RegisterPbx(e, pbx, program.gebDaten, program.anrDaten);
    RegisterAuswertung(e, program.gebDaten, program.auswertung, listen);
    RegisterLists(e, program.intTln, program.projekte);
    RegisterPrinting(e, program.gebDaten, program.auswertung, listen);
    RegisterCallList(e, program.anrDaten, program.auswertung, listen);
    RegisterTelefonbuch(e, program.telefonbuch, program.databaseDriver);
    RegisterConfiguration(e, pbx, program.intTln);
    RegisterT9(e, pbx, program.telefonbuch);
    RegisterGebDatenbankExport(e, program.gebDaten, program.databaseDriver);
    RegisterArchive(e, program.gebDaten);
}

} // namespace kalvoran
