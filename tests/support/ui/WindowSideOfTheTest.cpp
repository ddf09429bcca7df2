#include "support/ui/WindowSideOfTheTest.h"

#include <memory>

#include "shell/ui/Erweiterungen.h"

namespace kalvoran::test {
namespace {

std::unique_ptr<Erweiterungen> g_registry;

} // namespace

Erweiterungen& RegistryOfTheTest() {
    if (!g_registry)
        g_registry = std::make_unique<Erweiterungen>();
    return *g_registry;
}

void BeginWindowSide() {
    g_registry = std::make_unique<Erweiterungen>();
}

void EndWindowSide() {
    g_registry.reset();
}

} // namespace kalvoran::test
