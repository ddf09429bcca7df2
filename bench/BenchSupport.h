#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace kalvoran::bench {

// A fresh folder under the system's temp folder, removed with what the
// benchmark left in it.
struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kalvoran-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path;
};

inline double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The folder of the benchmark program, where the build puts the programs it
// starts.
inline std::string ProgramDir() {
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string path = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string("./x");
    return path.substr(0, path.rfind('/'));
}

// Starts argv (argv[0] searched on PATH when it has no '/') with stdout to
// `out` and stderr to /dev/null; the child's pid.
inline pid_t StartProgram(const std::vector<std::string>& argv, const std::string& out = "/dev/null") {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(::open("/dev/null", O_WRONLY), 2);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    return pid;
}

// Runs argv with stdout to `out` to its end; the wall time, or -1 when it
// failed.
inline double TimedRun(const std::vector<std::string>& argv, const std::string& out = "/dev/null") {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = StartProgram(argv, out);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double s = Seconds(std::chrono::steady_clock::now() - start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

// 5000 area codes of 3 to 6 digits, sorted as the published directory is.
// The generator goes on from where the codes leave it, so a benchmark that
// draws its numbers from it next sees the same numbers every run.
inline std::vector<std::string> AreaCodes(std::mt19937& rng) {
    std::set<std::string> codes;
    while (codes.size() < 5000) {
        std::string c = "0" + std::to_string(1 + rng() % 9);
        for (unsigned n = 1 + rng() % 4; n > 0; --n)
            c += static_cast<char>('0' + rng() % 10);
        codes.insert(c);
    }
    return {codes.begin(), codes.end()};
}

} // namespace kalvoran::bench
