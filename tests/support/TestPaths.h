#pragma once

#include <string>

namespace kalvoran::test {

// The source tree's root (KALVORAN_SOURCE_ROOT overrides).
std::string SourceRoot();
// tests/data in the source tree (KALVORAN_TEST_DATA overrides).
std::string TestDataDir();
// The build folder that holds the executables (KALVORAN_BIN_DIR overrides).
std::string BinDir();

} // namespace kalvoran::test
