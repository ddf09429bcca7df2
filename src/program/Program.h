#pragma once

#include "data/AnrDaten.h"
#include "data/GebDaten.h"
#include "evaluation/Auswertung.h"
#include "phonebook/TelbDatenbank.h"

namespace kalvoran {

// What the program holds while it runs: the settings, the data containers,
// the lists, the phone book and the state of the link. The window's start-up
// builds one and each command of the command line builds its own; both hand
// its parts to what needs them. No layer below reaches it: a part is passed
// in, never looked up, so that a test builds a fresh one and nothing else.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The charge and the call container with their save marks, and the view
    // state the evaluation window, the call list and the printouts share.
    GebDaten gebDaten;
    AnrDaten anrDaten;
    Auswertung auswertung;
    // The database driver the probe at start-up found, for the database
    // commands of the phone book and the evaluation.
    DbTreiber databaseDriver;
};

} // namespace kalvoran
