/*
 * Checks the evaluation of charge records without a window: selecting rows, summing, re-rating,
 * cell texts, sorting, statistics, the selection tree, charts and the filter dialog's rules. Most
 * tests add records to a Fixture, call Run and read the rows, sums and participant table that it
 * leaves in the Auswertung object. Selecting by participant needs a first run, because the code is
 * a place in the table which that run fills. Rows are indexes into the records, so sorting
 * reorders the rows and leaves the records alone. Amounts are thousandths of the currency unit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/StringTable.h"
#include "base/Text.h"
#include "data/RufnummerText.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Charts.h"
#include "evaluation/FilterRules.h"
#include "settings/Grundeinst.h"
#include "support/GermanNumericLocale.h"

namespace kalvoran {
namespace {

// Each record lasts 65 seconds and has project 0xFFFF, meaning none, unless a test changes it.
// Expected durations are therefore multiples of 65.
GebSatz Satz(std::uint8_t tln, std::uint8_t tag, std::uint8_t monat, std::uint8_t jahr, std::uint8_t stunde,
             std::uint8_t minute, std::uint32_t betrag, const std::string& nummer = "0301234") {
    GebSatz s;
    s.Tln = tln;
    s.Tag = tag;
    s.Monat = monat;
    s.Jahr = jahr;
    s.Stunde = stunde;
    s.Minute = minute;
    s.Betrag = betrag;
    s.Dauer = 65;
    s.Projekt = 0xFFFF;
    s.Nummer = RufnummerPacken(nummer);
    return s;
}

// The Auswertung object lives across runs, so table, selection and sort flags of one run are there
// for the next. Tests set only those functions in q whose answers they need.
struct Fixture {
    std::unique_ptr<GebDaten> d = std::make_unique<GebDaten>();
    Grundeinst g;
    AuswertungSources q;
    Auswertung a;

    void Add(const GebSatz& s) { d->Satz[d->Anzahl++] = s; }
    // The range of the window's opening: everything from 1.1.98 to 31.12.30.
    void WholePeriod() {
        // Years are stored with two digits: 98 is 1998 and 30 is 2030, so the end lies after the
        // start although its number is smaller.
        d->VonDatum = {98, 1, 1};
        d->BisDatum = {30, 12, 31};
    }
    bool Run(bool aus = false) { return RunEvaluation(a, *d, g, q, aus); }
    std::string Cell(std::size_t z, int s) { return CellText(a, *d, g, q, z, s); }
};

TEST(Auswertung, AllesSumsKnownAmountsAndCountsUnknownOnes) {
    Fixture f;
    f.WholePeriod();
    f.Add(Satz(0x21, 10, 3, 98, 9, 0, 1210));
    f.Add(Satz(0x22, 10, 3, 98, 9, 5, kBetragUnbekannt));
    f.Add(Satz(255, 10, 3, 98, 9, 6, 5000)); // left out everywhere
    f.Add(Satz(0x23, 11, 3, 98, 9, 7, 790));
    EXPECT_FALSE(f.Run());
    ASSERT_EQ(f.a.zeilen.size(), 3u);
    // The record of participant 255 is skipped. The unknown amount counts as a call and adds its
    // duration, but no money: 1210 + 790 = 2000, and 3 * 65 = 195 seconds.
    EXPECT_EQ(f.a.summen.Anzahl, 3);
    EXPECT_EQ(f.a.summen.Betrag, 2000u);
    EXPECT_EQ(f.a.summen.Dauer, 195u);
    EXPECT_EQ(f.a.summen.Erster.Minute, 0);
    EXPECT_EQ(f.a.summen.Letzter.Minute, 7);
    EXPECT_EQ(f.Cell(1, 6), "keine Info");
    EXPECT_EQ(f.Cell(1, 7), "0");
    EXPECT_EQ(f.Cell(0, 6), "   1,210 DM");
    // One unit costs 121 thousandths here, so 1210 make 10 units.
    EXPECT_EQ(f.Cell(0, 7), "  10");
    EXPECT_EQ(f.Cell(0, 3), "10.03.98    9:00");
    EXPECT_EQ(f.Cell(0, 4), " 0.01:05");
    // Participant table in order of first appearance.
    EXPECT_EQ(f.a.TlnTabelle[0], 0x21);
    EXPECT_EQ(f.a.TlnTabelle[2], 0x23);
    // 255 marks a free place in the table, here the first one after the three participants found.
    EXPECT_EQ(f.a.TlnTabelle[3], 255);
}

TEST(Auswertung, ReRatesWithTheListedParticipantsSettlementFactor) {
    Fixture f;
    f.WholePeriod();
    f.q.tlnSuchen = [](std::uint8_t tln) -> std::optional<AuswertungSources::Teilnehmer> {
        if (tln == 0x21)
            return AuswertungSources::Teilnehmer{1, 150};
        return std::nullopt;
    };
    f.Add(Satz(0x21, 10, 3, 98, 9, 0, 1210));
    f.Add(Satz(0x22, 10, 3, 98, 9, 1, 1000));
    // 1300 is 10 whole units and 90 thousandths: the part of a unit goes.
    f.Add(Satz(0x21, 10, 3, 98, 9, 2, 1300));
    f.Run();
    // The first run has entered 0x21 at place 0 and 0x22 at place 1, and Auswahl now refers to
    // those places.
    f.a.treeBuilt = true;
    f.a.Auswahl = 0; // participant 21
    f.Run(true);
    ASSERT_EQ(f.a.zeilen.size(), 2u);
    // 1210 / 121 = 10 units, and 10 * 150 = 1500. The amount 1300 also has 10 whole units, so both
    // rows show the same and the sum is 3000.
    EXPECT_EQ(f.Cell(0, 6), "   1,500 DM");
    EXPECT_EQ(f.Cell(1, 6), "   1,500 DM");
    EXPECT_EQ(f.a.summen.Betrag, 3000u);
    EXPECT_EQ(f.a.Faktor, 150);
    // An unlisted participant keeps its amounts, in the sum and in the cell.
    f.a.Auswahl = 1;
    f.Run(true);
    // 1000 is no multiple of 121. Had it been converted to units and back at 121, it would show as
    // 8 * 121 = 968.
    EXPECT_EQ(f.a.summen.Betrag, 1000u);
    EXPECT_EQ(f.Cell(0, 6), "   1,000 DM");
}

TEST(Auswertung, AParticipantMetAgainKeepsItsOnePlaceInTheTable) {
    Fixture f;
    f.WholePeriod();
    for (std::uint8_t tln : {0x21, 0x22, 0x21, 0x23, 0x22, 0x21})
        f.Add(Satz(tln, 10, 3, 98, 9, 0, 121));
    f.Run();
    EXPECT_EQ(f.a.TlnTabelle[0], 0x21);
    EXPECT_EQ(f.a.TlnTabelle[1], 0x22);
    EXPECT_EQ(f.a.TlnTabelle[2], 0x23);
    EXPECT_EQ(f.a.TlnTabelle[3], 255);
}

TEST(Auswertung, TimeWindowOnlyOnTheFirstAndLastDay) {
    Fixture f;
    f.d->VonDatum = {98, 3, 10};
    f.d->BisDatum = {98, 3, 12};
    f.d->VonStunde = 8;
    f.d->VonMinute = 0;
    f.d->BisStunde = 17;
    f.d->BisMinute = 30;
    // Both limits are inclusive. On the first day 7:59 is out and 8:00 is in; on the last day
    // 17:30 is in and 17:31 is out. The 23:00 call lies on a day between and is not checked
    // against the times.
    f.Add(Satz(1, 10, 3, 98, 7, 59, 100));
    f.Add(Satz(1, 10, 3, 98, 8, 0, 100));
    f.Add(Satz(1, 11, 3, 98, 23, 0, 100));
    f.Add(Satz(1, 12, 3, 98, 17, 30, 100));
    f.Add(Satz(1, 12, 3, 98, 17, 31, 100));
    EXPECT_FALSE(f.Run()); // the time window does not set the flag
    ASSERT_EQ(f.a.zeilen.size(), 3u);
    EXPECT_EQ(f.a.zeilen[0], 1);
    EXPECT_EQ(f.a.zeilen[1], 2);
    EXPECT_EQ(f.a.zeilen[2], 3);
}

TEST(Auswertung, MinimumAmountAndRangeSetTheOutOfRangeFlag) {
    Fixture f;
    f.WholePeriod();
    // The minimum is inclusive: 499 fails against 500 here and passes once the minimum is lowered
    // to 499 below.
    f.d->MinBetrag = 500;
    f.Add(Satz(1, 10, 3, 98, 9, 0, 499));
    EXPECT_TRUE(f.Run());
    EXPECT_TRUE(f.a.zeilen.empty());
    // The status bar of an empty list names no sum and no period.
    const auto t = StatusTexts(f.a, f.g);
    // The literal is split because the c after \xE4 would be read as part of the hexadecimal
    // escape.
    EXPECT_EQ(t[0], " Anzahl der Gespr\xE4"
                    "che     0");
    EXPECT_EQ(t[1], "");
    EXPECT_EQ(t[2], " Aufgelaufener Betrag    0,000 DM, 000 Einheiten");
    f.d->MinBetrag = 499;
    EXPECT_FALSE(f.Run());
    EXPECT_EQ(f.a.zeilen.size(), 1u);
    // A range that excludes everything.
    f.d->VonDatum = {99, 1, 1};
    // The range now begins in 1999, after the only record, so the flag reports a record left out
    // by date this time.
    EXPECT_TRUE(f.Run());
}

TEST(Auswertung, FirstRunTakesTheYearOfRecordZeroAndClearsTheMinimum) {
    Fixture f;
    // Year 255 marks a range that has not been set yet. The run replaces it with the year of the
    // first record and clears both minimum fields; with 5000 still in force, the record of 100
    // would be left out.
    f.d->VonDatum = {255, 1, 1};
    f.d->BisDatum = {98, 12, 31};
    f.d->MinBetrag = 5000;
    f.d->MinBetragDlg = 5000;
    f.Add(Satz(1, 10, 3, 98, 9, 0, 100));
    f.Run();
    EXPECT_EQ(f.d->VonDatum.Jahr, 98);
    EXPECT_EQ(f.d->MinBetrag, 0u);
    EXPECT_EQ(f.d->MinBetragDlg, 0u);
    EXPECT_EQ(f.a.zeilen.size(), 1u);
}

TEST(Auswertung, SelectionCodes) {
    Fixture f;
    f.WholePeriod();
    f.g.CityPlusRnr[2] = "0301234";
    f.g.Provider[0] = {"Billig", "19", ""};
    // Records get their project here, since Satz leaves it at none. The trailing numbers are the
    // record indexes that the expected rows refer to.
    auto mit = [](GebSatz s, std::uint16_t projekt) {
        s.Projekt = projekt;
        return s;
    };
    f.Add(mit(Satz(1, 1, 1, 99, 9, 0, 100, "0301234"), 5));       // 0
    f.Add(mit(Satz(2, 1, 1, 99, 9, 0, 100, "0100123"), 1000));    // 1
    f.Add(mit(Satz(3, 1, 1, 99, 9, 0, 100, "0101912345"), 1001)); // 2
    f.Add(Satz(4, 1, 1, 99, 9, 0, 100, "0109123"));               // 3
    f.Add(Satz(5, 1, 1, 99, 9, 0, 100, "0110123"));               // 4
    f.Add(Satz(6, 1, 1, 99, 9, 0, 100, "03012345"));              // 5
    // Groups are held per record, not per participant; they are set by hand here instead of
    // through AssignGroups.
    f.d->Gruppe[3] = 2;
    f.d->Gruppe[5] = 2;
    struct Case {
        std::int32_t code;
        std::vector<std::uint16_t> zeilen;
    };
    // A code is either a fixed value, a base plus a project, group or provider index, or a plain
    // place in the participant table. The provider cases accept numbers that start with 010, so
    // record 4 with 0110 is out.
    const Case faelle[] = {
        {auswahl::kAll, {0, 1, 2, 3, 4, 5}},
        {auswahl::kOhneProjekt, {2, 3, 4, 5}}, // above 1000, not 1000 itself
        {auswahl::kProjekt + 5, {0}},
        {auswahl::kGruppe + 2, {3, 5}},
        {auswahl::kCityPlus, {0}}, // exactly equal, not a prefix
        {auswahl::kProvider, {1, 2, 3}},
        {auswahl::kEinProvider, {2}},           // "0101" + "9..." starts with "19" from the fourth character
        {auswahl::kEinProvider + 1, {1, 2, 3}}, // an empty provider number matches every provider call
        {1, {1}},                               // participant table entry 1 holds Tln 2
        {59, {}},                               // a free entry
        {2000, {}},                             // no tree item has it
    };
    // This run fills the participant table, which the plain codes 1 and 59 need. The loop then
    // reuses the same state, so a run must not keep rows of the previous selection.
    f.Run();
    f.a.treeBuilt = true;
    for (const Case& c : faelle) {
        f.a.Auswahl = c.code;
        f.Run(true);
        EXPECT_EQ(f.a.zeilen, c.zeilen) << c.code;
    }
}

TEST(Auswertung, WidensAmountsUnitsAndHours) {
    Fixture f;
    f.WholePeriod();
    GebSatz s = Satz(1, 1, 1, 99, 9, 0, 70000000); // 70 000 currency units
    // 300 hours, one minute and one second. The hours are shown as a total instead of starting
    // again after a day.
    s.Dauer = 300 * 3600 + 61;
    f.Add(s);
    f.Run();
    EXPECT_EQ(f.Cell(0, 6), "70000,000 DM");
    // 70000000 / 121 is 578512 and a remainder, far more than 16 bits can hold.
    EXPECT_EQ(f.Cell(0, 7), "578512");
    EXPECT_EQ(f.Cell(0, 4), "300.01:01");
    EXPECT_EQ(StatusTexts(f.a, f.g)[2], " Aufgelaufener Betrag 70000,000 DM, 578512 Einheiten");
}

TEST(Auswertung, PttFaktorZeroCountsAs121AndFactorZeroRatesToZero) {
    Fixture f;
    f.WholePeriod();
    f.g.PTTFaktor = 0;
    // The participant is listed, in group 0 with factor 0. That zero is taken literally, unlike
    // the zero in PTTFaktor, which is replaced by 121.
    f.q.tlnSuchen = [](std::uint8_t) { return std::optional<AuswertungSources::Teilnehmer>({0, 0}); };
    f.Add(Satz(1, 1, 1, 99, 9, 0, 1210));
    f.Run();
    // 1210 / 121 = 10 units. Once the participant is selected, 10 * 0 gives an amount of zero in
    // both the sum and the cell.
    EXPECT_EQ(f.Cell(0, 7), "  10");
    f.a.treeBuilt = true;
    f.a.Auswahl = 0;
    f.Run();
    EXPECT_EQ(f.a.summen.Betrag, 0u);
    EXPECT_EQ(f.Cell(0, 6), "   0,000 DM");
}

TEST(Auswertung, SixtyParticipantsFillTheTableTheRestStaysUnderAlles) {
    Fixture f;
    f.WholePeriod();
    for (int t = 1; t <= 70; ++t)
        f.Add(Satz(static_cast<std::uint8_t>(t), 1, 1, 99, 9, 0, 1000));
    f.Run();
    EXPECT_EQ(f.a.zeilen.size(), 70u);
    // The last place, index 59, holds participant 60. Participants 61 to 70 still have rows, but
    // no place in the table and so no entry in the statistics.
    EXPECT_EQ(f.a.TlnTabelle[59], 60);
    EXPECT_EQ(BuildStatistics(f.a, *f.d).size(), 60u);
}

TEST(Auswertung, CellTextsOfNamesProjectsAndPhoneBook) {
    Fixture f;
    f.WholePeriod();
    f.q.tlnBezeichnung = [](const char* format, std::uint8_t tln) {
        return tln == 0x21 ? std::string("Meier") : FormatText(format, tln);
    };
    f.q.projektName = [](std::uint16_t p) { return p == 7 ? std::string("Bau") : FormatText("%3d", p); };
    f.q.nummerNachschlagen = [](const std::string& n) -> std::optional<std::string> {
        if (n == "0301234")
            return "Schulze, Hans";
        return std::nullopt;
    };
    GebSatz s = Satz(0x21, 1, 1, 99, 9, 0, 100);
    s.Projekt = 7;
    f.Add(s);
    s = Satz(0x2A, 1, 1, 99, 9, 0, 100, "0401");
    s.Projekt = 12;
    s.Port = 1;
    s.Msn = 3;
    f.Add(s);
    // The same record is added again with participant 0 and project 1000; its other fields are
    // unchanged.
    s.Tln = 0;
    s.Projekt = 1000;
    f.Add(s);
    f.Run();
    EXPECT_EQ(f.Cell(0, 1), "Meier");
    EXPECT_EQ(f.Cell(1, 1), " 2A");
    // Participant 0 is shown as NN, and project 1000 below gives an empty cell instead of its
    // number.
    EXPECT_EQ(f.Cell(2, 1), " NN");
    EXPECT_EQ(f.Cell(0, 2), "Bau");
    EXPECT_EQ(f.Cell(1, 2), " 12");
    EXPECT_EQ(f.Cell(2, 2), "");
    EXPECT_EQ(f.Cell(0, 5), "Schulze, Hans");
    EXPECT_EQ(f.Cell(1, 5), "0401");
    // The port is stored from zero and shown from one, while the MSN is shown as stored.
    EXPECT_EQ(f.Cell(1, 0), "P2:Msn3");
    f.a.TelbAnzeige = false;
    EXPECT_EQ(f.Cell(0, 5), "0301234");
    EXPECT_EQ(f.Cell(7, 0), ""); // no such row
}

// The masking of dialled numbers: the list shows "x" for the last digits,
// also inside a phone book name that shows the extension; the data keep all.
TEST(Auswertung, CellTextsMaskTheLastDigitsOfNumbers) {
    Fixture f;
    f.WholePeriod();
    f.q.nummerNachschlagen = [](const std::string& n) -> std::optional<std::string> {
        if (n == "0301234")
            return "Schulze, Hans";
        if (n == "0891234567")
            return "Firma-4567";
        return std::nullopt;
    };
    for (const char* n : {"0301234", "0891234567", "0401", "12"})
        f.Add(Satz(0x21, 1, 1, 99, 9, 0, 100, n));
    f.Run();
    f.g.ShortenRufnummer = 3;
    EXPECT_EQ(f.Cell(0, 5), "Schulze, Hans");
    // The name ends in the number's own last digits, so they are masked there as well. "Schulze,
    // Hans" contains none and stays whole.
    EXPECT_EQ(f.Cell(1, 5), "Firma-4xxx");
    EXPECT_EQ(f.Cell(2, 5), "0xxx");
    // A number shorter than the three masked digits is masked completely and keeps its length.
    EXPECT_EQ(f.Cell(3, 5), "xx");
    f.a.TelbAnzeige = false;
    EXPECT_EQ(f.Cell(0, 5), "0301xxx");
    EXPECT_EQ(RufnummerText(f.d->Satz[f.a.zeilen[0]].Nummer), "0301234") << "the data keep the number";
    f.g.ShortenRufnummer = 0;
    EXPECT_EQ(f.Cell(0, 5), "0301234");
}

TEST(Auswertung, CompareRowsSignedDifferencesAndTheComplementRule) {
    Auswertung a;
    GebSatz unbekannt = Satz(1, 1, 1, 99, 9, 0, kBetragUnbekannt);
    GebSatz klein = Satz(2, 1, 1, 99, 9, 0, 100);
    a.SortAufsteigend[6] = 1;
    EXPECT_LT(CompareRows(a, unbekannt, klein, 6), 0); // unknown amounts first ascending
    a.SortAufsteigend[6] = 0;
    EXPECT_GT(CompareRows(a, unbekannt, klein, 6), 0);
    // Descending order returns the bitwise complement of the ascending result, and the complement
    // of 0 is -1. Equal keys are therefore reported as smaller in this direction.
    EXPECT_EQ(CompareRows(a, klein, klein, 6), -1); // equal keys compare as smaller descending
    EXPECT_EQ(CompareRows(a, klein, unbekannt, 7), -1);
    a.SortAufsteigend[7] = 1;
    // 100 thousandths are less than one unit of 121 and an unknown amount counts as no units, so
    // the two records tie in column 7.
    EXPECT_EQ(CompareRows(a, klein, unbekannt, 7), 0);
    // Columns 1 and 5 exchange the operands instead.
    EXPECT_EQ(CompareRows(a, klein, klein, 1), 0);
    EXPECT_EQ(CompareRows(a, unbekannt, klein, 1), 1);
    // Port ties are broken by an MSN below 10 only.
    GebSatz p1 = klein, p2 = klein;
    p1.Msn = 3;
    p2.Msn = 5;
    a.SortAufsteigend[0] = 1;
    // The ports are equal, so the MSNs decide: 3 - 5 = -2. With an MSN of 10 the tie-break is
    // dropped and the rows are equal.
    EXPECT_EQ(CompareRows(a, p1, p2, 0), -2);
    p1.Msn = 10;
    EXPECT_EQ(CompareRows(a, p1, p2, 0), 0);
}

TEST(Auswertung, HeaderClickSortsStablyAndStoresTheSetting) {
    Fixture f;
    f.WholePeriod();
    f.Add(Satz(1, 3, 1, 99, 9, 0, 300));
    f.Add(Satz(2, 1, 1, 99, 9, 0, kBetragUnbekannt));
    f.Add(Satz(3, 2, 1, 99, 9, 0, 300));
    f.Add(Satz(4, 2, 1, 99, 9, 0, 100));
    f.Run();
    // A setting is the column number, plus 128 for descending order.
    SortFromSetting(f.a, 6); // bit 7 clear: next sort ascending
    EXPECT_EQ(HeaderClick(f.a, *f.d, 6), 6);
    // Ascending puts the unknown amount of record 1 first, then 100, then both 300s. Records 0 and
    // 2 keep their order because the sort is stable.
    EXPECT_EQ(f.a.zeilen, (std::vector<std::uint16_t>{1, 3, 0, 2}));
    EXPECT_EQ(HeaderClick(f.a, *f.d, 6), 6 + 128);
    // The second click reverses the direction, not the list: records 0 and 2 still stand in their
    // old order.
    EXPECT_EQ(f.a.zeilen, (std::vector<std::uint16_t>{0, 2, 3, 1}));
    EXPECT_EQ(HeaderClick(f.a, *f.d, 3), 3 + 128); // flag 0: descending first
    // By date, records 2 and 3 tie on 2 January and keep the order the previous sort gave them.
    EXPECT_EQ(f.a.zeilen, (std::vector<std::uint16_t>{0, 2, 3, 1}));
    HeaderClick(f.a, *f.d, 7);
    EXPECT_EQ(f.a.zeilen, (std::vector<std::uint16_t>{0, 2, 3, 1})); // all equal, order kept
    SortFromSetting(f.a, 3 + 128);
    EXPECT_EQ(f.a.SortAufsteigend[3], 0);
    // Handing a click's return value to SortFromSetting makes the next click sort in that same
    // direction, which is how a stored setting takes effect again.
    EXPECT_EQ(HeaderClick(f.a, *f.d, 3), 3 + 128);
}

TEST(Auswertung, StatisticsPerParticipantOrderedByNumber) {
    Fixture f;
    f.WholePeriod();
    // An unknown amount is counted but adds nothing, also when it is the
    // participant's first row or its only one.
    f.Add(Satz(0x30, 1, 1, 99, 9, 0, kBetragUnbekannt));
    f.Add(Satz(0x10, 1, 1, 99, 9, 0, 500));
    f.Add(Satz(0x30, 1, 1, 99, 9, 0, 1000));
    f.Add(Satz(0x20, 1, 1, 99, 9, 0, kBetragUnbekannt));
    f.Add(Satz(0x10, 1, 1, 99, 9, 0, kBetragUnbekannt));
    f.Run();
    // The result is ordered by participant number although 0x30 has the first record. Its 1000 is
    // the whole sum, because the unknown amount adds only a call and 65 seconds.
    const auto s = BuildStatistics(f.a, *f.d);
    ASSERT_EQ(s.size(), 3u);
    const struct {
        std::uint8_t tln;
        std::uint32_t betrag;
        int anzahl;
        std::uint32_t dauer;
    } expected[] = {{0x10, 500, 2, 130}, {0x20, 0, 1, 65}, {0x30, 1000, 2, 130}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].Tln, expected[i].tln);
        EXPECT_EQ(s[i].Betrag, expected[i].betrag);
        EXPECT_EQ(s[i].Anzahl, expected[i].anzahl);
        EXPECT_EQ(s[i].Dauer, expected[i].dauer);
    }
}

TEST(Auswertung, TreeAndGroups) {
    Fixture f;
    f.WholePeriod();
    f.q.tlnSuchen = [](std::uint8_t tln) -> std::optional<AuswertungSources::Teilnehmer> {
        if (tln == 0x21)
            return AuswertungSources::Teilnehmer{3, 121};
        return std::nullopt;
    };
    f.q.projekte = [] { return std::vector<AuswertungSources::Projekt>{{4, "Bau"}}; };
    f.g.Provider[2] = {"Tele", "33", ""};
    f.Add(Satz(0x21, 1, 1, 99, 9, 0, 100));
    f.Add(Satz(0, 1, 1, 99, 9, 0, 100));
    AssignGroups(f.a, *f.d, f.q);
    EXPECT_EQ(f.d->Gruppe[0], 3);
    // The source does not know participant 0, so its record gets group 0, for which the tree below
    // has no item.
    EXPECT_EQ(f.d->Gruppe[1], 0);
    f.Run();
    // Headings without a selection of their own carry -1 like "Alles". The other codes are a base
    // plus an index: 1203 ends in group 3, and 1403 belongs to Provider[2], the third place.
    const auto b = BuildTree(f.a, f.g, f.q);
    std::vector<std::string> texts;
    for (const auto& e : b)
        texts.push_back(e.text + "=" + std::to_string(e.code));
    EXPECT_EQ(texts, (std::vector<std::string>{"Alles=-1", "Teilnehmer=-1", "Tln 21=0", "Tln NN=1",
                                               "Gruppen=-1", "Gruppe 3=1203", "Provider=1400", "Tele=1403",
                                               "Projekte=-1", "Bau=105", "Ohne Projekt=100"}));
    // The parent is a position in the same list: "Gruppe 3" at 5 hangs under "Gruppen" at 4.
    EXPECT_EQ(b[5].parent, 4);
}

TEST(Auswertung, ProjectAssignmentAndSameNumbers) {
    Fixture f;
    f.Add(Satz(1, 1, 1, 99, 9, 0, 100, "0301234"));
    f.Add(Satz(2, 1, 1, 99, 9, 0, 100, "0301234"));
    f.Add(Satz(255, 1, 1, 99, 9, 0, 100, "0301234"));
    f.Add(Satz(3, 1, 1, 99, 9, 0, 100, "03012345"));
    // With true, the project also goes to the other records with exactly the same number.
    // Participant 255 is passed over, and 03012345 merely begins with the number.
    ProjektZuordnen(*f.d, 0, "12", true);
    EXPECT_EQ(f.d->Satz[0].Projekt, 12);
    EXPECT_EQ(f.d->Satz[1].Projekt, 12);
    EXPECT_EQ(f.d->Satz[2].Projekt, 0xFFFF);
    EXPECT_EQ(f.d->Satz[3].Projekt, 0xFFFF);
    // Entries that are no usable project number set the record back to none. With false, the
    // change stays on record 0, so record 1 keeps project 12.
    for (const char* e : {"1000", "abc", "", "-3"}) {
        ProjektZuordnen(*f.d, 0, e, false);
        EXPECT_EQ(f.d->Satz[0].Projekt, 0xFFFF) << e;
    }
    EXPECT_EQ(f.d->Satz[1].Projekt, 12);
}

TEST(Auswertung, InfoTipNumber) {
    // The five characters of the provider prefix, here 01019, are removed. A number that ends with
    // the prefix leaves nothing to look up.
    EXPECT_EQ(InfoTipNummer("010190301234"), "0301234");
    EXPECT_EQ(InfoTipNummer("0301234"), "0301234");
    EXPECT_EQ(InfoTipNummer("01019"), "");
    EXPECT_EQ(InfoTipNummer("12"), "");
}

TEST(Charts, BarExampleAtHeight400) {
    std::vector<TlnStatistik> s{{0x21, true, 12000000, 1, 0}, {0x22, true, 6000000, 1, 0}};
    const auto d = ComputeBars(s, 640, 400);
    ASSERT_EQ(d.bars.size(), 2u);
    const int h1 = d.bars[0].bars.bottom - d.bars[0].bars.top;
    const int h2 = d.bars[1].bars.bottom - d.bars[1].bars.top;
    // The largest amount takes the full bar height, 400 less 40 for the margins, and the others
    // scale with it. One pixel of tolerance allows for rounding.
    EXPECT_NEAR(h1, 360, 1);
    EXPECT_NEAR(h1, 2 * h2, 1);
    EXPECT_EQ(d.bars[0].betragText, "12000,00");
    EXPECT_EQ(d.bars[1].betragText, "6000,00");
    EXPECT_EQ(d.bars[0].betragField.links, 25 - 5);
    EXPECT_EQ(d.bars[1].bars.links, 50);
    EXPECT_EQ(d.bars[0].tlnText, "21");
    EXPECT_EQ(d.bars[0].tlnField.top, 384);
}

// Bars keep their spacing, 25 apart: with 25 participants the last starts
// 625 from the left edge; the width the chart asks for holds the last bar.
TEST(Charts, BarsKeepTheirSpacingAndTheChartAsksForRoomForTheLast) {
    // The left edge is 25 * n and a bar is 20 wide, so 60 participants need at least 1520, more
    // than the 640 passed in. The bars are not squeezed to fit.
    const struct {
        std::size_t n;
        int letzterLinks;
    } faelle[] = {{25, 625}, {60, 1500}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.n);
        std::vector<TlnStatistik> s;
        for (std::size_t i = 0; i < f.n; ++i)
            s.push_back({static_cast<std::uint8_t>(i + 1), true, 100000, 1, 0});
        const auto d = ComputeBars(s, 640, 400);
        ASSERT_EQ(d.bars.size(), f.n);
        EXPECT_EQ(d.bars.back().bars.links, f.letzterLinks);
        EXPECT_EQ(d.bars.back().bars.right, f.letzterLinks + 20);
        EXPECT_GE(d.neededWidth, f.letzterLinks + 20);
    }
}

TEST(Charts, BarChartWithoutScaleOrHeightShowsNoBars) {
    // An amount of 9 thousandths is too small for a scale, so a notice takes the place of the
    // bars.
    std::vector<TlnStatistik> s{{1, true, 9, 1, 0}, {2, true, 0, 1, 0}};
    auto d = ComputeBars(s, 640, 400);
    EXPECT_TRUE(d.bars.empty());
    EXPECT_FALSE(d.notice.empty());
    s[0].Betrag = 100000;
    // A height of 40 is used up by the margins. There is a valid scale this time, so no notice
    // appears either.
    d = ComputeBars(s, 0, 40);
    EXPECT_TRUE(d.bars.empty());
    EXPECT_TRUE(d.notice.empty());
}

TEST(Charts, TwoEqualSlicesSplitAlongTheHorizontalAxis) {
    std::vector<TlnStatistik> s{{0x21, true, 500, 1, 0}, {0x22, true, 500, 1, 0}};
    const auto d = ComputePie(s, 400, 400);
    EXPECT_EQ(d.R, 150);
    EXPECT_EQ(d.D, 37);
    // Two slices give three boundary points, since the start and the end of the circle are both
    // listed.
    ASSERT_EQ(d.points.size(), 3u);
    EXPECT_EQ(d.points[0], (Punkt{150, 0}));
    EXPECT_EQ(d.points[1], (Punkt{-149, 0})); // -149.5 truncated toward zero
    ASSERT_EQ(d.labels.size(), 2u);
    const auto& b1 = d.labels[0];
    EXPECT_EQ(b1.text, "21 (50.00%)");
    EXPECT_TRUE(b1.bottom);
    EXPECT_TRUE(b1.right);
    // Negative y lies above the centre, so the first slice is the upper half.
    EXPECT_LT(b1.anchor.y, 0);
    const auto& b2 = d.labels[1];
    EXPECT_FALSE(b2.bottom);
    EXPECT_FALSE(b2.right);
    // 150 * 0.7071 is 106 and 37 * 0.7071 is 26, both cut to whole pixels.
    EXPECT_EQ(b2.anchor.y, 106 + 26); // R cos 45 below the centre, moved down by D sin 45
    EXPECT_EQ(d.top.size(), 2u);
    EXPECT_DOUBLE_EQ(d.top[1].startGrad, 180.0);
    EXPECT_DOUBLE_EQ(d.top[1].spanDegrees, 180.0);
}

TEST(Charts, SideWallFromTheLeftEndAndColoursRepeat) {
    std::vector<TlnStatistik> s;
    for (int i = 0; i < 17; ++i)
        s.push_back({static_cast<std::uint8_t>(i), true, 100, 1, 0});
    const auto d = ComputePie(s, 400, 300);
    // There is one slice more than there are colours before they repeat, so the seventeenth looks
    // like the first.
    EXPECT_EQ(d.top[16].colour, d.top[0].colour);
    // Slice 9 (angles 8/17..9/17 of the circle) crosses the left end: its wall starts there.
    bool links = false;
    // The slice runs from about 169 to 191 degrees and so contains the left end at 180. One wall
    // with that point as a corner is enough.
    for (const auto& w : d.walls)
        links = links || (w.corners[2] == Punkt{-d.R, 0});
    EXPECT_TRUE(links);
    // Amounts that sum to zero allow no shares, so the pie gives a notice.
    s.assign(2, {1, true, 0, 1, 0});
    EXPECT_FALSE(ComputePie(s, 400, 300).notice.empty());
}

// The texts' formats are fixed: a German user's LC_NUMERIC (which the
// toolkit takes from the environment) changes none of them.
TEST(Charts, PercentagesKeepTheirPointUnderAGermanLocale) {
    test::GermanNumericLocale deutsch;
    // A missing German locale fails the test instead of letting it pass without having checked
    // anything.
    ASSERT_TRUE(deutsch.Active()) << "kein deutsches Locale (Paket locales fehlt)";
    std::vector<TlnStatistik> s{{0x21, true, 1708, 1, 0}, {0x2A, true, 8292, 1, 0}};
    const auto d = ComputePie(s, 400, 400);
    ASSERT_EQ(d.labels.size(), 2u);
    // The amounts sum to 10000, so 1708 is exactly 17.08 percent.
    EXPECT_EQ(d.labels[0].text, "21 (17.08%)");
    EXPECT_EQ(d.labels[1].text, "2A (82.92%)");
    // 0.125, 0.375 and 2.5 are exact in binary, so they are true halves and show the rounding rule
    // itself.
    const struct {
        double value;
        int digits;
        const char* text;
    } faelle[] = {
        {17.0833, 2, "17.08"}, {100.0, 2, "100.00"}, {0.125, 2, "0.12"}, // halves to even, as printf
        {0.375, 2, "0.38"},    {2.5, 0, "2"},        {0.0, 2, "0.00"}};
    for (const auto& f : faelle)
        EXPECT_EQ(FixedPointText(f.value, f.digits), f.text) << f.value;
}

TEST(Filter, CalendarPages) {
    // Weeks start on Sunday: 1 February 2000 is a Tuesday and stands at index 2, so day d stands
    // at d + 1. The letter after the day is S for the selected day, W for the Saturday checked
    // here and N for an ordinary weekday.
    const auto feb = CalendarPage(2000, 2, 15);
    EXPECT_EQ(feb[0], " ");
    EXPECT_EQ(feb[1], " ");
    EXPECT_EQ(feb[2], "1N"); // Tuesday
    EXPECT_EQ(feb[6], "5W");
    EXPECT_EQ(feb[16], "15S");
    EXPECT_EQ(feb[30], "29N");
    EXPECT_EQ(feb[31], " ");
    int days = 0;
    for (const auto& b : feb)
        days += b != " ";
    EXPECT_EQ(days, 29);
    // 1900 is divisible by 100 but not by 400, so it is no leap year; 2000 is one.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    // The 31st after switching to April stays selected but no button shows it.
    for (const auto& b : CalendarPage(1998, 4, 31))
        EXPECT_EQ(b.find('S'), std::string::npos);
    // The number is read back up to the letter, and a blank button gives 0.
    EXPECT_EQ(TagAusBeschriftung("15S"), 15);
    EXPECT_EQ(TagAusBeschriftung(" "), 0);
}

TEST(Filter, ApplyClampsTimesAndComposesTheMinimum) {
    auto d = std::make_unique<GebDaten>();
    d->VonDatum = {98, 3, 10};
    d->BisDatum = {1, 2, 3};
    FilterState z = FilterAus(*d);
    EXPECT_EQ(z.vonJahr, 1998);
    EXPECT_EQ(z.bisJahr, 2001);
    z.bisJahr = 2026;
    // Hour 25 becomes 23 and minute 75 becomes 59, a leading blank is accepted, and "x" counts as
    // 0. The minimum is 1 * 1000 + 5 = 1005 thousandths.
    FilterUebernehmen(*d, z, "25", "75", " 7", "x", "1", "5");
    EXPECT_EQ(d->VonStunde, 23);
    EXPECT_EQ(d->VonMinute, 59);
    EXPECT_EQ(d->BisStunde, 7);
    EXPECT_EQ(d->BisMinute, 0);
    EXPECT_EQ(d->MinBetragDlg, 1005u);
    // The filter works with four-digit years and the data with two, so 2026 goes back as 26; month
    // and day stay as they were.
    EXPECT_EQ(d->BisDatum, (Datum{26, 2, 3}));
    EXPECT_EQ(d->VonDatum, (Datum{98, 3, 10}));
}

} // namespace
} // namespace kalvoran

namespace kalvoran {
namespace {

TEST(Auswertung, OddDatesFromOldFilesNeitherCrashNorVanish) {
    Fixture f;
    f.WholePeriod();
    // Day 0, month 13 and 25:61 exist in no calendar, yet the record still falls inside the whole
    // period and is shown with its figures as stored.
    f.Add(Satz(1, 0, 13, 98, 25, 61, 100, "12"));
    f.Run();
    ASSERT_EQ(f.a.zeilen.size(), 1u);
    EXPECT_EQ(f.Cell(0, 3), "00.13.98   25:61");
    EXPECT_EQ(InfoTipNummer(f.Cell(0, 5)), "");
    // Month 13 has no days, so every button stays blank.
    for (const auto& b : CalendarPage(1998, 13, 0))
        EXPECT_EQ(b, " ");
    auto d = std::make_unique<GebDaten>();
    d->VonDatum = {98, 13, 0};
    const FilterState z = FilterAus(*d);
    FilterUebernehmen(*d, z, "", "", "", "", "", "");
    EXPECT_EQ(d->VonDatum, (Datum{98, 13, 0})); // kept as read, not guessed
}

} // namespace
} // namespace kalvoran
