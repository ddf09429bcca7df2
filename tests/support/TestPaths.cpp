/*
 * Resolves the directories the tests use: an environment variable wins, otherwise a path compiled
 * in through a macro, or one derived from it, applies.
 */
#include "support/TestPaths.h"

#include <cstdlib>

namespace kalvoran::test {

namespace {
std::string FromEnv(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}
} // namespace

std::string SourceRoot() {
    return FromEnv("KALVORAN_SOURCE_ROOT", KALVORAN_SOURCE_ROOT);
}

std::string TestDataDir() {
    return FromEnv("KALVORAN_TEST_DATA", SourceRoot() + "/tests/data");
}

std::string BinDir() {
    return FromEnv("KALVORAN_BIN_DIR", KALVORAN_BINARY_ROOT);
}

} // namespace kalvoran::test
