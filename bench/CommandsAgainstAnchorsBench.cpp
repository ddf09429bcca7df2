// kalvoran-cli commands as whole processes against the plainest program that
// moves the same bytes, run in turn on the same generated inputs:
//   convert of an older file whose records are out of order, 2000 and 200
//     records: anchors `cat` of the result and `dd conv=fsync` of it (the
//     program writes durably), and the growth time(2000) / time(200);
//   telb show / export-ascii / export-csv of 20 000 and 2000 entries:
//     `cat` of the output, for the exports also `dd conv=fsync`, and the
//     growth time(20 000) / time(2000);
//   evaluate and print list --text of 2000 records: `cat` of the output;
//   export-db of 2000 records: the sqlite3 shell's `.import` of the same
//     rows into the same table in one transaction.
// Every benchmark names its anchor in its label; "ratio_*" are program /
// anchor (sums over the iterations), "*_ms" the anchors' mean times.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "data/DateiFormat.h"
#include "data/GebSatz.h"
#include "data/RufnummerText.h"
#include "phonebook/Telefonbuch.h"

namespace {

using kalvoran::bench::ProgramDir;
using kalvoran::bench::TempFolder;
using kalvoran::bench::TimedRun;
using namespace kalvoran;
using Clock = std::chrono::steady_clock;

std::string Cli() {
    return ProgramDir() + "/kalvoran-cli";
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void Le16(std::string& b, unsigned v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8 & 0xFF);
}

void Le32(std::string& b, std::uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}

// A "Gebuehrend. V2.07" file (32-byte header, count, 28-byte records) of n
// records in shuffled order, a few to each minute so that keys repeat.
std::string ShuffledV207(std::size_t n) {
    std::mt19937 rng(25);
    std::string b("Gebuehrend. V2.07");
    b.resize(32, '\0');
    Le16(b, static_cast<unsigned>(n));
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);
    for (std::size_t i : order) {
        Le32(b, static_cast<std::uint32_t>(i * 37 % 90000));
        Le16(b, static_cast<unsigned>(i % 3600));
        Le16(b, i % 3 ? 0xFFFF : static_cast<unsigned>(i % 999));
        const std::size_t minute = i / 3;
        const char record[] = {static_cast<char>(0x21 + i % 40),
                               98,
                               static_cast<char>(1 + minute / 40320 % 12),
                               static_cast<char>(1 + minute / 1440 % 28),
                               static_cast<char>(minute / 60 % 24),
                               static_cast<char>(minute % 60),
                               static_cast<char>(i % 4),
                               static_cast<char>(i % 12)};
        b.append(record, sizeof record);
        const Rufnummer nr = RufnummerPacken("0891234" + std::to_string(i));
        b.append(reinterpret_cast<const char*>(nr.data()), nr.size());
    }
    return b;
}

// A current charge file of 2000 records in date order.
std::string Charges2000() {
    std::vector<GebSatz> v(2000);
    for (std::size_t i = 0; i < v.size(); ++i) {
        GebSatz& s = v[i];
        s.Betrag = static_cast<std::uint32_t>(i * 1211 % 400000);
        s.Dauer = static_cast<std::uint32_t>(i * 7 % 20000);
        s.Projekt = i % 4 ? 0xFFFF : static_cast<std::uint16_t>(i % 50);
        s.Tln = static_cast<std::uint8_t>(0x21 + i % 40);
        s.Jahr = 26;
        s.Monat = static_cast<std::uint8_t>(1 + i / 170);
        s.Tag = static_cast<std::uint8_t>(1 + i % 170 / 6);
        s.Stunde = static_cast<std::uint8_t>(i % 24);
        s.Minute = static_cast<std::uint8_t>(i % 60);
        s.Msn = static_cast<std::uint8_t>(i % 12);
        s.Nummer = RufnummerPacken("0891234" + std::to_string(i));
    }
    return GebDateiBytes(v);
}

// n entries with every field in use, some with commas and quotes (quoted in
// the CSV) and umlauts (converted).
std::string PhoneBook(std::size_t n) {
    Telefonbuch b;
    for (std::size_t i = 0; i < n; ++i) {
        TelbDatensatz& s = b.EintragAnhaengen()->SatzAendern();
        const std::string k = std::to_string(i);
        SetField(s.Bezeichnung, i % 5 ? "Kunde" : "Lieferant, Ost");
        SetField(s.Firma, "Firma " + k + (i % 7 ? "" : " \"Nord\""));
        SetField(s.Abteilung, "Einkauf");
        SetField(s.Name, "M\xFCller" + k);
        SetField(s.Vorname, "J\xF6rg");
        SetField(s.Strasse, "Hauptstra\xDF"
                            "e " +
                                k);
        SetField(s.Plz, "80331");
        SetField(s.Ort, "M\xFCnchen");
        SetField(s.Telefonnummer, "089" + std::to_string(1000000 + i));
        SetField(s.Faxnummer, i % 3 ? "" : "089" + std::to_string(2000000 + i));
        SetField(s.Kommentar, i % 4 ? ""
                                    : "R\xFC"
                                      "ckruf, bitte");
        s.KwzWort = static_cast<std::uint16_t>(i % 9 ? 0 : 100 + i % 200);
    }
    return b.DateiBytes();
}

