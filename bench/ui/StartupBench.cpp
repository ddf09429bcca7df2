// Start-up of the program's main window against a bare Qt main window with
// the same menu bar, toolbar and status bar (fonts and the platform dominate
// any window with text, so that is the fair floor). Each sample is a whole
// process, started from here and timed until its window has been shown and
// painted; the counter "ratio" is program / bare, the goal at most 1.2.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/ui/QtText.h"
#include "settings/Grundeinst.h"
#include "shell/HauptMenu.h"
#include "shell/ToolbarKnoepfe.h"
#include "shell/ui/HauptFenster.h"
#include "shell/ui/HauptToolbar.h"
#include "shell/ui/Ressourcen.h"

namespace {

using namespace kalvoran;
using Clock = std::chrono::steady_clock;

void Fill(QMenu* menu, std::span<const MenuPunkt> items) {
    for (const MenuPunkt& p : items) {
        if (p.IstTrenner())
            menu->addSeparator();
        else if (p.IstPopup())
            Fill(menu->addMenu(ToQString(p.text)), p.popup);
        else
            menu->addAction(ToQString(p.text));
    }
}

// The same bars built with nothing but Qt.
void BareWindow(QMainWindow& w) {
    w.setWindowTitle(QStringLiteral("Kalvoran Geb\u00fchrenauswertung"));
    w.resize(960, 600);
    for (const MenuPunkt& p : HauptMenu())
        Fill(w.menuBar()->addMenu(ToQString(p.text)), p.popup);
    w.setCentralWidget(new QWidget(&w));
    auto* bar = new QToolBar(&w);
    RessourcenLaden();
    for (const TbKnopf& k : ToolbarKnoepfe()) {
        if (k.IstTrenner())
            bar->addSeparator();
        else
            bar->addAction(QIcon(QStringLiteral(":/icons/toolbar/%1.png").arg(k.bild)), QString());
    }
    w.addToolBar(bar);
    for (const char* text : {"Bereit", "00:00:00", "18.12.26", "Offline:"})
        w.statusBar()->addPermanentWidget(new QLabel(QString::fromLatin1(text)));
}

int Child(const char* which) {
    int argc = 1;
    char name[] = "kalvoran_ui_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    if (std::strcmp(which, "program") == 0) {
        QApplication::setWindowIcon(ProgrammIcon());
        Settings().TipOfDay = 0; // a dialog of its own, not part of the window
        HauptFenster w;
        w.show();
        QApplication::processEvents();
        w.grab();
    } else {
        QMainWindow w;
        BareWindow(w);
        w.show();
        QApplication::processEvents();
        w.grab();
    }
    std::fflush(nullptr);
    std::_Exit(0); // what follows the start is not measured
}

std::string Self() {
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string();
}

double RunChild(const char* which) {
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string exe = Self();
        ::execl(exe.c_str(), exe.c_str(), "--child", which, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

void BM_MainWindowStartAgainstBareQtWindow(benchmark::State& state) {
    double program = 0, bare = 0;
    RunChild("bare"); // the first start of a process pays for the page cache
    for (auto _ : state) {
        const double p = RunChild("program");
        const double b = RunChild("bare");
        if (p < 0 || b < 0) {
            state.SkipWithError("a start failed");
            return;
        }
        program += p;
        bare += b;
        state.SetIterationTime(p);
    }
    state.counters["bare_ms"] = bare * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = program / bare;
}
BENCHMARK(BM_MainWindowStartAgainstBareQtWindow)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        // Offscreen and away from the user's own settings and toolbar arrangement.
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return Child(argv[2]);
    }
    const std::string home = (std::filesystem::temp_directory_path() / "kalvoran-ui-bench").string();
    std::filesystem::create_directories(home);
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
