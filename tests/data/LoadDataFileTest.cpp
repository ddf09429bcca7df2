/*
 * Runs the loader over generated files of eight versions and checks the records, their order, the
 * date range and the reported result. Versions lists for each version how to build a file from the
 * shared inputs and what must come out; EveryVersion runs the same tests over that table with
 * containers of its own and a fixed clock. Cut files, wrong counts and files of the other kind are
 * covered there, while capacity, unknown headers and the single-container call have tests of their
 * own.
 */
#include "data/LoadDataFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "support/DataFileFixtures.h"
#include "support/FakeClock.h"

namespace kalvoran {
namespace {

using test::Call;
using test::Charge;

// Four records in file order, not in date order; the last one is from 2005,
// so that the century rules matter.
std::vector<GebSatz> GebEingabe() {
    // Every amount is a multiple of ten and at most 65530, and each charge version must give it
    // back unchanged, so a new value has to fit the narrowest layout.
    return {Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 1, 2, 7),
            Charge(0x22, 97, 12, 24, 18, 30, 50, 60, "0301", 0, 10, 0xFFFF),
            Charge(0x23, 98, 2, 1, 0, 0, 0, 3600, "#1*0", 3, 11, 999),
            Charge(0x24, 5, 1, 15, 12, 0, 65530, 65535, "0123456789012345678901", 2, 9, 0)};
}

std::vector<AnrSatz> AnrEingabe() {
    // The dates match those of GebEingabe one by one, so the orders in Versions serve both kinds.
    return {Call(0x21, 98, 3, 5, 9, 5, "0891234", 30, 1, 2),
            Call(0xAA, 97, 12, 24, 18, 30, "0301", 40, 0, 10), Call(0x23, 98, 2, 1, 0, 0, "", 50, 3, 11),
            Call(0xFF, 5, 1, 15, 12, 0, "0123", 60, 2, 9)};
}

// The record as it comes back: which input, with which year.
struct Expected {
    int index;
    std::uint8_t jahr;
};

struct Version {
    const char* name;
    DatenArt art;
    DateiVersion version;
    // An empty anzahl writes the true count; a value replaces it while the four records stay,
    // which makes a header that disagrees with its content.
    std::function<std::string(std::optional<std::uint16_t> anzahl)> build; // the four records
    // Bytes of one record in the file, needed to cut a file inside a record.
    std::size_t satzSize;
    std::vector<Expected> order;
    // For calls the duration is missing too and is expected as 0; a missing project is expected as
    // 0xFFFF.
    bool ohnePortMsnProjekt; // the 40x versions
    // Separate from emptyEmpties because GebV300 differs in the two: its empty file clears the
    // container and still reports Geladen as false.
    bool leerGeladen;        // a count of 0 counts as loaded
    bool emptyEmpties;       // a count of 0 empties the container
};

// GoogleTest finds this through the argument's namespace; without it a failing case would be shown
// as raw bytes.
void PrintTo(const Version& v, std::ostream* os) {
    *os << v.name;
}

// The V1.0 files hold no year: read on 15 March 2026, March and earlier months
// are of 2026, later ones of 2025.
constexpr LocalDateTime kToday{2026, 3, 15, 10, 0, 0, 0};

std::vector<Version> Versions() {
    using O = std::optional<std::uint16_t>;
    // Each pair is input index and year. Sorting gives December 97, February 98, March 98 and then
    // January 05, which counts as 2005 and so comes last.
    const std::vector<Expected> dateiFolge = {{0, 98}, {1, 97}, {2, 98}, {3, 5}};
    const std::vector<Expected> sortiert = {{1, 97}, {2, 98}, {0, 98}, {3, 5}};
    // The V1.0 rows have orders of their own, as the year is rebuilt from the month: December
    // becomes 2025, and the January record from 2005 becomes 2026, which sorts it second among the
    // calls.
    return {
        {"GebV300", DatenArt::Charges, DateiVersion::GebV300,
         [](O n) { return test::GebV300Datei(GebEingabe(), n); }, 30, dateiFolge, false, false, true},
        {"GebV20", DatenArt::Charges, DateiVersion::GebV20,
         [](O n) { return test::GebV20Datei(GebEingabe(), n); }, 26, sortiert, false, false, false},
        {"GebV207", DatenArt::Charges, DateiVersion::GebV207,
         [](O n) { return test::GebV207Datei(GebEingabe(), n); }, 28, sortiert, false, false, false},
        {"Geb40xV11", DatenArt::Charges, DateiVersion::Geb40xV1,
         [](O n) { return test::Geb40xDatei(GebEingabe(), '1', n); }, 23, dateiFolge, true, false, false},
        {"Geb40xV10",
         DatenArt::Charges,
         DateiVersion::Geb40xV10,
         [](O n) { return test::Geb40xDatei(GebEingabe(), '0', n); },
         23,
         {{0, 26}, {1, 25}, {2, 26}, {3, 26}},
         true,
         false,
         false},
        {"AnrV20", DatenArt::Anrufe, DateiVersion::AnrV20,
         [](O n) { return test::AnrV20Datei(AnrEingabe(), n); }, 22, dateiFolge, false, true, true},
        {"Anr40xV11", DatenArt::Anrufe, DateiVersion::Anr40xV1,
         [](O n) { return test::Anr40xDatei(AnrEingabe(), '1', n); }, 17, sortiert, true, false, false},
        {"Anr40xV10",
         DatenArt::Anrufe,
         DateiVersion::Anr40xV10,
         [](O n) { return test::Anr40xDatei(AnrEingabe(), '0', n); },
         17,
         {{1, 25}, {3, 26}, {2, 26}, {0, 26}},
         true,
         false,
         false},
    };
}

// Each test gets a new pair of containers and the clock set to kToday, whatever version it runs
// for; the parameter's art decides which container the helpers look at.
class EveryVersion : public ::testing::TestWithParam<Version> {
protected:
    EveryVersion() : clock_(kToday), geb_(std::make_unique<GebDaten>()), anr_(std::make_unique<AnrDaten>()) {}

