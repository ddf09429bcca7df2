// A mask print of 2000 calls with and without the field "ort", which looks
// every number up in an area-code directory of 5000 lines. The counter
// "ratio" is with / without; the target is at most 2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "data/RufnummerText.h"
#include "lists/Avon.h"
#include "platform/PosixFileStamp.h"
#include "print/PrintSources.h"
#include "program/Program.h"
#include "settings/Grundeinst.h"

namespace {

using kalvoran::bench::AreaCodes;
using kalvoran::bench::Seconds;
using kalvoran::bench::TempFolder;
using Uhr = std::chrono::steady_clock;

// Prints the same calls with two masks in turn within one iteration and sums the time of each
// separately, so slow drifts of the machine affect both sums alike.
void BM_MaskPrintWithPlace(benchmark::State& state) {
    using namespace kalvoran;
    TempFolder dir;
    // The fixed seed repeats the same random draws from run to run, which keeps results
    // comparable.
    std::mt19937 rng(12);
    const std::vector<std::string> liste = AreaCodes(rng);
    std::string text;
    // Entry 7 becomes its area code followed by :Ort7 and a line end, so the places are distinct.
    for (std::size_t i = 0; i < liste.size(); ++i)
        text += liste[i] + ":Ort" + std::to_string(i) + "\r\n";
    const std::string datei = dir.path + "/AVON.DAT";
    // The temporary stream is destroyed at the end of this statement, so the directory is complete
    // on disk before a look-up can read it.
    std::ofstream(datei, std::ios::binary) << text;
    Settings().AvonFile = datei;
    SetFileStampSource(&platform::PosixFileStamp);

    Program program;
    auto d = std::make_unique<GebDaten>();
    for (int i = 0; i < 2000; ++i) {
        GebSatz& s = d->Satz[d->Anzahl++];
        // The same participant that CollectPrintData is asked for below, so the calls belong to
        // the one being printed.
        s.Tln = 0x21;
        s.Betrag = 121 * (1 + static_cast<std::uint32_t>(i % 20));
        s.Dauer = 30 + static_cast<std::uint32_t>(i);
        s.Tag = static_cast<std::uint8_t>(1 + i % 28);
        s.Monat = 12;
        s.Jahr = 26;
        // Takes a code from the directory, so there is an entry to find, and adds six digits
        // between 100000 and 999998.
        s.Nummer = RufnummerPacken(liste[rng() % liste.size()] + std::to_string(100000 + rng() % 899999));
    }
    Grundeinst g;
    // The two masks differ only in %ort, so the difference in time comes from that field.
    const std::string ohne = "Kopf %page\r\n$L%tag.%mon. %hour:%min %dauer %rnr %betr %einh\r\n$E1%gbetr\r\n";
    const std::string mit =
        "Kopf %page\r\n$L%tag.%mon. %hour:%min %dauer %rnr %ort %betr %einh\r\n$E1%gbetr\r\n";
    // Builds a new print on each call, so collecting the data is timed along with the page layout.
    // The time of day is a constant, and lesen returns the mask from memory whatever path it is
    // given, so neither the clock nor a mask file plays a part. The captured mask outlives print,
    // which ends with the call.
    auto drucken = [&](const std::string& mask) {
        PrintContext k;
        k.maskPath = "maske";
        k.jetzt = [] { return std::string("18.12.2026 12:00"); };
        MaskPrint print(std::move(k), CollectPrintData(*d, printcommand::kTlnCalls, 0x21),
                        ProgramPrintLookups(program.Lists()));
        print.lesen = [&mask](const std::string&) { return std::optional<std::string>(mask); };
        return BuildPages(print, {50, 80, 60});
    };
    drucken(mit); // the first look-up reads the directory once
    Uhr::duration zeitOhne{}, zeitMit{};
    for (auto _ : state) {
        const auto t0 = Uhr::now();
        benchmark::DoNotOptimize(drucken(ohne));
        const auto t1 = Uhr::now();
        benchmark::DoNotOptimize(drucken(mit));
        const auto t2 = Uhr::now();
        zeitOhne += t1 - t0;
        zeitMit += t2 - t1;
    }
    state.SetLabel("anchor: the same print without the field ort");
    // Needs no iteration count, as both sums have the same one: 24 ms against 20 ms gives 1.2. The
    // two values below are divided by it to give milliseconds per print.
    state.counters["ratio"] = Seconds(zeitMit) / Seconds(zeitOhne);
    state.counters["ohne_ms"] = Seconds(zeitOhne) / static_cast<double>(state.iterations()) * 1e3;
    state.counters["mit_ms"] = Seconds(zeitMit) / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_MaskPrintWithPlace)->Unit(benchmark::kMillisecond);

} // namespace
