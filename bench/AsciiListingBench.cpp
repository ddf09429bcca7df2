// `kalvoran-cli show` and `kalvoran-cli export-ascii` of a full charge file
// (2000 records), each as a whole process, against `cat` of the export text
// they produce (the same bytes, read and written by the plainest program;
// for the export into a file, which the program writes durably).
// The counter "ratio" is program / cat; the goal is at most 2. The text
// itself, built in one pass, is "GebAsciiText" below.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "data/AsciiExport.h"
#include "data/DateiFormat.h"
#include "data/GebDaten.h"
#include "data/RufnummerText.h"

namespace {

using kalvoran::bench::ProgramDir;
using kalvoran::bench::TempFolder;
using kalvoran::bench::TimedRun;
using namespace kalvoran;
using Clock = std::chrono::steady_clock;

std::unique_ptr<GebDaten> FullContainer() {
    auto geb = std::make_unique<GebDaten>();
    for (std::size_t i = 0; i < GebDaten::kCapacity; ++i) {
        GebSatz& s = geb->Satz[i];
        s.Betrag = static_cast<std::uint32_t>(i * 121);
        s.Dauer = static_cast<std::uint32_t>(i * 7);
        s.Projekt = i % 4 ? 0xFFFF : static_cast<std::uint16_t>(i % 50);
        s.Tln = static_cast<std::uint8_t>(0x21 + i % 40);
        s.Jahr = 98;
        s.Monat = static_cast<std::uint8_t>(1 + i % 12);
        s.Tag = static_cast<std::uint8_t>(1 + i % 28);
        s.Stunde = static_cast<std::uint8_t>(i % 24);
        s.Minute = static_cast<std::uint8_t>(i % 60);
        s.Msn = static_cast<std::uint8_t>(i % 12);
        s.Nummer = RufnummerPacken("0891234" + std::to_string(i));
    }
    geb->Anzahl = GebDaten::kCapacity;
    return geb;
}

struct Files {
    Files() {
        gds = dir + "/voll.Gds";
        asc = dir + "/voll.Asc";
        out = dir + "/aus.Asc";
        auto geb = FullContainer();
        const std::string bytes = GebDateiBytes(std::span<const GebSatz>(geb->Satz.data(), geb->Anzahl));
        std::ofstream(gds, std::ios::binary) << bytes;
        std::ofstream(asc, std::ios::binary) << GebAsciiText(*geb, ';', 121);
    }
    TempFolder folder;
    const std::string& dir = folder.path;
    std::string gds, asc, out;
};

// cat writes where the program does: to /dev/null for the listing, into a
// file for the export.
// A durable export is also held against `dd conv=fsync` of the same bytes.
void AgainstCat(benchmark::State& state, const std::vector<std::string>& program, const std::string& catFile,
                const std::string& catOutput = "/dev/null") {
    const bool durable = catOutput != "/dev/null";
    double prog = 0, cat = 0, dd = 0;
    for (auto _ : state) {
        const double p = TimedRun(program);
        const double c = TimedRun({"cat", catFile}, catOutput);
        const double d =
            durable
                ? TimedRun({"dd", "if=" + catFile, "of=" + catOutput + ".dd", "conv=fsync", "status=none"})
                : 0;
        if (p < 0 || c < 0 || d < 0) {
            state.SkipWithError("a process failed");
            return;
        }
        prog += p;
        cat += c;
        dd += d;
        state.SetIterationTime(p);
    }
    state.SetLabel(durable ? "anchor: cat of the export text; dd conv=fsync of it"
                           : "anchor: cat of the listing");
    state.counters["cat_ms"] = cat * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = prog / cat;
    if (durable) {
        state.counters["dd_fsync_ms"] = dd * 1000 / static_cast<double>(state.iterations());
        state.counters["ratio_dd_fsync"] = prog / dd;
    }
}

void BM_ShowProcessAgainstCat(benchmark::State& state) {
    Files f;
    AgainstCat(state, {ProgramDir() + "/kalvoran-cli", "show", f.gds}, f.asc);
}
BENCHMARK(BM_ShowProcessAgainstCat)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExportAsciiProcessAgainstCat(benchmark::State& state) {
    Files f;
    AgainstCat(state, {ProgramDir() + "/kalvoran-cli", "export-ascii", f.gds, f.out}, f.asc,
               f.dir + "/cat.Asc");
}
BENCHMARK(BM_ExportAsciiProcessAgainstCat)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GebAsciiText(benchmark::State& state) {
    auto geb = FullContainer();
    for (auto _ : state)
        benchmark::DoNotOptimize(GebAsciiText(*geb, ';', 121));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * GebDaten::kCapacity);
}
BENCHMARK(BM_GebAsciiText)->Unit(benchmark::kMicrosecond);

} // namespace
