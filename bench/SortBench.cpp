// The exchange sort that orders 1000 records after a download and after
// loading old file versions: records already in order (the usual case) are
// recognised in one pass; reversed ones still take the full sort. The
// counter "ratio" is the in-order time over the reversed time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "data/DatumSortieren.h"
#include "data/GebSatz.h"

namespace {

using namespace kalvoran;

std::vector<GebSatz> Records(bool umgekehrt) {
    std::vector<GebSatz> v(1000);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::size_t k = umgekehrt ? v.size() - 1 - i : i;
        v[i].Jahr = 98;
        // Two records a minute from 5 March on, with equal keys side by side.
        v[i].Monat = 3;
        v[i].Tag = static_cast<std::uint8_t>(5 + k / 2 / 1440);
        v[i].Stunde = static_cast<std::uint8_t>(k / 2 % 1440 / 60);
        v[i].Minute = static_cast<std::uint8_t>(k / 2 % 60);
    }
    return v;
}

double Seconds(bool umgekehrt, int runden) {
    const std::vector<GebSatz> vorlage = Records(umgekehrt);
    std::chrono::steady_clock::duration d{};
    for (int r = 0; r < runden; ++r) {
        std::vector<GebSatz> v = vorlage;
        const auto t0 = std::chrono::steady_clock::now();
        DatumSortieren(std::span<GebSatz>(v));
        d += std::chrono::steady_clock::now() - t0;
        benchmark::DoNotOptimize(v.data());
    }
    return std::chrono::duration<double>(d).count() / runden;
}

void BM_Sort1000InOrder(benchmark::State& state) {
    const std::vector<GebSatz> vorlage = Records(false);
    for (auto _ : state) {
        std::vector<GebSatz> v = vorlage;
        DatumSortieren(std::span<GebSatz>(v));
        benchmark::DoNotOptimize(v.data());
    }
    state.SetLabel("anchor: the same sort of the records reversed");
    state.counters["ratio"] = Seconds(false, 200) / Seconds(true, 20);
}
BENCHMARK(BM_Sort1000InOrder)->Unit(benchmark::kMicrosecond);

void BM_Sort1000Reversed(benchmark::State& state) {
    const std::vector<GebSatz> vorlage = Records(true);
    for (auto _ : state) {
        std::vector<GebSatz> v = vorlage;
        DatumSortieren(std::span<GebSatz>(v));
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(BM_Sort1000Reversed)->Unit(benchmark::kMicrosecond);

} // namespace
