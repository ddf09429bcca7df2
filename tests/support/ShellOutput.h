#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace kalvoran::test {

struct ShellResult {
    bool started = false;
    int status = -1; // as pclose gives it
    std::string output;

    bool Succeeded() const { return started && status == 0; }
    // The exit status, -1 when the shell did not start or was killed.
    int ExitCode() const { return started && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

// Runs a shell command and collects its stdout to the end.
inline ShellResult RunShell(const std::string& command) {
    ShellResult r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return r;
    r.started = true;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        r.output.append(buffer, n);
    r.status = ::pclose(pipe);
    return r;
}

} // namespace kalvoran::test
