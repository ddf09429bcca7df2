/*
 * Holds the registry and the connection in two globals that the accessors fill on demand.
 * BeginWindowSide replaces both and EndWindowSide drops them, so a reference taken before either
 * call must not be used after it.
 */
#include "support/ui/WindowSideOfTheTest.h"

#include <memory>

#include "pbx/ops/ui/PbxRegistry.h"
#include "shell/ui/Registry.h"

namespace kalvoran::test {
namespace {

std::unique_ptr<PbxConnection> g_connection;
std::unique_ptr<Registry> g_registry;

} // namespace

Registry& RegistryOfTheTest() {
    if (!g_registry)
        g_registry = std::make_unique<Registry>();
    return *g_registry;
}

PbxConnection& ConnectionOfTheTest() {
    if (!g_connection)
        g_connection = std::make_unique<PbxConnection>();
    return *g_connection;
}

void BeginWindowSide() {
    // Drops the old pair registry first; the assignments below alone would destroy the old
    // connection while the old registry still lives.
    EndWindowSide();
    g_connection = std::make_unique<PbxConnection>();
    g_registry = std::make_unique<Registry>();
}

// The registry's steps may reach the connection: the registry goes first.
void EndWindowSide() {
    g_registry.reset();
    g_connection.reset();
}

} // namespace kalvoran::test
