#pragma once

namespace kalvoran {

struct Erweiterungen;
class PhoneBookSlot;

// What the phone book adds to the main window: the phone book itself at
// start-up and shutdown, the notebook view "TelbDlg" (the menu's command
// opens it on its first tab) and "TelbDlgAufnehmen" (after NummerAufnehmen,
// on the number's entry; 1 when the user changed the phone book), and the Qt
// save dialog of the phone book.
void TelefonbuchRegistrieren(Erweiterungen& e, PhoneBookSlot& telefonbuch);

} // namespace kalvoran
