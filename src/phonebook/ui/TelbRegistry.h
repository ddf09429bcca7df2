#pragma once

namespace kalvoran {

struct Registry;
struct DbTreiber;
class PhoneBookSlot;

// What the phone book adds to the main window: the phone book itself at
// start-up and shutdown, the notebook view "TelbDlg" (the menu's command
// opens it on its first tab) and "TelbDlgAufnehmen" (after NummerAufnehmen,
// on the number's entry; 1 when the user changed the phone book), and the Qt
// save dialog of the phone book. The driver probe fills `databaseDriver`,
// which the database commands then use.
void RegisterTelefonbuch(Registry& e, PhoneBookSlot& telefonbuch, DbTreiber& databaseDriver);

} // namespace kalvoran
