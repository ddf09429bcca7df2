// Load and save of a full charge file (2000 records), each against a plain
// read or write of the same bytes; the counter "ratio" is program / plain.
// The save writes durably, so it is also held against a plain write that
// is synced as `dd conv=fsync` syncs it ("ratio_fsync").
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "data/DateiFormat.h"
#include "data/GebDaten.h"
#include "data/LoadDataFile.h"
#include "data/ReadWholeFile.h"
#include "data/RufnummerText.h"
#include "data/SaveChargesRange.h"

namespace {

using kalvoran::bench::Seconds;
using kalvoran::bench::TempFolder;
using Uhr = std::chrono::steady_clock;

// Fills a list to kCapacity with records that vary by index. Days stop at 28, so day and month
// form a real date whatever month they meet: record 59 gets month 1 + 59 % 12 = 12 and day 1 + 59
// % 28 = 4.
std::vector<kalvoran::GebSatz> FullFile() {
    std::vector<kalvoran::GebSatz> records(kalvoran::GebDaten::kCapacity);
    for (std::size_t i = 0; i < records.size(); ++i) {
        kalvoran::GebSatz& s = records[i];
        s.Betrag = static_cast<std::uint32_t>(i * 121);
        s.Dauer = static_cast<std::uint32_t>(i);
        s.Projekt = 0xFFFF;
        s.Tln = static_cast<std::uint8_t>(0x21 + i % 40);
        s.Jahr = 98;
        s.Monat = static_cast<std::uint8_t>(1 + i % 12);
        s.Tag = static_cast<std::uint8_t>(1 + i % 28);
        s.Stunde = static_cast<std::uint8_t>(i % 24);
        s.Minute = static_cast<std::uint8_t>(i % 60);
        // The appended index makes the numbers distinct and varies their length: record 7 gets
        // 08912347, record 1999 gets 08912341999.
        s.Nummer = kalvoran::RufnummerPacken("0891234" + std::to_string(i));
    }
    return records;
}

// Opening at the end makes tellg the file size, so the string gets its full length before one read
// fills it. seekg has to come before that read, which would otherwise start at the end and find
// nothing. The file must already exist, since the size is taken from it.
std::string ReadRaw(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Leaves flushing and closing to the stream's destructor, so both happen before the function
// returns and fall inside the caller's timed span. Nothing here waits for the disk.
void WriteRaw(const std::string& pfad, const std::string& bytes) {
    std::ofstream out(pfad, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// As `dd conv=fsync` writes: the bytes, then fsync of the file.
void WriteRawSynced(const std::string& pfad, const std::string& bytes) {
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    // write may take fewer bytes than offered, so n counts what went out and the next call
    // continues there: of 100000 bytes with 65536 taken first, the second call offers 34464.
    for (std::size_t n = 0; n < bytes.size();) {
        const ssize_t w = ::write(fd, bytes.data() + n, bytes.size() - n);
        if (w <= 0)
            break;
        n += static_cast<std::size_t>(w);
    }
    ::fsync(fd);
    ::close(fd);
}

// Times the program's load and the plain read back to back in one iteration, so both meet similar
// conditions. The file is written just before, so reads normally come from the page cache. The
// ratio rests on the clock readings t0 to t2; the time the library reports covers both parts.
void BM_ChargeFileLoad(benchmark::State& state) {
    TempFolder dir;
    const std::string pfad = dir.path + "/voll.Gds";
    const std::vector<kalvoran::GebSatz> records = FullFile();
    WriteRaw(pfad, kalvoran::GebDateiBytes(records));
    auto geb = std::make_unique<kalvoran::GebDaten>();
    auto anr = std::make_unique<kalvoran::AnrDaten>();
    Uhr::duration programm{}, raw{};
    for (auto _ : state) {
        auto t0 = Uhr::now();
        const kalvoran::DateiInhalt inhalt = kalvoran::ReadWholeFile(pfad);
        const kalvoran::LoadResult r =
            kalvoran::LoadDataFile(inhalt.Bytes, kalvoran::DatenArt::Charges, *geb, *anr);
        benchmark::DoNotOptimize(r);
        auto t1 = Uhr::now();
        std::string bytes = ReadRaw(pfad);
        benchmark::DoNotOptimize(bytes);
        auto t2 = Uhr::now();
        programm += t1 - t0;
        raw += t2 - t1;
    }
    // The loads reuse the same two containers, so the count must still be exactly kCapacity after
    // the last one.
    if (geb->Anzahl != kalvoran::GebDaten::kCapacity)
        state.SkipWithError("file did not load");
    state.SetLabel("anchor: ifstream read of the same file");
    // Both sums cover the same iterations, so their number cancels out: 30 ms against 20 ms gives
    // 1.5.
    state.counters["ratio"] = Seconds(programm) / Seconds(raw);
}
BENCHMARK(BM_ChargeFileLoad);

void BM_ChargeFileSave(benchmark::State& state) {
    TempFolder dir;
    const std::string pfad = dir.path + "/voll.Gds";
    const std::string rohPfad = dir.path + "/roh.Gds";
    auto geb = std::make_unique<kalvoran::GebDaten>();
    const std::vector<kalvoran::GebSatz> records = FullFile();
    std::copy(records.begin(), records.end(), geb->Satz.begin());
    geb->Anzahl = static_cast<std::uint16_t>(records.size());
    // The two dates enclose the generated records, which lie in year 98 with days up to 28; the
    // check in the loop expects kCapacity records in the file.
    geb->VonDatum = {98, 1, 1};
    geb->BisDatum = {98, 12, 31};
    const std::string bytes = kalvoran::GebDateiBytes(records);
    Uhr::duration programm{}, raw{}, sync{};
    for (auto _ : state) {
        auto t0 = Uhr::now();
        const kalvoran::SaveResult r = kalvoran::SaveChargesRange(*geb, pfad, kalvoran::SaveMode::Replace);
        benchmark::DoNotOptimize(r);
        auto t1 = Uhr::now();
        WriteRaw(rohPfad, bytes);
        auto t2 = Uhr::now();
        // Writes to the same file as the plain write, so opening it also truncates the bytes just
        // put there. The program's own file is not touched.
        WriteRawSynced(rohPfad, bytes);
        auto t3 = Uhr::now();
        programm += t1 - t0;
        raw += t2 - t1;
        sync += t3 - t2;
        // Tested after t3, so the check falls in none of the three spans. SkipWithError does not
        // leave a range-based loop by itself, hence the break. The times are added first, so the
        // ratios below have divisors even if the first save fails.
        if (!r.Written || r.Anzahl != kalvoran::GebDaten::kCapacity) {
            state.SkipWithError("file was not written");
            break;
        }
    }
    state.SetLabel("anchor: ofstream write of the same bytes; the same write with fsync (dd conv=fsync)");
    state.counters["ratio"] = Seconds(programm) / Seconds(raw);
    state.counters["ratio_fsync"] = Seconds(programm) / Seconds(sync);
}
BENCHMARK(BM_ChargeFileSave);

} // namespace
