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

#include "data/RufnummerText.h"
#include "lists/Avon.h"
#include "platform/DateiStempelPosix.h"
#include "print/PrintSources.h"
#include "shell/settings/Grundeinst.h"

namespace {

using Uhr = std::chrono::steady_clock;

struct Ordner {
    Ordner() {
        std::string muster = (std::filesystem::temp_directory_path() / "kalvoran-bench-XXXXXX").string();
        if (mkdtemp(muster.data()))
            pfad = muster;
    }
    ~Ordner() {
        std::error_code ec;
        std::filesystem::remove_all(pfad, ec);
    }
    std::string pfad;
};

double Sekunden(Uhr::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_MaskPrintWithPlace(benchmark::State& state) {
    using namespace kalvoran;
    Ordner dir;
    std::mt19937 rng(12);
    std::set<std::string> codes;
    while (codes.size() < 5000) {
        std::string c = "0" + std::to_string(1 + rng() % 9);
        for (unsigned n = 1 + rng() % 4; n > 0; --n)
            c += static_cast<char>('0' + rng() % 10);
        codes.insert(c);
    }
    const std::vector<std::string> liste(codes.begin(), codes.end());
    std::string text;
    for (std::size_t i = 0; i < liste.size(); ++i)
        text += liste[i] + ":Ort" + std::to_string(i) + "\r\n";
    const std::string datei = dir.pfad + "/AVON.DAT";
    std::ofstream(datei, std::ios::binary) << text;
    Settings().AvonFile = datei;
    SetDateiStempelQuelle(&platform::PosixDateiStempel);

    auto d = std::make_unique<GebDaten>();
    for (int i = 0; i < 2000; ++i) {
        GebSatz& s = d->Satz[d->Anzahl++];
        s.Tln = 0x21;
        s.Betrag = 121 * (1 + static_cast<std::uint32_t>(i % 20));
        s.Dauer = 30 + static_cast<std::uint32_t>(i);
        s.Tag = static_cast<std::uint8_t>(1 + i % 28);
        s.Monat = 12;
        s.Jahr = 26;
        s.Nummer = RufnummerPacken(liste[rng() % liste.size()] + std::to_string(100000 + rng() % 899999));
    }
    Grundeinst g;
    const std::string ohne = "Kopf %page\r\n$L%tag.%mon. %hour:%min %dauer %rnr %betr %einh\r\n$E1%gbetr\r\n";
    const std::string mit =
        "Kopf %page\r\n$L%tag.%mon. %hour:%min %dauer %rnr %ort %betr %einh\r\n$E1%gbetr\r\n";
    auto drucken = [&](const std::string& maske) {
        PrintContext k;
        k.maskenPfad = "maske";
        k.jetzt = [] { return std::string("18.12.2026 12:00"); };
        MaskPrint druck(std::move(k), CollectPrintData(*d, printcommand::kTlnCalls, 0x21),
                        ProgramPrintLookups());
        druck.lesen = [&maske](const std::string&) { return std::optional<std::string>(maske); };
        return BuildPages(druck, {50, 80, 60});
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
    state.counters["ratio"] = Sekunden(zeitMit) / Sekunden(zeitOhne);
    state.counters["ohne_ms"] = Sekunden(zeitOhne) / static_cast<double>(state.iterations()) * 1e3;
    state.counters["mit_ms"] = Sekunden(zeitMit) / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_MaskPrintWithPlace)->Unit(benchmark::kMillisecond);

} // namespace
