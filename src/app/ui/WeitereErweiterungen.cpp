/*
 * Connects the subsystems with the main window by passing each one the registry and the program
 * data it needs. Data, evaluation, printing, export and archive all receive the same gebDaten, so
 * they work on one set of charges. KalvoranAusfuehren makes this call before it creates the window
 * and before StartNachAnzeige runs the registered steps.
 */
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
void WeitereErweiterungenRegistrieren(Erweiterungen& e, PbxConnection& pbx, Program& program) {
    // Evaluation, printing and call list take this one value, so it is fetched before their
    // registration calls.
    const ProgramLists listen = program.Lists();
    DatenRegistrieren(e, program.gebDaten, program.anrDaten);
    PbxRegistrieren(e, pbx, program.gebDaten, program.anrDaten);
    AuswertungRegistrieren(e, program.gebDaten, program.auswertung, listen);
    ListenRegistrieren(e, program.intTln, program.projekte);
    RegisterPrinting(e, program.gebDaten, program.auswertung, listen);
    RegisterCallList(e, program.anrDaten, program.auswertung, listen);
    TelefonbuchRegistrieren(e, program.telefonbuch, program.databaseDriver);
    KonfigRegistrieren(e, pbx, program.intTln);
    T9Registrieren(e, pbx, program.telefonbuch);
    GebDatenbankExportRegistrieren(e, program.gebDaten, program.databaseDriver);
    RegisterArchive(e, program.gebDaten);
}

} // namespace kalvoran
