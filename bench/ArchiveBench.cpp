// The records archive on the SQLite3 ODBC driver, each beside its anchor:
// - importing 100 000 records (50 files of 2000, one transaction each; goal
//   at most 3 s), and the same rows through the plain sqlite3 library into a
//   table without keys, the floor of any import;
// - "archive evaluate" of one year (24 000 records; goal at most 200 ms);
// - "archive report --by project" over five years (goal at most 100 ms).
// The driver is named by its library, so nothing needs to be registered.
#include <benchmark/benchmark.h>
#include <glob.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "archive/Archive.h"
#include "archive/ArchiveEvaluation.h"
#include "archive/ArchiveReport.h"
#include "settings/Grundeinst.h"

namespace {

using namespace kalvoran;

std::string Treiber() {
    std::string pfad = "SQLite3";
    glob_t g{};
    if (glob("/usr/lib/*/odbc/libsqlite3odbc.so", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
        pfad = g.gl_pathv[0];
    globfree(&g);
    return pfad;
}

std::string Datei(const std::string& name) {
    return std::string("/tmp/kalvoran-bench-") + std::to_string(::getpid()) + "-" + name;
}

void Entfernen(const std::string& db) {
    std::remove(db.c_str());
    std::remove((db + "-journal").c_str());
}

ArchiveTarget BenchTarget(const std::string& db) {
    ArchiveTarget t;
    t.connection = "DRIVER={" + Treiber() + "};Database=" + db + ";SyncPragma=FULL";
    t.description = db;
    t.embedded = true;
    t.standort = "Zentrale";
    return t;
}

// 2000 records a working day (about 400 days a year would give 24 000 a
// year with 60 a day): participant, project and number vary as in an office.
std::vector<GebSatz> Records(std::size_t n, std::size_t proTag) {
    std::vector<GebSatz> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        GebSatz& s = v[i];
        const std::size_t tag = i / proTag;
        s.Jahr = static_cast<std::uint8_t>(26 + tag / 336);
        s.Monat = static_cast<std::uint8_t>(1 + tag / 28 % 12);
        s.Tag = static_cast<std::uint8_t>(1 + tag % 28);
        s.Stunde = static_cast<std::uint8_t>(7 + i % proTag * 12 / proTag);
        s.Minute = static_cast<std::uint8_t>(i % 60);
        s.Betrag = static_cast<std::uint32_t>(60 + i % 5000);
        s.Dauer = static_cast<std::uint32_t>(10 + i % 900);
        s.Tln = static_cast<std::uint8_t>(0x21 + i % 30);
        s.Projekt = static_cast<std::uint16_t>(i % 7 == 0 ? 0xFFFF : i % 40);
        s.Nummer = {0x08,
                    0x91,
                    static_cast<std::uint8_t>(i % 97),
                    static_cast<std::uint8_t>(i % 89),
                    0xFF,
                    0xFF,
                    0xFF,
                    0xFF,
                    0xFF,
                    0xFF,
                    0xFF,
                    0xFF};
    }
    return v;
}

bool Fill(const std::string& db, const std::vector<GebSatz>& s, std::string* m) {
    Entfernen(db);
    auto a = Archive::Open(PlatformDbSystem(), BenchTarget(db), Archive::Mode::Write, m);
    if (!a)
        return false;
    for (std::size_t start = 0; start < s.size(); start += 2000) {
        ArchiveCounts c;
        const std::size_t n = std::min<std::size_t>(2000, s.size() - start);
        if (!a->ImportCharges(std::span<const GebSatz>(s.data() + start, n), Station::A, "bench.Gds", &c, m))
            return false;
    }
    return true;
}

void ArchiveImport100k(benchmark::State& state) {
    const auto s = Records(100000, 2000);
    const std::string db = Datei("import.db");
    for (auto _ : state) {
        std::string m;
        if (!Fill(db, s, &m))
            state.SkipWithError(m.c_str());
    }
    Entfernen(db);
    state.counters["Datensaetze/s"] =
        benchmark::Counter(100000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ArchiveImport100k)->Unit(benchmark::kMillisecond);

// The anchor: the same rows and transactions through the sqlite3 library,
// one prepared insert, no keys.
void Sqlite3PlainImport100k(benchmark::State& state) {
    const auto s = Records(100000, 2000);
    const std::string db = Datei("plain.db");
    for (auto _ : state) {
        Entfernen(db);
        sqlite3* h = nullptr;
        sqlite3_open(db.c_str(), &h);
        sqlite3_exec(
            h,
            "CREATE TABLE charges (zeit INTEGER, port INTEGER, msn INTEGER, tln INTEGER, dauer INTEGER, "
            "betrag INTEGER, rufnummer BLOB, projekt INTEGER)",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO charges VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1, &st, nullptr);
        for (std::size_t start = 0; start < s.size(); start += 2000) {
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            for (std::size_t i = start; i < start + 2000 && i < s.size(); ++i) {
                const GebSatz& r = s[i];
                sqlite3_bind_int64(st, 1, ArchiveTime(r.Jahr, r.Monat, r.Tag, r.Stunde, r.Minute));
                sqlite3_bind_int(st, 2, r.Port);
                sqlite3_bind_int(st, 3, r.Msn);
                sqlite3_bind_int(st, 4, r.Tln);
                sqlite3_bind_int64(st, 5, r.Dauer);
                sqlite3_bind_int64(st, 6, r.Betrag);
                sqlite3_bind_blob(st, 7, r.Nummer.data(), static_cast<int>(r.Nummer.size()), SQLITE_STATIC);
                sqlite3_bind_int(st, 8, r.Projekt);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
    Entfernen(db);
    state.counters["Datensaetze/s"] =
        benchmark::Counter(100000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Sqlite3PlainImport100k)->Unit(benchmark::kMillisecond);

// An archive file filled with `count` records and opened for reading, with
// the settings and sources the evaluations take; removed when done.
struct FilledArchive {
    FilledArchive(const char* name, int count) : db(Datei(name)) {
        if (Fill(db, Records(count, 72), &message))
            a = Archive::Open(PlatformDbSystem(), BenchTarget(db), Archive::Mode::Read, &message);
        g.sCurrency = "EUR";
    }
    ~FilledArchive() {
        a.reset();
        Entfernen(db);
    }
    bool Ready(benchmark::State& state) {
        if (!a)
            state.SkipWithError(message.c_str());
        return a != nullptr;
    }

    std::string db;
    std::string message;
    std::unique_ptr<Archive> a;
    Grundeinst g;
    const AuswertungSources q;
};

// One year: 24 000 records, fetched and evaluated as "archive evaluate" does.
void ArchiveEvaluateYear(benchmark::State& state) {
    FilledArchive f("jahr.db", 24000);
    if (!f.Ready(state))
        return;
    std::string m;
    for (auto _ : state) {
        std::vector<ArchivedCharge> c;
        if (!f.a->Charges(DayStart(2026, 1, 1), DayEnd(2026, 12, 31), &c, &m)) {
            state.SkipWithError(m.c_str());
            break;
        }
        std::vector<GebSatz> s;
        s.reserve(c.size());
        for (const ArchivedCharge& x : c)
            s.push_back(x.satz);
        const ArchiveEvaluation e = EvaluateArchive(s, f.g, f.q, ArchiveSelection{});
        benchmark::DoNotOptimize(e.zeilen.data());
    }
}
BENCHMARK(ArchiveEvaluateYear)->Unit(benchmark::kMillisecond);

// Five years of records, the report per project.
void ArchiveReportByProject5Years(benchmark::State& state) {
    FilledArchive f("fuenf.db", 120000);
    if (!f.Ready(state))
        return;
    std::string m;
    for (auto _ : state) {
        ArchiveReport r;
        if (!BuildArchiveReport(*f.a, ReportBy::Project, DayStart(2026, 1, 1), DayEnd(2030, 12, 31), f.g, f.q,
                                &r, &m)) {
            state.SkipWithError(m.c_str());
            break;
        }
        benchmark::DoNotOptimize(r.zeilen.data());
    }
}
BENCHMARK(ArchiveReportByProject5Years)->Unit(benchmark::kMillisecond);

} // namespace
