/*
 * Gives each test a new Program on freshly reset process-wide state and fails a test that leaves a
 * child process running. A registered gtest listener does this around every test: it resets,
 * builds the Program and runs the extra set-up, then afterwards runs the extra clean-up, destroys
 * the Program and looks for children. ProgramOfTheTest hands out the same Program the listener
 * manages.
 */
#include "support/FreshProgramState.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "base/Clock.h"
#include "base/FileDialog.h"
#include "base/FileStamp.h"
#include "base/MessageBox.h"
#include "base/ProgramPath.h"
#include "data/AsciiExport.h"
#include "data/SaveChargesDialog.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"
#include "settings/SettingsFile.h"

namespace kalvoran::test {
namespace {

// Null between tests when the listener is in use.
std::unique_ptr<Program> g_program;

struct Child {
    pid_t pid = 0;
    char state = '?';
    std::string command;
};

// The children of this process, from /proc (their parent pid is ours).
std::vector<Child> Children() {
    std::vector<Child> found;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    const pid_t self = ::getpid();
    while (const dirent* e = ::readdir(proc)) {
        const std::string name = e->d_name;
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat("/proc/" + name + "/stat");
        std::string line;
        // A process can end between the directory read and this open, so an unreadable entry is
        // skipped.
        if (!std::getline(stat, line))
            continue;
        // "pid (comm) state ppid ...": comm may hold blanks and parentheses.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        // For "12 (a) b) S 7" the last parenthesis leaves " S 7", so the state is S and the parent
        // 7.
        std::istringstream rest(line.substr(close + 1));
        Child c;
        pid_t parent = 0;
        rest >> c.state >> parent;
        if (parent != self)
            continue;
        c.pid = static_cast<pid_t>(std::stol(name));
        std::ifstream cmdline("/proc/" + name + "/cmdline");
        // Arguments are separated by zero bytes, so this reads just the program name.
        std::getline(cmdline, c.command, '\0');
        found.push_back(c);
    }
    ::closedir(proc);
    return found;
}

class FreshProgramStateListener final : public ::testing::EmptyTestEventListener {
public:
    FreshProgramStateListener(std::function<void()> more, std::function<void()> after)
        : more_(std::move(more)), after_(std::move(after)) {}

    void OnTestStart(const ::testing::TestInfo&) override {
        // The reset comes first so that the Program is built on default settings; the extra set-up
        // can then rely on both.
        ResetProgramState();
        g_program = std::make_unique<Program>();
        if (more_)
            more_();
    }

    // Called before the result printer's, so the failure is reported with
    // the test that left the process behind.
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (after_)
            after_();
        // Destroyed before the scan, so that just the children outliving the Program count.
        g_program.reset();
        for (const Child& c : Children()) {
            // A zombie has already ended and needs only to be reaped. A running child is killed
            // first, and waitpid then removes it so the next test's scan doesn't find it.
            if (c.state != 'Z') {
                ADD_FAILURE() << "the test left child process " << c.pid << " (" << c.command << ") running";
                ::kill(c.pid, SIGKILL);
            }
            ::waitpid(c.pid, nullptr, 0);
        }
    }

private:
    std::function<void()> more_;
    std::function<void()> after_;
};

} // namespace

void ResetProgramState() {
    Settings() = Grundeinst{};
    // Both updates read the settings, so they must follow the assignment above.
    UpdateDdeMode(Settings());
    UpdateLinkChecksumBase(Settings());
    SetProgramDirectory({});
    ClearIniDirectory();
    SetSystemCurrency({});

    SetProgramProjectNames({});

    // Null takes out whatever a test installed, so no pointer to an object of that test remains.
    SetMessageBoxService(nullptr);
    SetFileDialogService(nullptr);
    SetSaveChargesDialogService(nullptr);
    SetCurrentClock(nullptr);
    SetFileStampSource(nullptr);
}

Program& ProgramOfTheTest() {
    // A test run without the listener (a benchmark, a tool) still gets one.
    if (!g_program)
        g_program = std::make_unique<Program>();
    return *g_program;
}

void InstallFreshProgramState(std::function<void()> more, std::function<void()> after) {
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new FreshProgramStateListener(std::move(more), std::move(after)));
}

} // namespace kalvoran::test
