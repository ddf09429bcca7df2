// Look-ups in a 1000-entry phone book as the evaluation and the call list
// make them: 2000 numbers, half of them known. Each benchmark times the
// table-backed NummerNachschlagen against the plain walk of the list over the
// same numbers; the counter "ratio" is walk / table, "us_per_lookup" the
// table's time per number.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "phonebook/Rufnummer.h"
#include "phonebook/Telefonbuch.h"

namespace {

using Uhr = std::chrono::steady_clock;

std::string Digits(std::mt19937& rng, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>('0' + rng() % 10);
    return s;
}

// 1000 entries: national numbers, one in ten with a two-digit direct-dial
// filter, one in three with a fax number.
void Fill(kalvoran::Telefonbuch& b, std::vector<std::string>& bekannt, std::mt19937& rng) {
    for (int i = 0; i < 1000; ++i) {
        kalvoran::TelbEintrag* e = b.EintragAnhaengen();
        kalvoran::TelbDatensatz& s = e->SatzAendern();
        std::string nummer = "0" + Digits(rng, 2 + rng() % 3) + Digits(rng, 5 + rng() % 4);
        if (i % 10 == 0)
            nummer += "**";
        kalvoran::SetField(s.Telefonnummer, nummer);
        kalvoran::SetField(s.Name, "Name" + std::to_string(i));
        kalvoran::SetField(s.Vorname, "Vorname");
        if (i % 3 == 0)
            kalvoran::SetField(s.Faxnummer, nummer.substr(0, nummer.find('*')) + "9");
        e->Gueltig = 1;
        std::string gewaehlt = nummer;
        for (char& c : gewaehlt) {
            if (c == '*')
                c = static_cast<char>('0' + rng() % 10);
        }
        bekannt.push_back(gewaehlt);
    }
}

std::vector<std::string> Lookups() {
    std::mt19937 rng(1998);
    kalvoran::Telefonbuch b;
    std::vector<std::string> bekannt;
    Fill(b, bekannt, rng);
    std::vector<std::string> n;
    for (int i = 0; i < 2000; ++i) {
        if (i % 2 == 0)
            n.push_back(bekannt[rng() % bekannt.size()]);
        else
            n.push_back(i % 3 == 0 ? Digits(rng, 7) : "0" + Digits(rng, 9)); // local or unknown
    }
    return n;
}

void BM_NummerNachschlagen1000(benchmark::State& state) {
    std::mt19937 rng(1998);
    kalvoran::Telefonbuch b;
    std::vector<std::string> bekannt;
    Fill(b, bekannt, rng);
    const std::vector<std::string> anfragen = Lookups();
    Uhr::duration tabelle{}, durchlauf{};
    std::size_t treffer = 0, trefferDurchlauf = 0, runden = 0;
    for (auto _ : state) {
        auto t0 = Uhr::now();
        for (const std::string& a : anfragen) {
            std::string puffer = a;
            treffer += b.NummerNachschlagen(puffer, "089");
            benchmark::DoNotOptimize(puffer);
        }
        auto t1 = Uhr::now();
        for (const std::string& a : anfragen) {
            std::string puffer = a;
            kalvoran::NormaliseNumber(puffer, "089");
            trefferDurchlauf += b.EntryForNumberScan(puffer) != nullptr;
            benchmark::DoNotOptimize(puffer);
        }
        auto t2 = Uhr::now();
        tabelle += t1 - t0;
        durchlauf += t2 - t1;
        ++runden;
    }
    if (treffer != trefferDurchlauf)
        state.SkipWithError("table and walk disagree");
    const double proNummer = std::chrono::duration<double, std::micro>(tabelle).count() /
                             static_cast<double>(runden * anfragen.size());
    state.counters["us_per_lookup"] = proNummer;
    state.SetLabel("anchor: the plain walk of the list over the same numbers");
    state.counters["ratio"] =
        std::chrono::duration<double>(durchlauf).count() / std::chrono::duration<double>(tabelle).count();
    state.counters["hits"] = static_cast<double>(treffer) / static_cast<double>(runden);
}
BENCHMARK(BM_NummerNachschlagen1000)->Unit(benchmark::kMillisecond);

// The first look-up after a change rebuilds the table.
void BM_BuildLookupTable1000(benchmark::State& state) {
    std::mt19937 rng(1998);
    kalvoran::Telefonbuch b;
    std::vector<std::string> bekannt;
    Fill(b, bekannt, rng);
    for (auto _ : state) {
        b.Geaendert();
        benchmark::DoNotOptimize(b.EintragZurNummer("0891234567"));
    }
}
BENCHMARK(BM_BuildLookupTable1000)->Unit(benchmark::kMicrosecond);

} // namespace
