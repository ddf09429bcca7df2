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

#include "BenchSupport.h"
#include "lists/Avon.h"
#include "platform/PosixFileStamp.h"
#include "settings/Grundeinst.h"

namespace {

using kalvoran::bench::AreaCodes;
using kalvoran::bench::Seconds;
using kalvoran::bench::TempFolder;
using Uhr = std::chrono::steady_clock;

void BM_OrtNachschlagen(benchmark::State& state) {
    TempFolder dir;
    std::mt19937 codeRng(12);
    const std::vector<std::string> codes = AreaCodes(codeRng);
    std::string text;
    for (std::size_t i = 0; i < codes.size(); ++i)
        text += codes[i] + ":Ort" + std::to_string(i) + (i % 3 ? " Land\r\n" : "\r\n");
    const std::string datei = dir.path + "/AVON.DAT";
    std::ofstream(datei, std::ios::binary) << text;
    kalvoran::Settings().AvonFile = datei;
    // As the program runs: the platform's one-call file stamp.
    kalvoran::SetFileStampSource(&kalvoran::platform::PosixFileStamp);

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
    kalvoran::AreaCodeCache cache;
    for (auto _ : state) {
        cache.Clear();
        std::string a, b;
        int gefunden = 0;
        const auto t0 = Uhr::now();
        for (const std::string& n : nummern)
            gefunden += kalvoran::OrtNachschlagen(cache, nullptr, n, a, 1);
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
    state.SetLabel("anchor: the same look-ups reading the directory file at every call");
    state.counters["ratio"] = Seconds(ohneCache) / Seconds(mitCache);
    state.counters["cached_us"] = Seconds(mitCache) / n * 1e6;
    state.counters["uncached_us"] = Seconds(ohneCache) / n * 1e6;
}
BENCHMARK(BM_OrtNachschlagen)->Unit(benchmark::kMillisecond);

// Reading and indexing the directory once, what the first look-up after a
// change pays.
void BM_AvonLaden(benchmark::State& state) {
    TempFolder dir;
    std::string text;
    std::mt19937 codeRng(12);
    const std::vector<std::string> codes = AreaCodes(codeRng);
    for (std::size_t i = 0; i < codes.size(); ++i)
        text += codes[i] + ":Ort" + std::to_string(i) + "\r\n";
    const std::string datei = dir.path + "/AVON.DAT";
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
void BM_FileStamp(benchmark::State& state) {
    TempFolder dir;
    const std::string datei = dir.path + "/AVON.DAT";
    std::ofstream(datei, std::ios::binary) << "089:M\xFCnchen\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(kalvoran::platform::PosixFileStamp(datei));
}
BENCHMARK(BM_FileStamp);

} // namespace
