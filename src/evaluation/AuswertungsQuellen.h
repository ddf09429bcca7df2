#pragma once

#include "evaluation/Auswertung.h"

namespace kalvoran {

// The look-ups wired to the program's own lists (participants, projects,
// phone book, area codes) as they are loaded at the time of the call.
AuswertungsQuellen ProgrammQuellen(const Grundeinst& g);

} // namespace kalvoran
