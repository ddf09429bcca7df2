// kalvoran-cli chart: the bar or pie chart of an evaluation as a PNG file.
// The geometry is the core's; the painting is handed to the widget code that
// the program installs (tools/cli/ui), so this library stays free of Qt.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/AtomicFile.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/EvaluateOptions.h"
#include "evaluation/Charts.h"
#include "platform/ProgramEnvironment.h"

namespace kalvoran::cli {

ChartPngFunction& ChartPngPainter() {
    static ChartPngFunction maler = nullptr;
    return maler;
}

namespace {

// Hands the whole command to the painting helper beside this program; returns
// only when it cannot be started.
int RunChartHelper(const std::vector<std::string>& args) {
    const std::string helper = platform::ExecutableDirectory() + "/kalvoran-chart";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("kalvoran-chart"));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);
    ::execv(helper.c_str(), argv.data());
    std::fprintf(stderr, "Die Grafik konnte nicht gezeichnet werden: %s kann nicht gestartet werden (%s).\n",
                 helper.c_str(), std::strerror(errno));
    return 1;
}

} // namespace

int ChartCommand(Program& program, const std::vector<std::string>& args) {
    EvaluateOptions o;
    if (!ParseEvaluateOptions(args, o, true))
        return UsageError("chart");
    if (o.png && !ChartPngPainter())
        return RunChartHelper(args);
    int status = 0;
    auto lauf = RunEvaluate(program, o, "chart", status);
    if (!lauf)
        return status;
    const auto statistik = BuildStatistics(lauf->a, *lauf->d);
    if (statistik.size() < 2) {
        std::fprintf(stderr, "Die Grafik braucht mindestens zwei Teilnehmer (die Auswahl hat %zu).\n",
                     statistik.size());
        return 1;
    }
    const bool kreis = o.art == "pie";
    if (o.geometry) {
        const auto zeilen = kreis ? GeometryLines(ComputePie(statistik, o.width, o.height))
                                  : GeometryLines(ComputeBars(statistik, o.width, o.height));
        for (const std::string& z : zeilen)
            std::printf("%s\n", z.c_str());
    }
    if (!o.png)
        return 0;
    const ChartPngFunction maler = ChartPngPainter();
    std::string png;
    if (!maler || !maler(kreis, statistik, o.width, o.height, png)) {
        std::fprintf(stderr, "Die Grafik konnte nicht gezeichnet werden.\n");
        return 1;
    }
    std::string fehler;
    if (!WriteFileAtomic(*o.png, png, &fehler)) {
        std::fprintf(stderr, "Die Grafik konnte nicht nach %s geschrieben werden: %s\n", o.png->c_str(),
                     Cp1252ToUtf8(fehler).c_str());
        return 1;
    }
    return 0;
}

} // namespace kalvoran::cli
