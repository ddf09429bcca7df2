/*
 * Loads stored sample files of the charge and call versions in its tables and compares each field
 * with values written out by hand. Both tests walk a table: Fixture reads the bytes, LoadWhole
 * loads them into fresh containers and checks the version, then the records and the date range are
 * compared. Files of the current versions are also written again and must match their source
 * bytes. The clock is fixed first, since the V1.0 files take their years from it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/DateiFormat.h"
#include "data/LoadDataFile.h"
#include "data/RufnummerText.h"
#include "support/FakeClock.h"
#include "support/TestPaths.h"

namespace kalvoran {
namespace {

// The files under tests/data/fixtures are laid byte by byte from the file
// layouts (fixtures/lay.py), not by the program's writers: a misreading shared
// by a reader and a writer of ours shows here.

std::string Fixture(const std::string& name) {
    // Binary mode keeps line-end bytes from being translated on Windows. A file that can't be
    // opened gives an empty string, which LoadWhole reports as a failure.
    std::ifstream in(test::TestDataDir() + "/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What every fixture must do whatever its kind: be there, load whole and
// report the version it is laid in.
void LoadWhole(const std::string& bytes, DatenArt art, DateiVersion version, GebDaten& geb, AnrDaten& anr) {
    // A failed ASSERT leaves just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_FALSE(bytes.empty());
    const LoadResult r = LoadDataFile(bytes, art, geb, anr);
    EXPECT_TRUE(r.Geladen);
    EXPECT_FALSE(r.Beschaedigt);
    EXPECT_EQ(r.Version, version);
}

// One record as it must come out of the loader, every field.
struct Geb {
    // The tables fill this by position, so the field order here must match their rows.
    std::uint32_t betrag, dauer;
    std::uint16_t projekt;
    int tln, jahr, monat, tag, stunde, minute, port, msn;
    std::string nummer;
};
// Duration comes first and Tln follows the time here, unlike in Geb; rows can't be copied from one
// table to the other.
struct Anr {
    int dauer, jahr, monat, tag, stunde, minute, tln, port, msn;
    std::string nummer;
};

// The literal is split because a c right after E4 would be read as another hex digit of the
// escape.
const std::string kPrivate = "Privatgespr\xE4"
                             "ch";
// The 5 March 1998 record, shared by three charge files: first in V3.00, last in the two that are
// sorted by date.
const Geb kGebA{1210, 125, 7, 0x21, 98, 3, 5, 9, 5, 0, 1, "0891234"};

struct GebFall {
    const char* datei;
    DateiVersion version;
    std::vector<Geb> records;
    // Dates of the first and last record as loaded, not the earliest and latest: GebV300.Gds
    // expects 5 March 1998 as its start although its second record is from December 1997.
    Datum von, bis;
};

// Read on 15 March 2026: the V1.0 files' months after March are of 2025.
constexpr LocalDateTime kToday{2026, 3, 15, 10, 0, 0, 0};

TEST(FixtureFiles, ChargeFilesOfEveryVersion) {
    test::FakeClock clock(kToday);
    const GebFall faelle[] = {
        {"GebV300.Gds",
         DateiVersion::GebV300,
         {kGebA,
          {0xFFFFFFFF, 3600, 0xFFFF, 0x22, 97, 12, 24, 18, 30, 1, 10, kPrivate},
          {70000, 65537, 999, 0x00, 5, 1, 15, 12, 0, 3, 11, "#1*0"}},
         {98, 3, 5},
         {5, 1, 15}},
        // Older versions are put in date order.
        {"GebV20.Gds",
         DateiVersion::GebV20,
         {{50, 60, 0xFFFF, 0x22, 97, 12, 24, 18, 30, 1, 10, "0301"},
          {65530, 3600, 999, 0x23, 98, 2, 1, 0, 0, 3, 11, "#1*0"},
          kGebA},
         {97, 12, 24},
         {98, 3, 5}},
        {"GebV207.Gds",
         DateiVersion::GebV207,
         {{74565, 60, 0xFFFF, 0x22, 97, 12, 24, 18, 30, 1, 10, "0301"},
          {0, 3600, 999, 0x23, 98, 2, 1, 0, 0, 3, 11, "#1*0"},
          kGebA},
         {97, 12, 24},
         {98, 3, 5}},
        // Amounts in hundredths, no project, port or MSN; file order kept.
        {"Geb40xV11.Gds",
         DateiVersion::Geb40xV1,
         {{1210, 125, 0xFFFF, 0x21, 98, 3, 5, 9, 5, 0, 0, "0891234"},
          {50, 60, 0xFFFF, 0x22, 97, 12, 24, 18, 30, 0, 0, "0301"},
          {65530, 3600, 0xFFFF, 0x23, 5, 1, 15, 12, 0, 0, 0, "#1*0"}},
         {98, 3, 5},
         {5, 1, 15}},
        {"Geb40xV10.Gds",
         DateiVersion::Geb40xV10,
         {{1210, 125, 0xFFFF, 0x21, 26, 3, 5, 9, 5, 0, 0, "0891234"},
          {50, 60, 0xFFFF, 0x22, 25, 12, 24, 18, 30, 0, 0, "0301"},
          {65530, 3600, 0xFFFF, 0x23, 26, 2, 1, 0, 0, 0, 0, "#1*0"}},
         {26, 3, 5},
         {26, 2, 1}},
    };
    for (const GebFall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const std::string bytes = Fixture(f.datei);
        // New containers for each file, so that nothing left from one case can satisfy the next.
        auto geb = std::make_unique<GebDaten>();
        auto anr = std::make_unique<AnrDaten>();
        ASSERT_NO_FATAL_FAILURE(LoadWhole(bytes, DatenArt::Charges, f.version, *geb, *anr));
        // Must stop here on a mismatch, as the loop indexes the container by the expected count.
        ASSERT_EQ(geb->Anzahl, f.records.size());
        for (std::size_t i = 0; i < f.records.size(); ++i) {
            SCOPED_TRACE(i);
            const GebSatz& s = geb->Satz[i];
            const Geb& e = f.records[i];
            EXPECT_EQ(s.Betrag, e.betrag);
            EXPECT_EQ(s.Dauer, e.dauer);
            EXPECT_EQ(s.Projekt, e.projekt);
            EXPECT_EQ(s.Tln, e.tln);
            EXPECT_EQ(s.Jahr, e.jahr);
            EXPECT_EQ(s.Monat, e.monat);
            EXPECT_EQ(s.Tag, e.tag);
            EXPECT_EQ(s.Stunde, e.stunde);
            EXPECT_EQ(s.Minute, e.minute);
            EXPECT_EQ(s.Port, e.port);
            EXPECT_EQ(s.Msn, e.msn);
            EXPECT_EQ(RufnummerText(s.Nummer), e.nummer);
        }
        EXPECT_EQ(geb->VonDatum, f.von);
        EXPECT_EQ(geb->BisDatum, f.bis);
        // The current version comes back byte for byte from the program's writer.
        if (f.version == DateiVersion::GebV300) {
            // The span ends at Anzahl, so the unused slots of the container aren't written.
            EXPECT_EQ(GebDateiBytes(std::span<const GebSatz>(geb->Satz.data(), geb->Anzahl)), bytes);
        }
    }
}

// The call counterpart of GebFall; von and bis again follow record order, so AnrV20.ANR has a bis
// of 1 February 1998 that lies before its von of 5 March.
struct AnrFall {
    const char* datei;
    DateiVersion version;
    std::vector<Anr> records;
    Datum von, bis;
};

TEST(FixtureFiles, CallFilesOfEveryVersion) {
    test::FakeClock clock(kToday);
    const AnrFall faelle[] = {
        // The current version keeps the file's order.
        {"AnrV20.ANR",
         DateiVersion::AnrV20,
         {{30, 98, 3, 5, 9, 5, 0xAA, 0, 1, "0891234"},
          {300, 97, 12, 24, 18, 30, 0x21, 2, 10, "0301"},
          {0, 98, 2, 1, 0, 0, 0xFF, 3, 11, ""}},
         {98, 3, 5},
         {98, 2, 1}},
        // 40x: no duration, port or MSN; put in date order.
        {"Anr40xV11.ANR",
         DateiVersion::Anr40xV1,
         {{0, 97, 12, 24, 18, 30, 0x21, 0, 0, "0301"},
          {0, 98, 2, 1, 0, 0, 0x23, 0, 0, ""},
          {0, 98, 3, 5, 9, 5, 0xAA, 0, 0, "0891234"}},
         {97, 12, 24},
         {98, 3, 5}},
        {"Anr40xV10.ANR",
         DateiVersion::Anr40xV10,
         {{0, 25, 12, 24, 18, 30, 0x21, 0, 0, "0301"},
          {0, 26, 2, 1, 0, 0, 0x23, 0, 0, ""},
          {0, 26, 3, 5, 9, 5, 0xAA, 0, 0, "0891234"}},
         {25, 12, 24},
         {26, 3, 5}},
    };
    for (const AnrFall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const std::string bytes = Fixture(f.datei);
        auto geb = std::make_unique<GebDaten>();
        auto anr = std::make_unique<AnrDaten>();
        ASSERT_NO_FATAL_FAILURE(LoadWhole(bytes, DatenArt::Anrufe, f.version, *geb, *anr));
        ASSERT_EQ(anr->Anzahl, f.records.size());
        for (std::size_t i = 0; i < f.records.size(); ++i) {
            SCOPED_TRACE(i);
            const AnrSatz& s = anr->Satz[i];
            const Anr& e = f.records[i];
            EXPECT_EQ(s.Dauer, e.dauer);
            EXPECT_EQ(s.Jahr, e.jahr);
            EXPECT_EQ(s.Monat, e.monat);
            EXPECT_EQ(s.Tag, e.tag);
            EXPECT_EQ(s.Stunde, e.stunde);
            EXPECT_EQ(s.Minute, e.minute);
            EXPECT_EQ(s.Tln, e.tln);
            EXPECT_EQ(s.Port, e.port);
            EXPECT_EQ(s.Msn, e.msn);
            // An empty number must come back as empty text, as in the 1 February records.
            EXPECT_EQ(RufnummerText(s.Nummer), e.nummer);
        }
        EXPECT_EQ(anr->VonDatum, f.von);
        EXPECT_EQ(anr->BisDatum, f.bis);
        if (f.version == DateiVersion::AnrV20) {
            // Comparing whole files also catches header or padding bytes that the field checks
            // can't see.
            EXPECT_EQ(AnrDateiBytes(std::span<const AnrSatz>(anr->Satz.data(), anr->Anzahl)), bytes);
        }
    }
}

} // namespace
} // namespace kalvoran
