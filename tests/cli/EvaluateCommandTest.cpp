#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/IntTln.h"
#include "support/CliRun.h"
#include "support/CsvLesen.h"
#include "support/DataFileFixtures.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::Charge;
using test::CliRun;
using test::RunCli;

class Evaluate : public ::testing::Test {
protected:
    void SetUp() override {
        // Participant 21 is listed with factor 150 and the name "Meier".
        IntTlnListe liste;
        IntTlnEintrag* e = liste.TlnAnhaengen();
        e->Gueltig = 1;
        e->Tln = 0x21;
        e->Verrechnungsfaktor = 150;
        e->Gruppe = 2;
        SetField(e->Name, "Meier");
        test::WriteFile(dir_.File("t.TLN"), TlnDateiBytes(liste));
        test::WriteFile(dir_.File("k.ini"), "[Files]\r\nIntTlnFile=" + dir_.File("t.TLN") +
                                                "\r\n[Init]\r\nPTTFaktor=121\r\nsCurrency=DM\r\n");
        test::WriteFile(
            dir_.File("g.Gds"),
            test::GebV300Datei({Charge(0x21, 98, 3, 10, 7, 59, 1210, 125, "0891234"),
                                Charge(0x22, 98, 3, 11, 23, 0, 70000000, 3600 * 300, "0101912345"),
                                Charge(0x21, 98, 3, 12, 17, 31, 0xFFFFFFFF, 60, "0110123")}));
    }
    std::string Ini() const { return "-c" + dir_.File("k.ini"); }
    std::string Datei() const { return dir_.File("g.Gds"); }
    test::TempDir dir_;
};

// The call without information counts as a call but adds nothing to the totals: 1,210 + 70000,000
// = 70001,210, and 10 + 578512 = 578522 units. Participant 22 is not in the list and appears by
// number.
TEST_F(Evaluate, RowsAsTheWindowOpensThenStatusTexts) {
    const CliRun l = RunCli({"evaluate", Datei(), Ini()});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(l.out, "P1:Msn0\tMeier\t\t10.03.98    7:59\t 0.02:05\t0891234\t   1,210 DM\t  10\n"
                     "P1:Msn0\t 22\t\t11.03.98   23:00\t300.00:00\t0101912345\t70000,000 DM\t578512\n"
                     "P1:Msn0\tMeier\t\t12.03.98   17:31\t 0.01:00\t0110123\tkeine Info\t0\n"
                     "#  Anzahl der Gespr\u00e4che     3\n"
                     "# vom 10.03.98  7:59 bis 12.03.98 17:31\n"
                     "#  Aufgelaufener Betrag 70001,210 DM, 578522 Einheiten\n");
}

TEST_F(Evaluate, SelectionFilterAndSort) {
    // Sorting is by column 6, the amount, counted from 0. The call without information comes first
    // in ascending order.
    CliRun l = RunCli({"evaluate", Datei(), Ini(), "--select", "tln=21", "--sort", "6:asc"});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(l.out.substr(0, l.out.find('\n')),
              "P1:Msn0\tMeier\t\t12.03.98   17:31\t 0.01:00\t0110123\tkeine Info\t0");
    // With one participant selected the amount is worked out again from the units: 1210 / 121 = 10
    // units, times the factor 150, gives 1500 or 1,500 DM.
    EXPECT_NE(l.out.find("   1,500 DM"), std::string::npos); // re-rated with 150
    EXPECT_NE(l.out.find("Aufgelaufener Betrag    1,500 DM"), std::string::npos);

    // The limits miss the first call (7:59) and the third (17:31) by one minute each. The call at
    // 23:00 on the day between stays, so the range runs on without a break and is not a daily time
    // window.
    l = RunCli({"evaluate", Datei(), Ini(), "--from", "10.03.98 08:00", "--to", "12.03.98 17:30", "--select",
                "provider"});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(l.out.substr(0, l.out.find('\n')),
              "P1:Msn0\t 22\t\t11.03.98   23:00\t300.00:00\t0101912345\t70000,000 DM\t578512");

    // A minimum above the accepted range is a wrong call and not an empty result.
    l = RunCli({"evaluate", Datei(), Ini(), "--min", "70000,001"});
    EXPECT_EQ(l.rc, 2);
    // Both calls of participant 21 belong to group 2. The one with 1,500 falls below the minimum,
    // but the call without information stays, as there is no amount to compare.
    l = RunCli({"evaluate", Datei(), Ini(), "--min", "999,999", "--select", "group=2"});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(l.out.substr(0, l.out.find("#  Anzahl")),
              "P1:Msn0\tMeier\t\t12.03.98   17:31\t 0.01:00\t0110123\tkeine Info\t0\n");
    // An empty result is still a success. The status lines remain, with zero totals and an empty
    // line for the date range.
    l = RunCli({"evaluate", Datei(), Ini(), "--from", "01.01.99 00:00"});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(l.out, "# keine Zeilen\n# au\u00dferhalb des Filterbereichs\n"
                     "#  Anzahl der Gespr\u00e4che     0\n# \n"
                     "#  Aufgelaufener Betrag    0,000 DM, 000 Einheiten\n");
}

