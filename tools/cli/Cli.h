#pragma once

namespace kalvoran::cli {

// Runs kalvoran-cli with the given arguments; returns the exit status
// (0 success, 1 failure, 2 usage error).
int Main(int argc, char** argv);

} // namespace kalvoran::cli