struct Inputs {
    Inputs() {
        const std::string& d = dir.path;
        Write(d + "/v207_2000.Gds", ShuffledV207(2000));
        Write(d + "/v207_200.Gds", ShuffledV207(200));
        Write(d + "/g.Gds", Charges2000());
        Write(d + "/t20000.TLB", PhoneBook(20000));
        Write(d + "/t2000.TLB", PhoneBook(2000));
        std::filesystem::create_directories(d + "/odbc");
        std::string driver;
        for (const char* candidate :
             {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
              "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so"})
            if (std::filesystem::exists(candidate))
                driver = candidate;
        Write(d + "/odbc/odbcinst.ini",
              "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" + driver + "\n");
        ::setenv("ODBCSYSINI", (d + "/odbc").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (d + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (d + "/data").c_str(), 1);
    }
    std::string operator()(const std::string& name) const { return dir.path + "/" + name; }
    TempFolder dir;
};

const Inputs& In() {
    static const Inputs inputs;
    return inputs;
}

struct Anchor {
    const char* name;
    std::vector<std::string> argv;
    std::string out = "/dev/null";
    std::string removeBefore = {}; // a file the anchor makes, removed before each run
};

// Runs the program and each anchor in turn; the program's output file, when
// it writes one, is removed before each run, as a fresh export finds it.
double AgainstAnchors(benchmark::State& state, const std::vector<std::string>& program,
                      const std::string& programOut, const std::vector<Anchor>& anchors,
                      const std::string& removeBefore = {}) {
    double p = 0;
    std::vector<double> a(anchors.size(), 0);
    std::string label = "anchor:";
    for (const Anchor& x : anchors)
        label += std::string(" ") + x.name;
    for (auto _ : state) {
        if (!removeBefore.empty())
            std::filesystem::remove(removeBefore);
        const double t = TimedRun(program, programOut);
        if (t < 0) {
            state.SkipWithError("the program failed");
            return -1;
        }
        p += t;
        for (std::size_t i = 0; i < anchors.size(); ++i) {
            // A fresh file, as the program makes one: no truncation to pay.
            if (anchors[i].out != "/dev/null")
                std::filesystem::remove(anchors[i].out);
            if (!anchors[i].removeBefore.empty())
                std::filesystem::remove(anchors[i].removeBefore);
            const double s = TimedRun(anchors[i].argv, anchors[i].out);
            if (s < 0) {
                state.SkipWithError((std::string("the anchor failed: ") + anchors[i].name).c_str());
                return -1;
            }
            a[i] += s;
        }
        state.SetIterationTime(t);
    }
    const auto n = static_cast<double>(state.iterations());
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        state.counters[std::string(anchors[i].name) + "_ms"] = a[i] * 1000 / n;
        state.counters[std::string("ratio_") + anchors[i].name] = p / a[i];
    }
    state.SetLabel(label);
    return p / n;
}

// The mean time of a command alone, for the growth figures.
// A file it makes is removed before each run, outside the time.
double Alone(const std::vector<std::string>& argv, const std::string& out, int times = 10,
             const std::string& removeBefore = {}) {
    double t = 0;
    for (int i = 0; i < times; ++i) {
        if (!removeBefore.empty())
            std::filesystem::remove(removeBefore);
        t += TimedRun(argv, out);
    }
    return t / times;
}

Anchor Cat(const std::string& file, const std::string& out = "/dev/null") {
    return {"cat", {"cat", file}, out};
}

// Started directly, as the program is: a shell in front would add its own
// start to the anchor.
Anchor Dd(const std::string& file, const std::string& out) {
    return {"dd_fsync", {"dd", "if=" + file, "of=" + out, "conv=fsync", "status=none"}, "/dev/null", out};
}

