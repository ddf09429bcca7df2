#pragma once

#include "evaluation/Auswertung.h"

namespace kalvoran {

// The look-ups wired to the program's own lists (participants, projects,
// phone book, area codes) as they are loaded at the time of the call.
AuswertungsQuellen ProgrammQuellen(const Grundeinst& g);

// The phone book's part of them.
void TelefonbuchQuellenSetzen(AuswertungsQuellen& q);

// Loads the participants, the projects and (optionally) the phone book from
// the files Settings() names, as start-up does (the command line).
void ProgrammListenLaden(bool telefonbuch);
void TelefonbuchLaden();

} // namespace kalvoran
