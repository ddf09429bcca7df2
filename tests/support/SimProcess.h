#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace kalvoran::test {

// The built pbxsim as a child process. Its first output line (the pty or the
// socket it serves) is read at start; SIGTERM to its process group stops it
// at the end, and it is killed with the test process should that die first.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string>& args);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // The first output line, or empty when pbxsim did not start.
    const std::string& Path() const { return path_; }
    // Stops it now (SIGTERM) and waits; its exit status.
    int Stop();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string path_;
};

} // namespace kalvoran::test
