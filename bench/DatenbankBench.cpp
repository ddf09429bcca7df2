// The database exchange against the SQLite3 ODBC driver: the export of a
// full charge container (2000 records, goal: at most 1 s) and a 1000-entry
// phone book written and read back. The driver is named by its library, so
// nothing needs to be registered.
#include <benchmark/benchmark.h>
#include <glob.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "data/GebDaten.h"
#include "evaluation/GebDatenbankExport.h"
#include "phonebook/TelbDatenbank.h"
#include "phonebook/Telefonbuch.h"
#include "settings/SettingsFile.h"

namespace {

using namespace kalvoran;

// Takes the driver entry for SQLite3 and replaces its name with the path of the first library the
// pattern finds; the * stands for the directory of the machine's architecture. Without a match the
// name stays as TreiberWaehlen set it. Zeroing g lets globfree run in that case too.
DbTreiber Sqlite3() {
    DbTreiber t = TreiberWaehlen({"SQLite3"});
    glob_t g{};
    if (glob("/usr/lib/*/odbc/libsqlite3odbc.so", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
        t.name = g.gl_pathv[0];
    globfree(&g);
    return t;
}

// The process id keeps two runs at the same time from sharing a database: process 4711 gets
// /tmp/kalvoran-bench-4711-geb.db.
std::string Datei(const char* name) {
    return std::string("/tmp/kalvoran-bench-") + std::to_string(::getpid()) + "-" + name;
}

void ChargesExport(benchmark::State& state) {
    const DbTreiber t = Sqlite3();
    auto daten = std::make_unique<GebDaten>();
    for (std::size_t i = 0; i < GebDaten::kCapacity; ++i) {
        GebSatz& s = daten->Satz[i];
        s.Betrag = static_cast<std::uint32_t>(i * 120);
        s.Dauer = static_cast<std::uint32_t>(i % 600);
        s.Projekt = 0xFFFF;
        s.Tln = static_cast<std::uint8_t>(i % 40);
        s.Jahr = 26;
        s.Monat = 12;
        s.Tag = static_cast<std::uint8_t>(1 + i % 28);
        s.Nummer = {0x08, 0x91, 0x23, 0x45, 0x67, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    }
    daten->Anzahl = GebDaten::kCapacity;
    const std::string db = Datei("geb.db");
    GebExportPrompts fragen;
    // Agrees to overwriting without asking anyone, since the iterations export to the same table
    // of the same file and that file is removed only after the loop.
    fragen.overwrite = [](const std::string&) { return true; };
    for (auto _ : state) {
        std::string message;
        if (GebDatenbankExportieren(PlatformDbSystem(), t, db, "Gebuehren", *daten, fragen, &message) != 1)
            state.SkipWithError(message.c_str());
    }
    std::remove(db.c_str());
}
BENCHMARK(ChargesExport)->Unit(benchmark::kMillisecond);

// One iteration is an export followed by an import, so the reported time covers both directions.
void TelefonbuchRoundTrip(benchmark::State& state) {
    const DbTreiber t = Sqlite3();
    Telefonbuch buch;
    for (int i = 0; i < 1000; ++i) {
        TelbDatensatz& s = buch.EintragAnhaengen()->SatzAendern();
        SetField(s.Name, "Name" + std::to_string(i));
        SetField(s.Vorname, "Vorname");
        SetField(s.Ort, "M\xFCnchen");
        // Starting at 100000 keeps the numbers distinct and equally long, from 089100000 to
        // 089100999.
        SetField(s.Telefonnummer, "089" + std::to_string(100000 + i));
        s.KwzWort = static_cast<std::uint16_t>(i % 200);
    }
    // The path is meant to name no file, so a user's own settings do not influence the names used
    // here.
    const TelbImpExpNames namen = ReadTelbImpExpNames("/nonexistent/Kalvoran.ini");
    const std::string db = Datei("telb.db");
    for (auto _ : state) {
        std::string message;
        std::unique_ptr<Telefonbuch> neu;
        // The order matters: the import reads what the export wrote, and neu is dereferenced only
        // after the import returned 1. The error text is split after \xBC because the following c
        // would otherwise count as another hex digit.
        if (TelbDatenbankExportieren(PlatformDbSystem(), t, db, namen, buch, &message) != 1 ||
            TelbDatenbankImportieren(PlatformDbSystem(), t, db, namen, &neu, &message) != 1 ||
            neu->count() != 1000)
            state.SkipWithError("Hin und zur\xC3\xBC"
                                "ck fehlgeschlagen");
    }
    std::remove(db.c_str());
}
BENCHMARK(TelefonbuchRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace
