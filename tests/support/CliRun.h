#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/ProgramPath.h"
#include "cli/Cli.h"
#include "settings/Grundeinst.h"

// Header only: the command line tool's library is linked into the test
// binaries that run it, not into every binary that links the test support.
namespace kalvoran::test {

struct CliRun {
    int rc;
    std::string out;
    std::string err;
};

// Runs kalvoran-cli in this process with args (without the program name) and
// captures what it prints. A run loads settings, the participant list and the
// place cache into process-wide state; they are put back afterwards so that
// one test's files never leak into the next.
inline CliRun RunCli(std::vector<std::string> args) {
    args.insert(args.begin(), "kalvoran-cli");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const std::string savedDir = ProgramDirectory();
    const Grundeinst savedSettings = Settings();
    const int rc = cli::Main(static_cast<int>(argv.size()), argv.data());
    Settings() = savedSettings;
    SetProgramDirectory(savedDir);
    CliRun run{rc, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    return run;
}

} // namespace kalvoran::test
