// Opening the charge evaluation as the window does it: the groups, the run,
// the tree, the first sort and the first screen of cells (40 rows, every
// column, phone-book names from 1000 entries and participant names), on 20
// and on 2000 records; and a header-click sort of 2000 rows. The counter
// "ratio" of Oeffnen/2000 is its time over that of Oeffnen/20 (linear cost
// would give 100).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "../tests/support/EvaluationFixtures.h"
#include "data/GebDaten.h"
#include "data/RufnummerText.h"
#include "evaluation/Auswertung.h"
#include "evaluation/AuswertungSources.h"
#include "lists/Avon.h"
#include "lists/IntTln.h"
#include "lists/Projekte.h"
#include "phonebook/Telefonbuch.h"
#include "settings/Grundeinst.h"

namespace kalvoran::bench {

void FillParticipants(IntTlnListe& l, int anzahl);

namespace {

// Owns the lists its look-ups read: neither copied nor moved.
struct Layout {
    IntTlnListe intTln;
    Projektliste projekte;
    PhoneBookSlot telefonbuch;
    AreaCodeCache ortCache;
    std::unique_ptr<GebDaten> d = std::make_unique<GebDaten>();
    Grundeinst g;
    AuswertungSources q;
    Auswertung a;

    explicit Layout(std::size_t n) {
        const auto records = test::SampleCharges(2000);
        for (std::size_t i = 0; i < n; ++i)
            d->Satz[d->Anzahl++] = records[i];
        d->BisDatum = {26, 12, 31};
        FillParticipants(intTln, 24);
        ProjekteLoeschen(projekte);
        auto buch = std::make_unique<Telefonbuch>();
        for (std::size_t i = 0; i < 1000; ++i) {
            TelbEintrag* e = buch->EintragAnhaengen();
            TelbDatensatz& s = e->SatzAendern();
            SetField(s.Telefonnummer, RufnummerText(records[i * 2].Nummer));
            SetField(s.Name, "Kunde " + std::to_string(i));
            e->Gueltig = 1;
        }
        telefonbuch.Replace(std::move(buch));
        q = ProgramSources(g, {intTln, projekte, telefonbuch, ortCache});
    }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    std::size_t Oeffnen() {
        AuswertungOeffnen(a, *d, g, q);
        std::size_t n = 0;
        if (TreeDue(a)) {
            n += BuildTree(a, g, q).size();
            a.treeBuilt = true;
        }
        FirstSort(a, *d, g);
        for (std::size_t z = 0; z < 40 && z < a.zeilen.size(); ++z)
            for (int s = 0; s < kSpalten; ++s)
                n += CellText(a, *d, g, q, z, s).size();
        for (const auto& t : StatusTexts(a, g))
            n += t.size();
        return n;
    }
};

double Seconds(Layout& a, int wiederholungen) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < wiederholungen; ++i)
        benchmark::DoNotOptimize(a.Oeffnen());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / wiederholungen;
}

void Oeffnen(benchmark::State& state) {
    Layout a(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(a.Oeffnen());
    if (state.range(0) == 2000) {
        Layout klein(20);
        const double t20 = Seconds(klein, 2000), t2000 = Seconds(a, 50);
        state.SetLabel("anchor: the same opening on 20 records");
        state.counters["ratio"] = t2000 / t20;
        state.counters["ms_2000"] = t2000 * 1000;
    }
}
BENCHMARK(Oeffnen)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

void Sortieren(benchmark::State& state) {
    Layout a(2000);
    a.Oeffnen();
    const int spalte = static_cast<int>(state.range(0));
    for (auto _ : state) {
        HeaderClick(a.a, *a.d, spalte);
        benchmark::DoNotOptimize(a.a.zeilen.data());
    }
}
BENCHMARK(Sortieren)->Arg(3)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kalvoran::bench
