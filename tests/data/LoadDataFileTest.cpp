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

using test::Anruf;
using test::Gebuehr;

// Four records in file order, not in date order; the last one is from 2005,
// so that the century rules matter.
std::vector<GebSatz> GebEingabe() {
    return {Gebuehr(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 1, 2, 7),
            Gebuehr(0x22, 97, 12, 24, 18, 30, 50, 60, "0301", 0, 10, 0xFFFF),
            Gebuehr(0x23, 98, 2, 1, 0, 0, 0, 3600, "#1*0", 3, 11, 999),
            Gebuehr(0x24, 5, 1, 15, 12, 0, 65530, 65535, "0123456789012345678901", 2, 9, 0)};
}

std::vector<AnrSatz> AnrEingabe() {
    return {Anruf(0x21, 98, 3, 5, 9, 5, "0891234", 30, 1, 2),
            Anruf(0xAA, 97, 12, 24, 18, 30, "0301", 40, 0, 10), Anruf(0x23, 98, 2, 1, 0, 0, "", 50, 3, 11),
            Anruf(0xFF, 5, 1, 15, 12, 0, "0123", 60, 2, 9)};
}

// The record as it comes back: which input, with which year.
struct Erwartet {
    int index;
    std::uint8_t jahr;
};

struct Version {
    const char* name;
    DatenArt art;
    DateiVersion version;
    std::function<std::string(std::optional<std::uint16_t> anzahl)> bauen; // the four records
    std::size_t satzGroesse;
    std::vector<Erwartet> reihenfolge;
    bool ohnePortMsnProjekt; // the 40x versions
    bool leerGeladen;        // a count of 0 counts as loaded
    bool leerLeert;          // a count of 0 empties the container
};

void PrintTo(const Version& v, std::ostream* os) {
    *os << v.name;
}

// The V1.0 files hold no year: read on 15 March 2026, March and earlier months
// are of 2026, later ones of 2025.
constexpr LocalDateTime kHeute{2026, 3, 15, 10, 0, 0, 0};

