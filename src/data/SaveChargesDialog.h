#pragma once

#include <string>

#include "data/Datum.h"
#include "data/SaveChargesRange.h"

namespace kalvoran {

// What the extended save dialog of the charge data starts with.
struct SaveChargesRequest {
    void* owner = nullptr;        // the owning widget, or none
    std::string fileName;         // initial name: GebFile, may be empty
    std::string initialDirectory; // WorkPath
    Datum von;                    // shown in the "Von" fields
    Datum bis;                    // shown in the "Bis" fields
};

// What the user chose: the file, "File ersetzen" or "Daten zufügen", "Ascii
// File erzeugen", and the six fields as entered (checked by the caller).
struct SaveChargesChoice {
    std::string pfad;
    SaveMode mode = SaveMode::Replace;
    bool ascii = false;
    PeriodInput fields;
};

// The save dialog with the group "Zeitraum" below the file list. The
// application installs the Qt dialog (data/ui/SaveChargesDlg.h), tests a
// scripted one.
class SaveChargesDialogService {
public:
    virtual ~SaveChargesDialogService() = default;
    // True when the user confirmed; the choice is then in *wahl.
    virtual bool Run(const SaveChargesRequest& anfrage, SaveChargesChoice* wahl) = 0;
};

// Installs the service (nullptr restores the default, which always cancels).
void SetSaveChargesDialogService(SaveChargesDialogService* service);
SaveChargesDialogService& CurrentSaveChargesDialogService();

} // namespace kalvoran
