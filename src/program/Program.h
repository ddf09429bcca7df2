#pragma once

#include "data/AnrDaten.h"
#include "data/GebDaten.h"
#include "evaluation/Auswertung.h"
#include "evaluation/AuswertungSources.h"
#include "lists/Avon.h"
#include "lists/IntTln.h"
#include "lists/Projekte.h"
#include "phonebook/TelbDatenbank.h"
#include "phonebook/Telefonbuch.h"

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
    // The lists and the phone book. A fresh program holds the empty
    // participant list, the default project alone and no phone book yet;
    // start-up reads them from the files the settings name.
    IntTlnListe intTln;
    Projektliste projekte;
    PhoneBookSlot telefonbuch;
    // The area-code directory as the look-ups last read it.
    AreaCodeCache ortCache;
    // The lists as the look-ups of the evaluation, the printing and the call
    // list take them.
    ProgramLists Lists() { return {intTln, projekte, telefonbuch, ortCache}; }
};

} // namespace kalvoran