std::vector<Version> Versionen() {
    using O = std::optional<std::uint16_t>;
    const std::vector<Erwartet> dateiFolge = {{0, 98}, {1, 97}, {2, 98}, {3, 5}};
    const std::vector<Erwartet> sortiert = {{1, 97}, {2, 98}, {0, 98}, {3, 5}};
    return {
        {"GebV300", DatenArt::Gebuehren, DateiVersion::GebV300,
         [](O n) { return test::GebV300Datei(GebEingabe(), n); }, 30, dateiFolge, false, false, true},
        {"GebV20", DatenArt::Gebuehren, DateiVersion::GebV20,
         [](O n) { return test::GebV20Datei(GebEingabe(), n); }, 26, sortiert, false, false, false},
        {"GebV207", DatenArt::Gebuehren, DateiVersion::GebV207,
         [](O n) { return test::GebV207Datei(GebEingabe(), n); }, 28, sortiert, false, false, false},
        {"Geb40xV11", DatenArt::Gebuehren, DateiVersion::Geb40xV1,
         [](O n) { return test::Geb40xDatei(GebEingabe(), '1', n); }, 23, dateiFolge, true, false, false},
        {"Geb40xV10",
         DatenArt::Gebuehren,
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

class JedeVersion : public ::testing::TestWithParam<Version> {
protected:
    JedeVersion() : clock_(kHeute), geb_(std::make_unique<GebDaten>()), anr_(std::make_unique<AnrDaten>()) {}

    LadeErgebnis Laden(const std::string& bytes) { return LoadDataFile(bytes, GetParam().art, *geb_, *anr_); }
    bool IstGeb() const { return GetParam().art == DatenArt::Gebuehren; }
    std::uint16_t Anzahl() const { return IstGeb() ? geb_->Anzahl : anr_->Anzahl; }

    // Marks the container so that a load that must not touch it shows.
    void Vorbelegen() {
        geb_->Anzahl = 1;
        anr_->Anzahl = 1;
        for (std::size_t i = 0; i < 4; ++i) {
            geb_->Satz[i].Dauer = 4711;
            anr_->Satz[i].Dauer = 4711;
        }
        geb_->VonDatum = anr_->VonDatum = {1, 2, 3};
    }
    bool Unveraendert() const {
        return IstGeb()
                   ? geb_->Anzahl == 1 && geb_->Satz[0].Dauer == 4711 && geb_->VonDatum == Datum{1, 2, 3}
                   : anr_->Anzahl == 1 && anr_->Satz[0].Dauer == 4711 && anr_->VonDatum == Datum{1, 2, 3};
    }

    test::FakeClock clock_;
    std::unique_ptr<GebDaten> geb_;
    std::unique_ptr<AnrDaten> anr_;
};

TEST_P(JedeVersion, LoadsTheRecordsInTheirOrderWithTheirDates) {
    const Version& v = GetParam();
    const LadeErgebnis r = Laden(v.bauen(std::nullopt) + "trailing bytes are ignored");
    EXPECT_TRUE(r.Geladen);
    EXPECT_EQ(r.Version, v.version);
    EXPECT_FALSE(r.Beschaedigt);
    ASSERT_EQ(Anzahl(), 4);
    for (std::size_t i = 0; i < v.reihenfolge.size(); ++i) {
        const Erwartet& e = v.reihenfolge[i];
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
    const int erster = v.reihenfolge.front().index, letzter = v.reihenfolge.back().index;
    const Datum sollVon =
        IstGeb() ? Datum{v.reihenfolge.front().jahr, GebEingabe()[erster].Monat, GebEingabe()[erster].Tag}
                 : Datum{v.reihenfolge.front().jahr, AnrEingabe()[erster].Monat, AnrEingabe()[erster].Tag};
    const Datum sollBis =
        IstGeb() ? Datum{v.reihenfolge.back().jahr, GebEingabe()[letzter].Monat, GebEingabe()[letzter].Tag}
                 : Datum{v.reihenfolge.back().jahr, AnrEingabe()[letzter].Monat, AnrEingabe()[letzter].Tag};
    EXPECT_EQ(von, sollVon);
    EXPECT_EQ(bis, sollBis);
}

TEST_P(JedeVersion, TruncatedFileGivesOnlyTheWholeRecords) {
    const Version& v = GetParam();
    std::string bytes = v.bauen(std::nullopt);
    bytes.resize(bytes.size() - v.satzGroesse - v.satzGroesse / 2); // cut inside the third record
    Vorbelegen();
    const LadeErgebnis r = Laden(bytes);
    EXPECT_TRUE(r.Geladen);
    EXPECT_TRUE(r.Beschaedigt);
    EXPECT_EQ(r.Angegeben, 4u);
    EXPECT_EQ(r.Uebernommen, 2);
    EXPECT_EQ(Anzahl(), 2);
    const std::uint32_t dritter = IstGeb() ? geb_->Satz[2].Dauer : anr_->Satz[2].Dauer;
    EXPECT_EQ(dritter, 4711u) << "stored a record the file does not hold";
}

TEST_P(JedeVersion, CountOf65535IsBoundedByTheBytes) {
    Vorbelegen();
    const LadeErgebnis r = Laden(GetParam().bauen(65535));
    EXPECT_TRUE(r.Geladen);
    EXPECT_TRUE(r.Beschaedigt);
    EXPECT_EQ(r.Angegeben, 65535u);
    EXPECT_EQ(Anzahl(), 4);
}

TEST_P(JedeVersion, CountOfZero) {
    const Version& v = GetParam();
    Vorbelegen();
    const LadeErgebnis r = Laden(v.bauen(0));
    EXPECT_EQ(r.Geladen, v.leerGeladen);
    EXPECT_FALSE(r.Beschaedigt);
    if (v.leerLeert)
        EXPECT_EQ(Anzahl(), 0);
    else
        EXPECT_TRUE(Unveraendert());
}

TEST_P(JedeVersion, FileEndingBeforeTheCountIsDamagedAndChangesNothing) {
    std::string bytes = GetParam().bauen(std::nullopt);
    const std::size_t kopf =
        GetParam().art == DatenArt::Gebuehren
            ? (GetParam().version == DateiVersion::GebV300 || GetParam().version == DateiVersion::GebV20 ? 20
                                                                                                         : 32)
            : (GetParam().version == DateiVersion::AnrV20 ? 16 : 28);
    bytes.resize(kopf + 1);
    Vorbelegen();
    const LadeErgebnis r = Laden(bytes);
    EXPECT_FALSE(r.Geladen);
    EXPECT_TRUE(r.Beschaedigt);
    EXPECT_TRUE(Unveraendert());
}

TEST_P(JedeVersion, FileOfTheOtherKindLoadsNothingAndSaysNothing) {
    Vorbelegen();
    const DatenArt andere = IstGeb() ? DatenArt::Anrufe : DatenArt::Gebuehren;
    const LadeErgebnis r = LoadDataFile(GetParam().bauen(std::nullopt), andere, *geb_, *anr_);
    EXPECT_FALSE(r.Geladen);
    EXPECT_FALSE(r.Beschaedigt);
    EXPECT_EQ(r.Version, DateiVersion::Unbekannt);
    EXPECT_EQ(geb_->Anzahl, 1);
    EXPECT_EQ(anr_->Anzahl, 1);
}

INSTANTIATE_TEST_SUITE_P(DataFiles, JedeVersion, ::testing::ValuesIn(Versionen()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadDataFile, CountAboveTheCapacityTakesTheCapacity) {
    auto geb = std::make_unique<GebDaten>();
    auto anr = std::make_unique<AnrDaten>();
    std::vector<GebSatz> viele(2001, Gebuehr(1, 98, 1, 1, 0, 0, 10, 1, "1"));
    viele.back().Tln = 0x99;
    LadeErgebnis r = LoadDataFile(test::GebV300Datei(viele), DatenArt::Gebuehren, *geb, *anr);
    EXPECT_TRUE(r.Geladen);
    EXPECT_TRUE(r.Beschaedigt);
    EXPECT_EQ(geb->Anzahl, 2000);
    EXPECT_EQ(geb->Satz[1999].Tln, 1);

    std::vector<AnrSatz> anrufe(151, Anruf(1, 98, 1, 1, 0, 0, "1"));
    r = LoadDataFile(test::AnrV20Datei(anrufe), DatenArt::Anrufe, *geb, *anr);
    EXPECT_TRUE(r.Geladen);
    EXPECT_TRUE(r.Beschaedigt);
    EXPECT_EQ(anr->Anzahl, 150);
}

TEST(LoadDataFile, UnknownHeadersLoadNothingAndSayNothing) {
    auto geb = std::make_unique<GebDaten>();
    auto anr = std::make_unique<AnrDaten>();
    geb->Anzahl = 3;
    const std::string kopf40x = test::Geb40xDatei({Gebuehr(1, 98, 1, 1, 0, 0, 10, 1, "1")}, '1');
    std::string nichtZiffer = kopf40x;
    nichtZiffer[30] = 'x';
    std::string v300OhneNull = test::GebV300Datei({Gebuehr(1, 98, 1, 1, 0, 0, 10, 1, "1")});
    v300OhneNull[17] = ' '; // "Gebuehrend. V3.00 " is not the header
    for (const std::string& bytes : {std::string(), std::string("G"), std::string(100, '\0'),
                                     std::string("Gebuehrend. V3.0"), nichtZiffer, v300OhneNull}) {
        const LadeErgebnis r = LoadDataFile(bytes, DatenArt::Gebuehren, *geb, *anr);
        EXPECT_FALSE(r.Geladen);
        EXPECT_FALSE(r.Beschaedigt);
        EXPECT_EQ(r.Version, DateiVersion::Unbekannt);
        EXPECT_EQ(geb->Anzahl, 3);
    }
}

TEST(LoadDataFile, AnyLastDigitOfThe40xHeader) {
    auto geb = std::make_unique<GebDaten>();
    auto anr = std::make_unique<AnrDaten>();
    EXPECT_EQ(LoadDataFile(test::Geb40xDatei({Gebuehr(1, 98, 1, 1, 0, 0, 10, 1, "1")}, '7'),
                           DatenArt::Gebuehren, *geb, *anr)
                  .Version,
              DateiVersion::Geb40xV1);
    EXPECT_EQ(
        LoadDataFile(test::Anr40xDatei({Anruf(1, 98, 1, 1, 0, 0, "1")}, '9'), DatenArt::Anrufe, *geb, *anr)
            .Version,
        DateiVersion::Anr40xV1);
}

TEST(LoadDataFile, OneKindIntoItsOwnContainer) {
    auto anr = std::make_unique<AnrDaten>();
    EXPECT_TRUE(LoadDataFile(test::AnrV20Datei(AnrEingabe()), *anr).Geladen);
    EXPECT_EQ(anr->Anzahl, 4);
}

} // namespace
} // namespace kalvoran
