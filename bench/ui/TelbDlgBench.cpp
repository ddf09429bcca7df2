// Opening the notebook view on a 1000-entry phone book: building the view
// (one tab and one tree item per entry, the tree sorted) and showing it, as
// the user waits for it. The target is well under a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabBar>
#include <cstdlib>
#include <memory>
#include <string>

#include "phonebook/Telefonbuch.h"
#include "phonebook/ui/TelbDlg.h"
#include "shell/ui/Registry.h"

namespace {

// The program's main starts the windows in processes of their own; these
// benchmarks run in this one, on the offscreen platform.
void Application() {
    if (QCoreApplication::instance())
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "kalvoran_ui_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

void ThousandEntries(kalvoran::PhoneBookSlot& telefonbuch) {
    Application();
    auto b = std::make_unique<kalvoran::Telefonbuch>();
    for (int i = 0; i < 1000; ++i) {
        kalvoran::TelbEintrag* e = b->EintragAnhaengen();
        kalvoran::TelbDatensatz& s = e->SatzAendern();
        // Names out of order, so that the sort has work to do.
        kalvoran::SetField(s.Name, "Name" + std::to_string((i * 7919) % 1000));
        kalvoran::SetField(s.Vorname, "Vorname");
        kalvoran::SetField(s.Telefonnummer, "0891" + std::to_string(100000 + i));
        e->Gueltig = 1;
    }
    telefonbuch.Replace(std::move(b));
}

void BM_TelbDlgOeffnen1000(benchmark::State& state) {
    kalvoran::PhoneBookSlot telefonbuch;
    const kalvoran::Registry registry;
    ThousandEntries(telefonbuch);
    for (auto _ : state) {
        kalvoran::TelbDlg dlg(registry, telefonbuch, nullptr);
        dlg.resize(760, 480);
        dlg.show();
        QApplication::processEvents();
        if (dlg.Tabs()->count() != 1000)
            state.SkipWithError("not every entry has its tab");
        dlg.hide();
    }
}
BENCHMARK(BM_TelbDlgOeffnen1000)->Unit(benchmark::kMillisecond);

// Paging to the last tab: the tab bar scrolls to it.
void BM_TelbDlgLetzterEintrag1000(benchmark::State& state) {
    kalvoran::PhoneBookSlot telefonbuch;
    const kalvoran::Registry registry;
    ThousandEntries(telefonbuch);
    kalvoran::TelbDlg dlg(registry, telefonbuch, nullptr);
    dlg.resize(760, 480);
    dlg.show();
    QApplication::processEvents();
    for (auto _ : state) {
        dlg.Command(40221);
        dlg.Command(40218);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TelbDlgLetzterEintrag1000)->Unit(benchmark::kMillisecond);

} // namespace
