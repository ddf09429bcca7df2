/*
 * Looks up registered handlers by key and calls them with the owner widget, treating missing ones
 * as nothing to do.
 */
#include "shell/ui/Registry.h"

namespace kalvoran {

int Registry::RunDialog(RegistryDialog name, QWidget* owner) const {
    const auto it = dialogs.find(name);
    // An entry may hold an empty std::function, and calling one throws std::bad_function_call,
    // hence the second test.
    return it != dialogs.end() && it->second ? it->second(owner) : 0;
}

void Registry::OpenWindow(RegistryWindow name, QWidget* owner) const {
    const auto it = window.find(name);
    if (it != window.end() && it->second)
        it->second(owner);
}

bool Registry::RunOperation(int command, QWidget* owner) const {
    const auto it = operations.find(command);
    if (it == operations.end() || !it->second)
        return false;
    it->second(owner);
    return true;
}

} // namespace kalvoran
