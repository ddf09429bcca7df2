/*
 * Runs the dialog, window or operation registered under a name or command number; a missing or
 * empty entry is skipped, giving 0 or false where there is a result.
 */
#include "shell/ui/Erweiterungen.h"

namespace kalvoran {

int Erweiterungen::DialogAusfuehren(RegistryDialog name, QWidget* owner) const {
    const auto it = dialoge.find(name);
    return it != dialoge.end() && it->second ? it->second(owner) : 0;
}

void Erweiterungen::FensterOeffnen(RegistryWindow name, QWidget* owner) const {
    const auto it = fenster.find(name);
    if (it != fenster.end() && it->second)
        it->second(owner);
}

bool Erweiterungen::OperationAusfuehren(int befehl, QWidget* owner) const {
    const auto it = operationen.find(befehl);
    if (it == operationen.end() || !it->second)
        return false;
    // True means that a handler was called, not that it succeeded.
    it->second(owner);
    return true;
}

} // namespace kalvoran
