#pragma once

#include <string>

#include "base/FileDialog.h"

namespace kalvoran {

class PhoneBookSlot;

// What the phone book's save dialog returns: the path and its two check
// boxes "Telefonbuch erzeugen" (checked when the dialog opens) and "Ascii
// File erzeugen" (unchecked).
struct TelbSichernChoice {
    std::string pfad;
    bool telefonbuch = true;
    bool ascii = false;
};

// The save dialog with the two check boxes below the standard controls. The
// application installs the Qt dialog (phonebook/ui/TelbSichernDlg.h); the
// default runs the plain file dialog service and keeps the boxes at their
// opening states.
class TelbSichernDialogService {
public:
    virtual ~TelbSichernDialogService() = default;
    // True when the user confirmed; the choice is then in *wahl.
    virtual bool Run(const FileDialogRequest& anfrage, TelbSichernChoice* wahl) = 0;
};

// "Telefonbuch sichern/sichern als...": asks for the path (pre-set to
// Telbook, which takes the choice) and, for an existing file, whether to
// replace it ("Nein" asks for the path again). Writes the .TLB file and/or the
// ASCII export as the boxes say. Cancelling restores Telbook and writes
// nothing. owner is the owning widget or none. Asks with the slot's save
// dialog.
void Sichern(void* owner, PhoneBookSlot& telefonbuch);

// "Öffnen und bearbeiten eines Telefonbuches": asks for a file (it need not
// exist), makes it Telbook and replaces the program's phone book by one read
// from it. True when a file was chosen.
bool Oeffnen(void* owner, PhoneBookSlot& telefonbuch);

} // namespace kalvoran
