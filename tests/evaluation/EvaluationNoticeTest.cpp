/*
 * Checks the one-line notice that tells the user which records an evaluation leaves out. The
 * fixture fills a container with five records in November 2026, two of them with participant 0xFF,
 * and sets a period that covers them all. The tests then change single records or filter fields
 * and compare the whole text, or ask PeriodNarrowsRecords directly whether the dates shut anything
 * out.
 */
#include "evaluation/EvaluationNotice.h"

#include <gtest/gtest.h>

#include <memory>

namespace kalvoran {
namespace {

struct Notice : ::testing::Test {
    std::unique_ptr<GebDaten> d = std::make_unique<GebDaten>();
    Grundeinst g;

    void Add(std::uint8_t tln, std::uint8_t tag, std::uint8_t stunde = 12) {
        GebSatz s;
        s.Tln = tln;
        s.Jahr = 26;
        s.Monat = 11;
        s.Tag = tag;
        s.Stunde = stunde;
        s.Betrag = 500;
        d->Satz[d->Anzahl++] = s;
    }
    void SetUp() override {
        g.sCurrency = "EUR";
        Add(0x10, 1);
        Add(0xFF, 2);
        Add(0x11, 15);
        Add(0xFF, 20);
        Add(0x10, 30, 18);
        d->VonDatum = {26, 11, 1};
        d->BisDatum = {26, 11, 30};
        d->BisStunde = 23;
        d->BisMinute = 59;
    }
};

TEST_F(Notice, CountsRecordsOfNoParticipantAndNamesAnActiveFilter) {
    EXPECT_EQ(EvaluationNotice(*d, g), "2 Datens\xE4tze ohne Teilnehmer nicht ausgewertet")
        << "the whole month is no filter";

    d->Satz[3].Tln = 0x12;
    EXPECT_EQ(EvaluationNotice(*d, g), "1 Datensatz ohne Teilnehmer nicht ausgewertet");
    d->Satz[1].Tln = 0x12;
    EXPECT_EQ(EvaluationNotice(*d, g), "");

    d->BisStunde = 17; // the last record at 18:00 falls out
    EXPECT_EQ(EvaluationNotice(*d, g), "Filter aktiv: 01.11.26 0:00 bis 30.11.26 17:59");
    d->BisStunde = 23;
    // The amount is given in thousandths, so 1005 reads 1,005. The period covers everything again
    // by now and goes unmentioned.
    d->MinBetrag = 1005;
    EXPECT_EQ(EvaluationNotice(*d, g), "Filter aktiv: Mindestbetrag 1,005 EUR");
    d->Satz[1].Tln = 0xFF;
    d->VonDatum = {26, 11, 2};
    EXPECT_EQ(EvaluationNotice(*d, g),
              "1 Datensatz ohne Teilnehmer nicht ausgewertet; Filter aktiv: 02.11.26 "
              "0:00 bis 30.11.26 23:59, Mindestbetrag 1,005 EUR");
}

TEST_F(Notice, ARangeStillToBeTakenFromTheDataIsNoFilter) {
    // Year 255 marks a start not yet set, so day 20 must not count as a limit, although three
    // records lie before it.
    d->VonDatum = {255, 11, 20};
    EXPECT_FALSE(PeriodNarrowsRecords(*d));
    d->VonDatum = {26, 11, 20};
    EXPECT_TRUE(PeriodNarrowsRecords(*d));
    // Record 3 is 0xFF already, so only the record of the 30th still counts, and it lies inside
    // the period.
    d->Satz[0].Tln = d->Satz[2].Tln = 0xFF;
    d->Satz[1].Tln = 0xFF;
    EXPECT_FALSE(PeriodNarrowsRecords(*d)) << "records of no participant are not shown anyway";
}

} // namespace
} // namespace kalvoran
