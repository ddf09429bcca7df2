// 2000 look-ups of mixed numbers in an area-code directory of 5000 lines:
// the kept copy against reading the file at every call. The counter "ratio"
// is uncached / cached; "cached_us" and "uncached_us" are per look-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "lists/Avon.h"
#include "platform/DateiStempelPosix.h"
#include "shell/settings/Grundeinst.h"

namespace {

using Uhr = std::chrono::steady_clock;

struct Verzeichnis {
    Verzeichnis() {
        std::string muster = (std::filesystem::temp_directory_path() / "kalvoran-bench-XXXXXX").string();
        if (mkdtemp(muster.data()))
            pfad = muster;
    }
    ~Verzeichnis() {
        std::error_code ec;
        std::filesystem::remove_all(pfad, ec);
    }
    std::string pfad;
};

// Codes of 3 to 6 characters, sorted as the published directory is, with a
// place of one or two words each.
std::vector<std::string> Codes() {
    std::mt19937 rng(12);
    std::set<std::string> codes;
    while (codes.size() < 5000) {
        std::string c = "0" + std::to_string(1 + rng() % 9);
        for (unsigned n = 1 + rng() % 4; n > 0; --n)
            c += static_cast<char>('0' + rng() % 10);
        codes.insert(c);
    }
    return {codes.begin(), codes.end()};
}

double Sekunden(Uhr::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_OrtNachschlagen(benchmark::State& state) {
    Verzeichnis dir;
    const std::vector<std::string> codes = Codes();
    std::string text;
    for (std::size_t i = 0; i < codes.size(); ++i)
        text += codes[i] + ":Ort" + std::to_string(i) + (i % 3 ? " Land\r\n" : "\r\n");
    const std::string datei = dir.pfad + "/AVON.DAT";
    std::ofstream(datei, std::ios::binary) << text;
    kalvoran::Settings().AvonFile = datei;
    // As the program runs: the platform's one-call file stamp.
    kalvoran::SetDateiStempelQuelle(&kalvoran::platform::PosixDateiStempel);

    // Listed codes with digits behind them, mobile codes, and numbers no
    // code begins.
    std::mt19937 rng(7);
    std::vector<std::string> nummern;
    for (int i = 0; i < 2000; ++i) {
        if (i % 4 == 3)
            nummern.push_back("0" + std::to_string(10000000 + rng() % 89999999));
        else
            nummern.push_back(codes[rng() % codes.size()] + std::to_string(100000 + rng() % 899999));
    }

    Uhr::duration mitCache{}, ohneCache{};
    for (auto _ : state) {
        kalvoran::OrtCacheLeeren();
        std::string a, b;
        int gefunden = 0;
        const auto t0 = Uhr::now();
        for (const std::string& n : nummern)
            gefunden += kalvoran::OrtNachschlagen(nullptr, n, a, 1);
        const auto t1 = Uhr::now();
        for (const std::string& n : nummern)
            gefunden -= kalvoran::OrtNachschlagenOhneCache(nullptr, n, b, 1);
        const auto t2 = Uhr::now();
        if (gefunden != 0 || a != b)
            state.SkipWithError("the two look-ups disagree");
        benchmark::DoNotOptimize(a);
        mitCache += t1 - t0;
        ohneCache += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(nummern.size());
    state.counters["ratio"] = Sekunden(ohneCache) / Sekunden(mitCache);
    state.counters["cached_us"] = Sekunden(mitCache) / n * 1e6;
    state.counters["uncached_us"] = Sekunden(ohneCache) / n * 1e6;
}
BENCHMARK(BM_OrtNachschlagen)->Unit(benchmark::kMillisecond);

// Reading and indexing the directory once, what the first look-up after a
// change pays.
void BM_AvonLaden(benchmark::State& state) {
    Verzeichnis dir;
    std::string text;
    const std::vector<std::string> codes = Codes();
    for (std::size_t i = 0; i < codes.size(); ++i)
        text += codes[i] + ":Ort" + std::to_string(i) + "\r\n";
    const std::string datei = dir.pfad + "/AVON.DAT";
    std::ofstream(datei, std::ios::binary) << text;
    kalvoran::Settings().AvonFile = datei;
    for (auto _ : state) {
        kalvoran::AvonDaten d;
        benchmark::DoNotOptimize(kalvoran::AvonLaden(nullptr, 0, d));
    }
}
BENCHMARK(BM_AvonLaden)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The look at the file every cached look-up takes.
void BM_DateiStempel(benchmark::State& state) {
    Verzeichnis dir;
    const std::string datei = dir.pfad + "/AVON.DAT";
    std::ofstream(datei, std::ios::binary) << "089:M\xFCnchen\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(kalvoran::platform::PosixDateiStempel(datei));
}
BENCHMARK(BM_DateiStempel);

} // namespace