void BM_ConvertShuffled2000(benchmark::State& state) {
    const Inputs& in = In();
    const std::string out = in("conv.Gds");
    TimedRun({Cli(), "convert", in("v207_2000.Gds"), out});
    const std::string ref = in("conv-ref.Gds");
    std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
    const double t = AgainstAnchors(state, {Cli(), "convert", in("v207_2000.Gds"), out}, "/dev/null",
                                    {Cat(ref, in("cat.out")), Dd(ref, in("dd.out"))}, out);
    if (t > 0) {
        const double small = Alone({Cli(), "convert", in("v207_200.Gds"), in("conv200.Gds")}, "/dev/null", 10,
                                   in("conv200.Gds"));
        const double large = Alone({Cli(), "convert", in("v207_2000.Gds"), out}, "/dev/null", 10, out);
        state.counters["growth_2000_over_200"] = large / small;
    }
}
BENCHMARK(BM_ConvertShuffled2000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void Telb(benchmark::State& state, const char* command, bool durable) {
    const Inputs& in = In();
    const std::string out = in(std::string("telb-") + command + ".out");
    auto argv = [&](const std::string& book) {
        std::vector<std::string> a{Cli(), "telb", command, book};
        if (durable)
            a.push_back(out);
        return a;
    };
    const std::string ref = in(std::string("telb-") + command + ".ref");
    TimedRun(argv(in("t20000.TLB")), durable ? "/dev/null" : ref);
    if (durable)
        std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
    std::vector<Anchor> anchors{Cat(ref, durable ? in("cat.out") : "/dev/null")};
    if (durable)
        anchors.push_back(Dd(ref, in("dd.out")));
    const double t = AgainstAnchors(state, argv(in("t20000.TLB")), "/dev/null", anchors);
    if (t > 0)
        state.counters["growth_20000_over_2000"] =
            Alone(argv(in("t20000.TLB")), "/dev/null") / Alone(argv(in("t2000.TLB")), "/dev/null");
}

void BM_TelbShow20000(benchmark::State& state) {
    Telb(state, "show", false);
}
BENCHMARK(BM_TelbShow20000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TelbExportAscii20000(benchmark::State& state) {
    Telb(state, "export-ascii", true);
}
BENCHMARK(BM_TelbExportAscii20000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TelbExportCsv20000(benchmark::State& state) {
    Telb(state, "export-csv", true);
}
BENCHMARK(BM_TelbExportCsv20000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Evaluate2000(benchmark::State& state) {
    const Inputs& in = In();
    const std::vector<std::string> argv{Cli(), "evaluate", in("g.Gds")};
    TimedRun(argv, in("evaluate.ref"));
    AgainstAnchors(state, argv, "/dev/null", {Cat(in("evaluate.ref"))});
}
BENCHMARK(BM_Evaluate2000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PrintListText2000(benchmark::State& state) {
    const Inputs& in = In();
    const std::vector<std::string> argv{Cli(), "print", "list", in("g.Gds"), "--text", in("list.txt")};
    TimedRun(argv);
    const std::string ref = in("list.ref");
    std::filesystem::copy_file(in("list.txt"), ref, std::filesystem::copy_options::overwrite_existing);
    AgainstAnchors(state, argv, "/dev/null", {Cat(ref, in("cat.out")), Dd(ref, in("dd.out"))});
}
BENCHMARK(BM_PrintListText2000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExportDb2000(benchmark::State& state) {
    const Inputs& in = In();
    const std::string db = in("geb.db");
    const std::vector<std::string> argv{Cli(),     "export-db", in("g.Gds"), db,
                                        "--table", "Geb",       "--driver",  "SQLite3"};
    std::filesystem::remove(db);
    if (TimedRun(argv) < 0) {
        state.SkipWithError("export-db failed (libsqliteodbc missing?)");
        return;
    }
    // The same rows and the same table, for the shell's own import.
    TimedRun({"sqlite3", "-csv", db, "SELECT * FROM Geb"}, in("rows.csv"));
    const std::string create =
        "CREATE TABLE \"Geb\"(\"Summe\" integer, \"Dauer\" integer, \"Projekt\" integer, "
        "\"Tln\" text(3), \"Datum\" text(10), \"Uhrzeit\" text(6), \"Port\" integer, "
        "\"Msn\" integer, \"Rufnummer\" text(24) )";
    const std::string import = in("import.db");
    const Anchor anchor{"sqlite3_import",
                        {"sh", "-c",
                         "rm -f '" + import + "'; exec sqlite3 '" + import + "' '" + create +
                             "' BEGIN '.import --csv " + in("rows.csv") + " Geb' COMMIT"}};
    // The program's run goes through a shell as well, which removes the
    // database first, so that both pay for one shell.
    AgainstAnchors(state,
                   {"sh", "-c",
                    "rm -f '" + db + "'; exec '" + argv[0] + "' export-db '" + argv[2] + "' '" + db +
                        "' --table Geb --driver SQLite3"},
                   "/dev/null", {anchor});
    // Both tables must hold the same rows, or the anchor measured something else.
    TimedRun({"sqlite3", db, "SELECT count(*) FROM Geb"}, in("count-program"));
    TimedRun({"sqlite3", import, "SELECT count(*) FROM Geb"}, in("count-import"));
    std::ifstream a(in("count-program")), b(in("count-import"));
    std::string na, nb;
    a >> na;
    b >> nb;
    if (na.empty() || na != nb)
        state.SkipWithError(("rows: program " + na + ", import " + nb).c_str());
}
BENCHMARK(BM_ExportDb2000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
