// A download of 1000 charge records from one exchange through the program's
// serial link and connection engine against pbxsim over a pseudo-terminal.
// Paced at 9600 baud in both directions (pbxsim paces its bytes, the line
// between paces the program's), strictly and without credit for idle time,
// the counter "ratio" is the elapsed time over the pure wire time of every
// byte both sides sent (10 bits a byte): 1.0 is a program that never makes
// the line wait. Unpaced, "records_per_s" is the throughput of the
// program's side.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"
#include "data/GebDaten.h"
#include "pbx/ops/ChargeDownload.h"
#include "pbx/ops/LinkDisplay.h"
#include "pbx/ops/OpTexts.h"
#include "pbx/ops/OperationDialog.h"
#include "pbxsim/PacedOutput.h"
#include "platform/ExchangeConnection.h"
#include "platform/PollLoop.h"
#include "settings/Grundeinst.h"

namespace {

using kalvoran::bench::ProgramDir;
using namespace kalvoran;
using Clock = std::chrono::steady_clock;

// pbxsim with a scenario of 1000 charge records on exchange A.
class Simulator {
public:
    // Writes the scenario, starts pbxsim with its stdout on a pipe and takes the first line it
    // prints as the device path. If the start fails, or no byte arrives for five seconds, the path
    // stays empty or incomplete.
    explicit Simulator(int baud) {
        scenario_ =
            (std::filesystem::temp_directory_path() / ("kalvoran-bench-" + std::to_string(::getpid())))
                .string();
        // The temporary stream is closed at the end of this statement, so the scenario is complete
        // on disk before the child can open it.
        std::ofstream(scenario_) << "seed 42\n[A]\nstatistics yes\ngenerate charges 1000\n";
        const std::string exe = ProgramDir() + "/pbxsim";
        // Path and baud text are built before the fork, which leaves the child nothing to do but
        // redirect its output and call exec.
        const std::string baudText = std::to_string(baud);
        int out[2];
        if (::pipe(out) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            // A rate of 0 leaves the option out altogether, which is how the unpaced benchmark
            // starts the simulator.
            if (baud > 0)
                ::execl(exe.c_str(), exe.c_str(), "--scenario", scenario_.c_str(), "--baud", baudText.c_str(),
                        static_cast<char*>(nullptr));
            else
                ::execl(exe.c_str(), exe.c_str(), "--scenario", scenario_.c_str(),
                        static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        char c = 0;
        // The parent has closed its write end by now, so a child that dies ends the loop through
        // end of file. Reading single bytes takes nothing beyond the newline, which is not added
        // to the path. The five seconds apply to each byte.
        pollfd p{out[0], POLLIN, 0};
        while (::poll(&p, 1, 5000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
            path_ += c;
        // The read end stays open for the simulator's lifetime, since further output into a pipe
        // without a reader would raise SIGPIPE there.
        out_ = out[0];
    }
    ~Simulator() {
        // The guard matters because pid_ is -1 when no child was started, and kill with -1 signals
        // every process the user may signal. Waiting afterwards reaps the child before its
        // scenario file is removed.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (out_ >= 0)
            ::close(out_);
        std::filesystem::remove(scenario_);
    }
    const std::string& Path() const { return path_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string path_, scenario_;
};

// Passes the bytes between the program and the simulator and counts them;
// with a baud rate it carries the program's bytes no faster than a line of
// that rate (pbxsim paces its own).
class CountingLine {
public:
    // Puts a second pseudo-terminal in front of the simulator's: the program opens the slave named
    // by Path(), while a thread moves bytes between its master and the simulator.
    explicit CountingLine(const std::string& simPath, int baud = 0) : toSim_(baud) {
        sim_ = ::open(simPath.c_str(), O_RDWR | O_NOCTTY);
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(master_);
        ::unlockpt(master_);
        path_ = ::ptsname(master_);
        // Holding the slave open keeps the master usable before the program opens it and after it
        // closes it. On Linux, a master whose last slave is closed reports a hang-up.
        keep_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
        // Raw mode stops echo and newline translation, which would change the protocol bytes and
        // falsify the count.
        for (int fd : {sim_, keep_}) {
            termios t{};
            if (::tcgetattr(fd, &t) == 0) {
                ::cfmakeraw(&t);
                ::tcsetattr(fd, TCSANOW, &t);
            }
        }
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd fds[2] = {{master_, POLLIN, 0}, {sim_, POLLIN, 0}};
                const std::int64_t due = toSim_.MicrosToNext();
                // Waits until the next byte is due, but 20 ms at most, so that stop_ is noticed on
                // an idle line. A due time of 1041 µs is used as it is; -1 or 50000 becomes 20000.
                // ppoll is used because a byte at 9600 baud takes about 1.04 ms, too short for the
                // whole milliseconds of poll.
                const std::int64_t us = due >= 0 && due < 20000 ? due : 20000;
                const timespec wait{0, static_cast<long>(us * 1000)};
                if (::ppoll(fds, 2, &wait, nullptr) > 0) {
                    if (fds[0].revents & POLLIN)
                        bytes_ += Take(master_, toSim_);
                    if (fds[1].revents & POLLIN)
                        bytes_ += Copy(sim_, master_);
                }
                // Done after a timeout as well, because queued bytes become due through time
                // passing and not through new input.
                const std::vector<std::uint8_t> out = toSim_.TakeDue();
                if (!out.empty() && ::write(sim_, out.data(), out.size()) < 0)
                    continue;
            }
        });
    }
    ~CountingLine() {
        // The thread must have ended before the descriptors it uses are closed.
        stop_ = true;
        thread_.join();
        for (int fd : {sim_, master_, keep_})
            ::close(fd);
    }
    const std::string& Path() const { return path_; }
    long Bytes() const { return bytes_; }

private:
    // Queues the program's bytes for paced sending. They are counted here, when taken from the
    // program, and not when they reach the simulator.
    static long Take(int from, pbxsim::PacedOutput& out) {
        std::uint8_t b[512];
        const ssize_t n = ::read(from, b, sizeof b);
        if (n <= 0)
            return 0;
        out.Put(std::vector<std::uint8_t>(b, b + n), false);
        return n;
    }
    // Forwards the simulator's bytes at once, since the simulator does its own pacing. A block
    // counts only if it was written whole.
    static long Copy(int from, int to) {
        std::uint8_t b[512];
        const ssize_t n = ::read(from, b, sizeof b);
        if (n > 0 && ::write(to, b, static_cast<std::size_t>(n)) != n)
            return 0;
        return n > 0 ? n : 0;
    }
    int sim_ = -1, master_ = -1, keep_ = -1;
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<long> bytes_{0};
    pbxsim::PacedOutput toSim_;
    std::thread thread_;
};

class NoDisplay final : public LinkDisplay {
public:
    void ShowOnline(const std::string&, bool) override {}
    void ShowOffline(bool) override {}
};

// Keeps just the two things Download waits for, the button's caption and the end of the dialog,
// and drops all other output.
class QuietView final : public OpDialogView {
public:
    std::string button;
    bool ended = false;
    void SetLineText(int, const std::string&) override {}
    void SetButtonText(const std::string& text) override { button = text; }
    void SetProgressRange(int, int) override {}
    void SetProgressStep(int) override {}
    void StepProgress() override {}
    void SetProgressPos(int) override {}
    void EndDialog(int) override { ended = true; }
};

// One download; returns the seconds it took and the records read.
std::pair<double, int> Download(const std::string& device, bool doubleRead = false) {
    Grundeinst settings;
    settings.AnlSwVersion = '3';
    settings.DoppeltLesen = doubleRead ? 1 : 0;
    UpdateLinkChecksumBase(settings);
    UpdateDdeMode(settings);
    platform::PollLoop loop;
    NoDisplay display;
    platform::ExchangeConnection connection(loop, settings, display,
                                            [device](const std::string&) { return device; });
    GebDaten daten;
    ChargeDownload download(connection.Engine(), daten);
    QuietView view;
    OperationDialog* dialog = nullptr;
    auto timers = loop.CreateTimers([&dialog](int id) {
        if (dialog)
            dialog->OnTimer(id);
    });
    OperationDialog procedure(connection.Engine(), download, view, *timers);
    dialog = &procedure;
    const auto start = Clock::now();
    connection.Engine().OperationStartFlag = 1;
    procedure.OnActivate();
    loop.RunUntil([&] { return view.ended || view.button == optext::kFinish; }, 600000);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!view.ended)
        procedure.OnButton();
    dialog = nullptr;
    return {seconds, daten.Anzahl};
}

// One paced download of 1000 records; "ratio" is over its own wire time.
void Download1000At9600Baud(benchmark::State& state, bool doubleRead) {
    for (auto _ : state) {
        Simulator sim(9600);
        CountingLine line(sim.Path(), 9600);
        const auto [seconds, records] = Download(line.Path(), doubleRead);
        const double wire = static_cast<double>(line.Bytes()) * 10.0 / 9600.0;
        state.SetIterationTime(seconds);
        state.counters["records"] = records;
        state.counters["bytes"] = static_cast<double>(line.Bytes());
        state.counters["wire_s"] = wire;
        state.SetLabel("anchor: the wire time of every byte both sides sent (10 bits a byte)");
        state.counters["ratio"] = wire > 0 ? seconds / wire : 0;
        if (records != 1000)
            state.SkipWithError("not all records were read");
    }
}

void BM_Download1000At9600Baud(benchmark::State& state) {
    Download1000At9600Baud(state, false);
}
BENCHMARK(BM_Download1000At9600Baud)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The same download with every packet read twice, as `collect` reads by
// default: its time over BM_Download1000At9600Baud's is the cost of the
// double reading.
void BM_Download1000At9600BaudDoubleRead(benchmark::State& state) {
    Download1000At9600Baud(state, true);
}
BENCHMARK(BM_Download1000At9600BaudDoubleRead)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_Download1000Unpaced(benchmark::State& state) {
    for (auto _ : state) {
        Simulator sim(0);
        // The program opens the simulator's terminal directly, so no relay thread adds to the
        // time.
        const auto [seconds, records] = Download(sim.Path());
        state.SetIterationTime(seconds);
        // Each iteration overwrites the counter, so the value reported comes from the last of the
        // three downloads, while the benchmark's time covers them all.
        state.counters["records_per_s"] = seconds > 0 ? records / seconds : 0;
        if (records != 1000)
            state.SkipWithError("not all records were read");
    }
}
BENCHMARK(BM_Download1000Unpaced)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
