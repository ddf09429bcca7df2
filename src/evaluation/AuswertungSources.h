#pragma once

#include "evaluation/Auswertung.h"

namespace kalvoran {

class AreaCodeCache;
class IntTlnListe;
class PhoneBookSlot;
class Projektliste;

// The program's lists (and its kept area-code directory) that the look-ups
// read: they must outlive them.
struct ProgramLists {
    IntTlnListe& intTln;
    Projektliste& projekte;
    PhoneBookSlot& telefonbuch;
    AreaCodeCache& ortCache;
};

// The look-ups wired to the program's own lists (participants, projects,
// phone book, area codes) as they are loaded at the time of the call.
AuswertungSources ProgramSources(const Grundeinst& g, const ProgramLists& listen);

// The phone book's part of them.
void SetTelefonbuchSources(AuswertungSources& q, PhoneBookSlot& telefonbuch);

// Loads the participants, the projects and (optionally) the phone book from
// the files Settings() names, as start-up does (the command line).
void ProgrammListenLaden(const ProgramLists& listen, bool telefonbuch);
void TelefonbuchLaden(PhoneBookSlot& telefonbuch);

} // namespace kalvoran