// The rows as the window shows them, for a spreadsheet: the visible columns
// in the window's order, amounts as decimal numbers with a comma.
TEST_F(Evaluate, RowsAsCsv) {
    test::WriteFile(dir_.File("k.ini"), "[Files]\r\nIntTlnFile=" + dir_.File("t.TLN") +
                                            "\r\n[Init]\r\nPTTFaktor=121\r\nTlnGebFlags=111\r\n"
                                            "TlnGebColum=6,1,0,2,3,4,5,7\r\nCsvTrenner=\r\n");
    CliRun l = RunCli({"evaluate", Datei(), Ini(), "--select", "tln=21", "--csv", dir_.File("a.csv")});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(test::CsvAsFields(dir_.File("a.csv")),
              "6 Betrag|Nebenstelle|Port|Projekt|Datum   Uhrzeit|Amtsrufnummer\n"
              "6 1,500|Meier|P1:Msn0||10.03.98    7:59|0891234\n" // re-rated with 150
              "6 keine Info|Meier|P1:Msn0||12.03.98   17:31|0110123\n");
    EXPECT_EQ(test::ReadFile(dir_.File("a.csv")).substr(0, 77),
              "Betrag,Nebenstelle,Port,Projekt,Datum   Uhrzeit,Amtsrufnummer\r\n\"1,500\",Meier,");

    l = RunCli({"evaluate", Datei(), Ini(), "--csv", dir_.File("fehlt/a.csv")});
    EXPECT_EQ(l.rc, 1);
    EXPECT_NE(l.err.find("fehlt/a.csv"), std::string::npos) << l.err;
    EXPECT_EQ(RunCli({"evaluate", Datei(), "--csv"}).rc, 2);
}

// Values that cannot be valid give 2, such as column 8 when the columns run from 0 to 7, or the
// 32nd of January. A well-formed selection that matches no participant, or a missing file, gives
// 1.
TEST_F(Evaluate, UsageErrorsAndUnknownParticipant) {
    for (std::vector<std::string> args : {std::vector<std::string>{"evaluate"},
                                          {"evaluate", Datei(), "--sort", "8"},
                                          {"evaluate", Datei(), "--select", "group=5"},
                                          {"evaluate", Datei(), "--from", "32.01.98 00:00"},
                                          {"chart", "bar", Datei()},
                                          {"chart", "line", Datei(), "--geometry"}})
        EXPECT_EQ(RunCli(args).rc, 2) << args.back();
    EXPECT_EQ(RunCli({"evaluate", Datei(), Ini(), "--select", "tln=33"}).rc, 1);
    EXPECT_EQ(RunCli({"evaluate", dir_.File("fehlt.Gds")}).rc, 1);
}

// The geometry is printed as text, so the layout can be checked without drawing anything.
TEST_F(Evaluate, ChartGeometry) {
    CliRun l = RunCli({"chart", "bar", Datei(), Ini(), "--geometry", "--size", "640x400"});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_NE(l.out.find("balken 21 25 "), std::string::npos) << l.out;
    EXPECT_NE(l.out.find("betrag 70000,00 45 0 640 400"), std::string::npos)
        << l.out; // the highest bar: 360 high
    // Without --size the area is 640 by 480, and the pie's origin is its centre: 640 / 2 = 320 and
    // 480 / 2 = 240.
    l = RunCli({"chart", "pie", Datei(), Ini(), "--geometry"});
    ASSERT_EQ(l.rc, 0) << l.err;
    EXPECT_NE(l.out.find("client 640 480 ursprung 320 240 R 180 D 45"), std::string::npos) << l.out;
    l = RunCli({"chart", "pie", Datei(), Ini(), "--geometry", "--select", "tln=21"});
    EXPECT_EQ(l.rc, 1); // one participant: no chart
}

} // namespace
} // namespace kalvoran
