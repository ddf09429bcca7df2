// Start-up of the installed program to its first painted main window,
// against a bare Qt main window with the same menu bar, toolbar and status
// bar in a program that links nothing but Qt Widgets (kalvoran_bare_window).
//
// Both are started as processes on the offscreen platform and watched from
// outside: a sample ends when the process's main thread first blocks in the
// event loop's poll, which it reaches only once the shown window has been
// laid out and painted. Peak memory (VmHWM) and the shared libraries mapped
// are read at that moment; then the process is killed. Neither program is
// told it is being measured.
//
// The program is the one `cmake --install` puts into a prefix, with settings
// of its own (no tip of the day, no introduction, the own codes set) so that
// no dialog of the first start stands in front of the window.
// Counters: "ratio" program / bare (time), "peak_ratio" (memory), the bare
// window's figures as the anchor (bare_ms, bare_peak_mib), and the mapped
// libraries of each.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../BenchSupport.h"
#include "base/StringTable.h"
#include "base/Win1252.h"
#include "base/ui/QtText.h"
#include "settings/Grundeinst.h"
#include "shell/MainMenu.h"
#include "shell/ToolbarButtons.h"

namespace {

using kalvoran::bench::ProgramDir;
using namespace kalvoran;
using Clock = std::chrono::steady_clock;

struct Sample {
    double seconds = -1;
    double peakMegabytes = 0;
    std::size_t libraries = 0;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The main thread sleeps in poll() or ppoll() with a timeout other than 0:
// the event loop has nothing left to do.
bool IdleInEventLoop(pid_t pid) {
    const std::string task = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid);
    const std::string stat = ReadAll(task + "/stat");
    const std::size_t paren = stat.rfind(')');
    if (paren == std::string::npos || paren + 2 >= stat.size() || stat[paren + 2] != 'S')
        return false;
    std::istringstream sys(ReadAll(task + "/syscall"));
    long nr = -1;
    std::string fds, nfds, timeout;
    sys >> nr >> fds >> nfds >> timeout;
    if (nr == 7) // poll(fds, nfds, timeout ms)
        return timeout != "0x0";
    if (nr == 271) // ppoll(fds, nfds, timespec*, ...): a null or a non-zero time
        return true;
    return false;
}

Sample Measure(pid_t pid) {
    Sample s;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::istringstream status(ReadAll(proc + "/status"));
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            s.peakMegabytes = std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    std::set<std::string> libs;
    std::istringstream maps(ReadAll(proc + "/maps"));
    for (std::string line; std::getline(maps, line);) {
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            libs.insert(line.substr(slash));
    }
    s.libraries = libs.size();
    return s;
}

Sample Run(const std::vector<std::string>& argv) {
    const auto start = Clock::now();
    const pid_t pid = bench::StartProgram(argv);
    Sample s;
    const auto limit = start + std::chrono::seconds(20);
    while (Clock::now() < limit) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return s; // ended before it was idle: a failed start
        if (IdleInEventLoop(pid)) {
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            s = Measure(pid);
            s.seconds = seconds;
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return s;
}

void WriteBars(std::ostream& out, std::span<const MenuPunkt> items, int depth) {
    for (const MenuPunkt& p : items) {
        if (p.IstTrenner())
            out << "S " << depth << "\n";
        else if (p.IstPopup()) {
            out << "P " << depth << " " << Cp1252ToUtf8(p.text) << "\n";
            WriteBars(out, p.popup, depth + 1);
        } else
            out << "M " << depth << " " << Cp1252ToUtf8(p.text) << "\n";
    }
}

struct Setup {
    Setup() {
        dir = (std::filesystem::temp_directory_path() / ("kalvoran-startup-" + std::to_string(::getpid())))
                  .string();
        std::filesystem::create_directories(dir + "/config/kalvoran");
        // The runtime folder (where the single-instance socket is made) is
        // in memory on a desktop (/run/user/UID): on a disk's file system
        // making the socket costs far more than it does for a user.
        struct statfs fs {};
        runtime = ::statfs("/dev/shm", &fs) == 0 && fs.f_type == TMPFS_MAGIC
                      ? "/dev/shm/kalvoran-startup-" + std::to_string(::getpid())
                      : dir + "/runtime";
        std::filesystem::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        const std::string build = ProgramDir();
        const std::string install =
            "cmake --install '" + build + "' --prefix '" + dir + "/prefix' >/dev/null 2>&1";
        installed = std::system(install.c_str()) == 0;
        program = dir + "/prefix/bin/kalvoran";
        bare = build + "/kalvoran_bare_window";
        std::ofstream(dir + "/config/kalvoran/Kalvoran.ini")
            << "[Init]\r\nInit=1\r\nTipOfDay=0\r\nEigeneOkz=89\r\nEigeneLkz=49\r\n"
            << "[Toolbar]\r\nTbFlags=" << kTbFlagsStandard << "\r\nText=1\r\nShowBar=1\r\n";
        std::ofstream bars(dir + "/bars.txt");
        bars << "W Kalvoran Geb\xC3\xBChrenauswertung\n";
        WriteBars(bars, MainMenu(), 0);
        // The toolbar as the program shows it with its standard settings
        // (written into its ini above): labels under the icons, and raised
        // buttons unless the flat bit is set.
        bars << "Y " << ((kTbFlagsStandard & kTbFlat) != 0 ? "flat" : "raised") << " text\n";
        const std::vector<std::string> labels = ToolbarLabels(LoadStr(40040, 1023));
        for (const TbKnopf& k : ToolbarButtons()) {
            if (k.IstTrenner()) {
                bars << "T\n";
                continue;
            }
            const std::string label = k.label >= 0 && static_cast<std::size_t>(k.label) < labels.size()
                                          ? labels[static_cast<std::size_t>(k.label)]
                                          : std::string();
            bars << "T " << KALVORAN_SOURCE_DIR << "/resources/icons/toolbar/" << k.image << ".png\t"
                 << Cp1252ToUtf8(label) << "\n";
        }
        for (const char* text : {"Bereit", "00:00:00", "18.12.26", "Offline:"})
            bars << "L " << text << "\n";
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::remove_all(runtime, ec);
    }
    std::string dir, runtime, program, bare;
    bool installed = false;
};

void BM_InstalledProgramToFirstPaintAgainstBareQtWindow(benchmark::State& state) {
    Setup setup;
    if (!setup.installed) {
        state.SkipWithError("cmake --install failed");
        return;
    }
    const std::vector<std::string> program{setup.program};
    const std::vector<std::string> bare{setup.bare, setup.dir + "/bars.txt"};
    Run(bare); // the first start of a process pays for the page cache
    Run(program);
    std::vector<double> times, peaks, bareTimes, barePeaks;
    Sample lastP, lastB;
    for (auto _ : state) {
        lastP = Run(program);
        lastB = Run(bare);
        if (lastP.seconds < 0 || lastB.seconds < 0) {
            state.SkipWithError("a start did not reach its event loop");
            return;
        }
        times.push_back(lastP.seconds / lastB.seconds);
        peaks.push_back(lastP.peakMegabytes / lastB.peakMegabytes);
        bareTimes.push_back(lastB.seconds);
        barePeaks.push_back(lastB.peakMegabytes);
        state.SetIterationTime(lastP.seconds);
    }
    // Medians of the pairs: the machine is shared, and one slow start of
    // either would otherwise move the ratio.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.SetLabel(std::string("anchor: kalvoran_bare_window (Qt Widgets only, same bars); medians of pairs; "
                               "runtime folder ") +
                   (setup.runtime.starts_with("/dev/shm/") ? "in memory" : "on disk"));
    state.counters["bare_ms"] = median(bareTimes) * 1000;
    state.counters["ratio"] = median(times);
    state.counters["bare_peak_mib"] = median(barePeaks);
    state.counters["peak_ratio"] = median(peaks);
    state.counters["libs"] = static_cast<double>(lastP.libraries);
    state.counters["bare_libs"] = static_cast<double>(lastB.libraries);
}
BENCHMARK(BM_InstalledProgramToFirstPaintAgainstBareQtWindow)
    ->Iterations(21)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
