#pragma once

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kalvoran::e2e {

// The directory of the built programs: KALVORAN_BIN_DIR, else the test's own.
inline std::string ProgramDir() {
    if (const char* dir = std::getenv("KALVORAN_BIN_DIR"); dir && *dir)
        return dir;
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string path = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string("./x");
    return path.substr(0, path.rfind('/'));
}

// pbxsim as a child process; its first output line is its pty.
class PbxsimProcess {
public:
    explicit PbxsimProcess(const std::vector<std::string>& args) {
        const std::string exe = ProgramDir() + "/pbxsim";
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
            argv.push_back(nullptr);
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        char c = 0;
        pollfd p{out[0], POLLIN, 0};
        while (::poll(&p, 1, 5000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
            path_ += c;
        out_ = out[0];
    }
    ~PbxsimProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (out_ >= 0)
            ::close(out_);
    }
    PbxsimProcess(const PbxsimProcess&) = delete;
    PbxsimProcess& operator=(const PbxsimProcess&) = delete;
    const std::string& Path() const { return path_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string path_;
};

// Runs a program of the build with arguments; returns its exit status and
// what it printed on stdout.
// boundSeconds > 0: the program is killed after that long (a hang then fails
// the test instead of blocking it).
inline int RunProgram(const std::string& name, const std::vector<std::string>& args, std::string* output,
                      int boundSeconds = 0) {
    std::string command = ProgramDir() + "/" + name;
    if (boundSeconds > 0)
        command = "timeout " + std::to_string(boundSeconds) + " " + command;
    for (const auto& a : args)
        command += " '" + a + "'";
    command += " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output->append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace kalvoran::e2e