    LoadResult Laden(const std::string& bytes) { return LoadDataFile(bytes, GetParam().art, *geb_, *anr_); }
    bool IstGeb() const { return GetParam().art == DatenArt::Charges; }
    std::uint16_t Anzahl() const { return IstGeb() ? geb_->Anzahl : anr_->Anzahl; }

    // Marks the container so that a load that must not touch it shows.
    void Prefill() {
        geb_->Anzahl = 1;
        anr_->Anzahl = 1;
        // Four slots are enough, as the built files hold four records. No input has a duration of
        // 4711, so a slot that was written shows.
        for (std::size_t i = 0; i < 4; ++i) {
            geb_->Satz[i].Dauer = 4711;
            anr_->Satz[i].Dauer = 4711;
        }
        geb_->VonDatum = anr_->VonDatum = {1, 2, 3};
    }
    bool Unchanged() const {
        return IstGeb()
                   ? geb_->Anzahl == 1 && geb_->Satz[0].Dauer == 4711 && geb_->VonDatum == Datum{1, 2, 3}
                   : anr_->Anzahl == 1 && anr_->Satz[0].Dauer == 4711 && anr_->VonDatum == Datum{1, 2, 3};
    }

    test::FakeClock clock_;
    std::unique_ptr<GebDaten> geb_;
    std::unique_ptr<AnrDaten> anr_;
};

TEST_P(EveryVersion, LoadsTheRecordsInTheirOrderWithTheirDates) {
    const Version& v = GetParam();
    const LoadResult r = Laden(v.build(std::nullopt) + "trailing bytes are ignored");
    EXPECT_TRUE(r.Geladen);
    EXPECT_EQ(r.Version, v.version);
    EXPECT_FALSE(r.Beschaedigt);
    ASSERT_EQ(Anzahl(), 4);
    for (std::size_t i = 0; i < v.order.size(); ++i) {
        const Expected& e = v.order[i];
        if (IstGeb()) {
            GebSatz soll = GebEingabe()[e.index];
            soll.Jahr = e.jahr;
            if (v.ohnePortMsnProjekt) {
                soll.Port = soll.Msn = 0;
                soll.Projekt = 0xFFFF;
            }
            EXPECT_EQ(geb_->Satz[i], soll) << "slot " << i;
        } else {
            AnrSatz soll = AnrEingabe()[e.index];
            soll.Jahr = e.jahr;
            if (v.ohnePortMsnProjekt)
                soll.Port = soll.Msn = 0, soll.Dauer = 0;
            EXPECT_EQ(anr_->Satz[i], soll) << "slot " << i;
        }
    }
    const Datum von = IstGeb() ? geb_->VonDatum : anr_->VonDatum;
    const Datum bis = IstGeb() ? geb_->BisDatum : anr_->BisDatum;
    const int erster = v.order.front().index, letzter = v.order.back().index;
    // The range comes from the first and last slot, not from the extremes: in file order it starts
    // on 5 March 98 although record 1 is older.
    const Datum sollVon =
        IstGeb() ? Datum{v.order.front().jahr, GebEingabe()[erster].Monat, GebEingabe()[erster].Tag}
                 : Datum{v.order.front().jahr, AnrEingabe()[erster].Monat, AnrEingabe()[erster].Tag};
    const Datum sollBis =
        IstGeb() ? Datum{v.order.back().jahr, GebEingabe()[letzter].Monat, GebEingabe()[letzter].Tag}
                 : Datum{v.order.back().jahr, AnrEingabe()[letzter].Monat, AnrEingabe()[letzter].Tag};
    EXPECT_EQ(von, sollVon);
    EXPECT_EQ(bis, sollBis);
}

TEST_P(EveryVersion, TruncatedFileGivesOnlyTheWholeRecords) {
    const Version& v = GetParam();
    std::string bytes = v.build(std::nullopt);
    // For GebV300 45 of 142 bytes go, leaving 75 after the 22 before the records: two whole
    // records and half of the third.
    bytes.resize(bytes.size() - v.satzSize - v.satzSize / 2); // cut inside the third record
    Prefill();
    const LoadResult r = Laden(bytes);
    EXPECT_TRUE(r.Geladen);
    EXPECT_TRUE(r.Beschaedigt);
    EXPECT_EQ(r.Angegeben, 4u);
    EXPECT_EQ(r.Uebernommen, 2);
    EXPECT_EQ(Anzahl(), 2);
    // Slot 2 must still carry Prefill's mark; the count alone would hide a stray write there.
    const std::uint32_t dritter = IstGeb() ? geb_->Satz[2].Dauer : anr_->Satz[2].Dauer;
    EXPECT_EQ(dritter, 4711u) << "stored a record the file does not hold";
}

TEST_P(EveryVersion, CountOf65535IsBoundedByTheBytes) {
    Prefill();
    const LoadResult r = Laden(GetParam().build(65535));
    EXPECT_TRUE(r.Geladen);
    EXPECT_TRUE(r.Beschaedigt);
    EXPECT_EQ(r.Angegeben, 65535u);
    EXPECT_EQ(Anzahl(), 4);
}

TEST_P(EveryVersion, CountOfZero) {
    const Version& v = GetParam();
    Prefill();
    const LoadResult r = Laden(v.build(0));
    EXPECT_EQ(r.Geladen, v.leerGeladen);
    EXPECT_FALSE(r.Beschaedigt);
    if (v.emptyEmpties)
        EXPECT_EQ(Anzahl(), 0);
    else
        EXPECT_TRUE(Unchanged());
}

TEST_P(EveryVersion, FileEndingBeforeTheCountIsDamagedAndChangesNothing) {
    std::string bytes = GetParam().build(std::nullopt);
    const std::size_t kopf =
        GetParam().art == DatenArt::Charges
            ? (GetParam().version == DateiVersion::GebV300 || GetParam().version == DateiVersion::GebV20 ? 20
                                                                                                         : 32)
            : (GetParam().version == DateiVersion::AnrV20 ? 16 : 28);
    // kopf is the offset of the two-byte count, so one more byte leaves half of it.
    bytes.resize(kopf + 1);
    Prefill();
    const LoadResult r = Laden(bytes);
    EXPECT_FALSE(r.Geladen);
    EXPECT_TRUE(r.Beschaedigt);
    EXPECT_TRUE(Unchanged());
}

TEST_P(EveryVersion, FileOfTheOtherKindLoadsNothingAndSaysNothing) {
    Prefill();
    const DatenArt andere = IstGeb() ? DatenArt::Anrufe : DatenArt::Charges;
    // Both containers are passed, and both must keep their count of 1, since a mix-up could fill
    // either.
    const LoadResult r = LoadDataFile(GetParam().build(std::nullopt), andere, *geb_, *anr_);
    EXPECT_FALSE(r.Geladen);
    EXPECT_FALSE(r.Beschaedigt);
    EXPECT_EQ(r.Version, DateiVersion::Unbekannt);
    EXPECT_EQ(geb_->Anzahl, 1);
    EXPECT_EQ(anr_->Anzahl, 1);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(DataFiles, EveryVersion, ::testing::ValuesIn(Versions()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadDataFile, CountAboveTheCapacityTakesTheCapacity) {
    auto geb = std::make_unique<GebDaten>();
    auto anr = std::make_unique<AnrDaten>();
    std::vector<GebSatz> viele(2001, Charge(1, 98, 1, 1, 0, 0, 10, 1, "1"));
    // The record past the capacity gets its own Tln, so slot 1999 shows that the surplus is
    // dropped at the end.
    viele.back().Tln = 0x99;
    LoadResult r = LoadDataFile(test::GebV300Datei(viele), DatenArt::Charges, *geb, *anr);
    EXPECT_TRUE(r.Geladen);
    EXPECT_TRUE(r.Beschaedigt);
    EXPECT_EQ(geb->Anzahl, 2000);
    EXPECT_EQ(geb->Satz[1999].Tln, 1);

    std::vector<AnrSatz> anrufe(151, Call(1, 98, 1, 1, 0, 0, "1"));
    r = LoadDataFile(test::AnrV20Datei(anrufe), DatenArt::Anrufe, *geb, *anr);
    EXPECT_TRUE(r.Geladen);
    EXPECT_TRUE(r.Beschaedigt);
    EXPECT_EQ(anr->Anzahl, 150);
}

TEST(LoadDataFile, UnknownHeadersLoadNothingAndSayNothing) {
    auto geb = std::make_unique<GebDaten>();
    auto anr = std::make_unique<AnrDaten>();
    geb->Anzahl = 3;
    const std::string kopf40x = test::Geb40xDatei({Charge(1, 98, 1, 1, 0, 0, 10, 1, "1")}, '1');
    std::string nichtZiffer = kopf40x;
    nichtZiffer[30] = 'x';
    std::string v300OhneNull = test::GebV300Datei({Charge(1, 98, 1, 1, 0, 0, 10, 1, "1")});
    v300OhneNull[17] = ' '; // "Gebuehrend. V3.00 " is not the header
    // Inputs too short for a header count as unknown, not as damaged, and leave the count of 3
    // alone.
    for (const std::string& bytes : {std::string(), std::string("G"), std::string(100, '\0'),
                                     std::string("Gebuehrend. V3.0"), nichtZiffer, v300OhneNull}) {
        const LoadResult r = LoadDataFile(bytes, DatenArt::Charges, *geb, *anr);
        EXPECT_FALSE(r.Geladen);
        EXPECT_FALSE(r.Beschaedigt);
        EXPECT_EQ(r.Version, DateiVersion::Unbekannt);
        EXPECT_EQ(geb->Anzahl, 3);
    }
}

TEST(LoadDataFile, AnyLastDigitOfThe40xHeader) {
    auto geb = std::make_unique<GebDaten>();
    auto anr = std::make_unique<AnrDaten>();
    // Digits above 1 load as the version with years; '0' alone among those tested picks the one
    // without.
    EXPECT_EQ(LoadDataFile(test::Geb40xDatei({Charge(1, 98, 1, 1, 0, 0, 10, 1, "1")}, '7'), DatenArt::Charges,
                           *geb, *anr)
                  .Version,
              DateiVersion::Geb40xV1);
    EXPECT_EQ(
        LoadDataFile(test::Anr40xDatei({Call(1, 98, 1, 1, 0, 0, "1")}, '9'), DatenArt::Anrufe, *geb, *anr)
            .Version,
        DateiVersion::Anr40xV1);
}

TEST(LoadDataFile, OneKindIntoItsOwnContainer) {
    auto anr = std::make_unique<AnrDaten>();
    // No art is passed: the container's type settles the kind.
    EXPECT_TRUE(LoadDataFile(test::AnrV20Datei(AnrEingabe()), *anr).Geladen);
    EXPECT_EQ(anr->Anzahl, 4);
}

} // namespace
} // namespace kalvoran
