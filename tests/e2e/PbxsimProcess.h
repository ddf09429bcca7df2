#pragma once

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/ShellOutput.h"
#include "support/SimProcess.h"
#include "support/TestPaths.h"

namespace kalvoran::e2e {

inline std::string ProgramDir() {
    return test::BinDir();
}

// pbxsim as a child process; its first output line is its pty.
using PbxsimProcess = test::SimProcess;

// Runs a program of the build with arguments; returns its exit status and
// what it printed on stdout.
// boundSeconds > 0: the program is killed after that long (a hang then fails
// the test instead of blocking it).
inline int RunProgram(const std::string& name, const std::vector<std::string>& args, std::string* output,
                      int boundSeconds = 0, bool withErrors = false) {
    std::string command = ProgramDir() + "/" + name;
    if (boundSeconds > 0)
        command = "timeout " + std::to_string(boundSeconds) + " " + command;
    for (const auto& a : args)
        command += " '" + a + "'";
    command += withErrors ? " 2>&1" : " 2>/dev/null";
    const test::ShellResult r = test::RunShell(command);
    output->append(r.output);
    return r.ExitCode();
}

} // namespace kalvoran::e2e
