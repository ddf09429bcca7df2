/*
 * Starts pbxsim with its standard output on a pipe, reads the first line as the path, and ends the
 * child on Stop or destruction.
 */
#include "support/SimProcess.h"

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TestPaths.h"

namespace kalvoran::test {

SimProcess::SimProcess(const std::vector<std::string>& args) {
    const std::string exe = BinDir() + "/pbxsim";
    int out[2];
    if (::pipe(out) != 0)
        return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv needs a null pointer at the end.
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
    char c = 0;
    pollfd p{out_, POLLIN, 0};
    // The five seconds apply to each character, not to the whole line.
    while (::poll(&p, 1, 5000) > 0 && ::read(out_, &c, 1) == 1 && c != '\n')
        path_ += c;
}

int SimProcess::Stop() {
    int status = -1;
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, &status, 0);
        // Keeps a second Stop, such as the destructor's, from signalling a reaped process; it then
        // returns -1.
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
