#include "support/SimProcess.h"

#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestPaths.h"

namespace kalvoran::test {

SimProcess::SimProcess(const std::vector<std::string>& args) {
    const std::string exe = BinDir() + "/pbxsim";
    int out[2];
    if (::pipe(out) != 0)
        return;
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // A group of its own, so that stopping it reaches whatever it starts;
        // and it dies with the test, even when the test is killed before its
        // destructors run.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid_ < 0) {
        ::close(out[0]);
        return;
    }
    ::setpgid(pid_, pid_);
    out_ = out[0];
    char c = 0;
    pollfd p{out_, POLLIN, 0};
    while (::poll(&p, 1, 5000) > 0 && ::read(out_, &c, 1) == 1 && c != '\n')
        path_ += c;
}

int SimProcess::Stop() {
    int status = -1;
    if (pid_ > 0) {
        ::kill(-pid_, SIGTERM);
        ::waitpid(pid_, &status, 0);
        ::kill(-pid_, SIGKILL);
        pid_ = -1;
    }
    return status;
}

SimProcess::~SimProcess() {
    Stop();
    if (out_ >= 0)
        ::close(out_);
}

} // namespace kalvoran::test
