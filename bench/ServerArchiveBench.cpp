// The records archive on a PostgreSQL server through its ODBC driver:
// - importing 100 000 records (50 files of 2000, one transaction each, the
//   inserts with bound parameters; goal at most 10 s);
// - "archive report --by site" over 1 000 000 records of eight sites (goal
//   at most 1 s), all sites and one site; the query plan of both is printed
//   (EXPLAIN ANALYZE) and the one of a single site must use an index (the
//   unique key begins with the site, so it serves; all sites are one
//   parallel scan of the table, the cheapest way to read all of it).
// The server is a private one started as the tests start theirs, with fsync
// on; without the server binaries each benchmark is skipped with a note.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "archive/Archive.h"
#include "archive/ArchiveReport.h"
#include "archive/ArchiveSql.h"
#include "settings/Grundeinst.h"
#include "support/PostgresServer.h"

namespace {

using namespace kalvoran;

test::PostgresServer& Server() {
    static test::PostgresServer server(true);
    static const bool angelegt =
        server.Error().empty() && server.Sql("postgres", {"CREATE DATABASE archiv"}).empty();
    (void)angelegt;
    return server;
}

bool Ready(benchmark::State& state) {
    if (!Server().Error().empty()) {
        state.SkipWithError(
            ("kein PostgreSQL-Server, \"apt-get install postgresql odbc-postgresql\": " + Server().Error())
                .c_str());
        return false;
    }
    return true;
}

ArchiveTarget TargetFor(const std::string& standort) {
    ArchiveTarget t;
    t.connection = Server().Connection("archiv");
    t.description = "archiv";
    t.dialect = &PostgresDialect();
    t.standort = standort;
    return t;
}

std::vector<GebSatz> Records(std::size_t n) {
    std::vector<GebSatz> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        GebSatz& s = v[i];
        const std::size_t tag = i / 2000;
        s.Jahr = 26;
        s.Monat = static_cast<std::uint8_t>(1 + tag / 28 % 12);
        s.Tag = static_cast<std::uint8_t>(1 + tag % 28);
        s.Stunde = static_cast<std::uint8_t>(7 + i % 2000 * 12 / 2000);
        s.Minute = static_cast<std::uint8_t>(i % 60);
        s.Betrag = static_cast<std::uint32_t>(60 + i % 5000);
        s.Dauer = static_cast<std::uint32_t>(10 + i % 900);
        s.Tln = static_cast<std::uint8_t>(0x21 + i % 30);
        s.Projekt = static_cast<std::uint16_t>(i % 40);
        s.Nummer.fill(0xFF);
        s.Nummer[0] = 0x08;
        s.Nummer[1] = static_cast<std::uint8_t>(i % 97);
    }
    return v;
}

void ServerImport100k(benchmark::State& state) {
    if (!Ready(state))
        return;
    const auto s = Records(100000);
    std::string m;
    auto a = Archive::Open(PlatformDbSystem(), TargetFor("Zentrale"), Archive::Mode::Write, &m);
    if (!a) {
        state.SkipWithError(m.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Server().Sql("archiv", {"TRUNCATE charges", "VACUUM ANALYZE charges"});
        state.ResumeTiming();
        for (std::size_t start = 0; start < s.size(); start += 2000) {
            ArchiveCounts c;
            if (!a->ImportCharges(std::span<const GebSatz>(s.data() + start, 2000), Station::A, "bench.Gds",
                                  &c, &m) ||
                c.neu != 2000) {
                state.SkipWithError(m.c_str());
                return;
            }
        }
    }
    state.counters["Datensaetze/s"] =
        benchmark::Counter(100000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ServerImport100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// A million records of eight sites over four years, made by the server
// itself: the benchmark measures the report, not the filling.
bool MillionRecords(std::string* m) {
    static bool fertig = false;
    if (fertig)
        return true;
    {
        auto a = Archive::Open(PlatformDbSystem(), TargetFor("Zentrale"), Archive::Mode::Write, m);
        if (!a)
            return false;
    }
    *m = Server().Sql(
        "archiv",
        {"TRUNCATE charges",
         "INSERT INTO charges (standort, station, zeit, port, msn, tln, dauer, betrag, rufnummer, "
         "occurrence, "
         "projekt, source_file, archived_at) SELECT 'Standort ' || (i % 8), 0, ((((2026 + i / 250000) * 100 "
         "+ 1 + i "
         "/ 20000 % 12) * 100 + 1 + i / 700 % 28) * 100 + i % 24) * 100 + i % 60, 0, 0, 33 + i % 30, 10 + i "
         "% 900, "
         "60 + i % 5000, lpad(to_hex(i), 24, '0'), 1, i % 40, 'bench.Gds', '2027-01-04 00:00:00' FROM "
         "generate_series(0::bigint, 999999) AS i",
         "VACUUM ANALYZE charges"});
    fertig = m->empty();
    return fertig;
}

// The plan of the report's query, with the values the benchmark binds.
std::string Plan(const std::vector<std::string>& standorte) {
    std::string sql = archive_sql::ChargeTotals("standort", standorte.size());
    std::vector<std::string> werte = {"121", "202601010000", "202912312359"};
    for (const std::string& s : standorte)
        werte.push_back("'" + s + "'");
    for (const std::string& w : werte)
        sql.replace(sql.find('?'), 1, w);
    std::string plan;
    for (const std::string& z : Server().Rows("archiv", "EXPLAIN ANALYZE " + sql, 1))
        plan += "#   " + z + "\n";
    return plan;
}

void ServerReportBySite1M(benchmark::State& state) {
    if (!Ready(state))
        return;
    std::string m;
    if (!MillionRecords(&m)) {
        state.SkipWithError(m.c_str());
        return;
    }
    const std::vector<std::string> standorte =
        state.range(0) == 0 ? std::vector<std::string>{} : std::vector<std::string>{"Standort 3"};
    // Once per argument: the library calls the function again to find its
    // iteration count.
    static std::string geplant[2];
    std::string& plan = geplant[state.range(0) == 0 ? 0 : 1];
    const bool neu = plan.empty();
    if (neu)
        plan = Plan(standorte);
    if (neu)
        std::fprintf(stderr, "# EXPLAIN ANALYZE archive report --by site%s:\n%s",
                     standorte.empty() ? "" : " --site", plan.c_str());
    if (!standorte.empty() && plan.find("Index") == std::string::npos) {
        state.SkipWithError("the report of one site reads the whole table: no index on the site");
        return;
    }
    auto a = Archive::Open(PlatformDbSystem(), TargetFor("Zentrale"), Archive::Mode::Read, &m);
    if (!a) {
        state.SkipWithError(m.c_str());
        return;
    }
    Grundeinst g;
    g.sCurrency = "EUR";
    const AuswertungSources q;
    std::uint64_t anzahl = 0;
    for (auto _ : state) {
        ArchiveReport r;
        if (!BuildArchiveReport(*a, ReportBy::Site, DayStart(2026, 1, 1), DayEnd(2029, 12, 31), g, q, &r, &m,
                                standorte)) {
            state.SkipWithError(m.c_str());
            return;
        }
        anzahl = r.summe.anzahl;
    }
    state.counters["Datensaetze"] = static_cast<double>(anzahl);
}
BENCHMARK(ServerReportBySite1M)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
