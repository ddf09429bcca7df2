#include "data/SaveChargesDialog.h"

namespace kalvoran {

namespace {
class Abbrechen final : public SaveChargesDialogService {
public:
    bool Run(const SaveChargesRequest&, SaveChargesChoice*) override { return false; }
};

// Like the message boxes and the file dialog it extends: how this process
// asks its user for a file, installed once by the program's start-up, by
// tests through their fixture.
Abbrechen g_abbrechen;
SaveChargesDialogService* g_service = &g_abbrechen;
} // namespace

void SetSaveChargesDialogService(SaveChargesDialogService* service) {
    g_service = service ? service : &g_abbrechen;
}

SaveChargesDialogService& CurrentSaveChargesDialogService() {
    return *g_service;
}

} // namespace kalvoran
