/*
 * Checks the text form of charge and call records: the line for one record, the whole text with
 * its heading, and the file name an export gets. Records come from small builders, go through the
 * line functions and are compared byte for byte with fixed strings or with an snprintf rendering.
 * Project names reach a charge line through a lookup passed in or through one registered for the
 * whole program, and a test that registers one has to take it away again.
 */
#include "data/AsciiExport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "data/RufnummerText.h"

#include "lists/Projekte.h"
#include "support/DataFileFixtures.h"

namespace kalvoran {
namespace {

using test::Call;
using test::Charge;

// Units are the amount divided by the factor, rounded down: 1210 / 121 is 10, and 120 / 121 is 0.
// The second row shows the cut to 16 bits: 4294967295 / 121 is 35495597, which leaves 40621 modulo
// 65536. The stored port counts from 0 and is printed from 1. An Msn below 10 is written out, 10
// turns the P into a Q, and the higher values leave the port alone.
TEST(GebAsciiLine, TheLinesOfTheExport) {
    struct Case {
        GebSatz satz;
        const char* zeile;
    } cases[] = {
        {Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1),
         "21;5.3.98,9.5;125;0891234;1210;10;P1:Msn1;;"},
        {Charge(0xA0, 0, 12, 31, 23, 59, 0xFFFFFFFF, 0, "", 3, 10, 7),
         "A0;31.12.0,23.59;0;;4294967295;40621;Q4;  7;"}, // unknown amount as stored; units in 16 bits
        {Charge(0, 99, 1, 1, 0, 0, 120, 1, "1", 1, 11, 1000),
         "0;1.1.99,0.0;1;1;120;0;P2;;"}, // 1000 is no project
        {Charge(1, 99, 1, 1, 0, 0, 0, 1, "1", 0, 0, 1001), "1;1.1.99,0.0;1;1;0;0;P1:Msn0;;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GebAsciiLine(c.satz, ';', 121), c.zeile);
}

TEST(GebAsciiLine, PrivateCallProjectNamesAndFactor) {
    GebSatz privat = Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "", 0, 1, 3);
    // The first byte of the number decides here: 0xE0 makes the line show a fixed word in place of
    // digits.
    privat.Nummer[0] = 0xE0;
    // The literal is split after \xE4 because a hex escape takes in all hex digits that follow it,
    // and the c of the next part is one.
    EXPECT_EQ(GebAsciiLine(privat, ';', 121), "21;5.3.98,9.5;125;Privatgespr\xE4"
                                              "ch;1210;10;P1:Msn1;  3;");
    const ProjektNames namen = [](std::uint16_t p) -> std::optional<std::string> {
        if (p == 3)
            return std::string("Umbau");
        return std::nullopt;
    };
    // With factor 100 the same amount gives 12 units, and the name found replaces the padded
    // number.
    EXPECT_EQ(GebAsciiLine(privat, '\t', 100, namen), "21\t5.3.98,9.5\t125\tPrivatgespr\xE4"
                                                      "ch\t1210\t12\tP1:Msn1\tUmbau\t");
    EXPECT_EQ(GebAsciiLine(privat, ';', 0), GebAsciiLine(privat, ';', 121)) << "factor 0 must not divide";
    const std::string lang(600, 'x');
    const std::string zeile = GebAsciiLine(privat, ';', 121, [&](std::uint16_t) { return lang; });
    // 602 is the 600 letters plus the separator on each side.
    EXPECT_EQ(zeile.substr(zeile.size() - 602), ";" + lang + ";") << "a long project name is not cut";
}

TEST(GebAsciiLine, ProjectNamesComeFromTheProgramsProjectList) {
    Projektliste l;
    ProjekteLoeschen(l);
    // The lookup is registered while the list is still empty, yet the line for project 7 finds
    // Umbau. It therefore has to read l at the time of the call, not a copy taken here.
    SetProgramProjectNames(ProjectNamesOf(l));
    ProjektEintrag* p = l.ProjektAnhaengen();
    p->Satz.Projektnummer = 7;
    SetField(p->Satz.Bezeichnung, "Umbau");
    p->Gueltig = 1;
    EXPECT_EQ(GebAsciiLine(Charge(1, 99, 1, 1, 0, 0, 0, 1, "1", 0, 0, 7), ';', 121),
              "1;1.1.99,0.0;1;1;0;0;P1:Msn0;Umbau;");
    // Project 8 has no entry, so the line falls back to the number padded to three places.
    EXPECT_EQ(GebAsciiLine(Charge(1, 99, 1, 1, 0, 0, 0, 1, "1", 0, 0, 8), ';', 121),
              "1;1.1.99,0.0;1;1;0;0;P1:Msn0;  8;");
    EXPECT_EQ(GebAsciiLine(Charge(1, 99, 1, 1, 0, 0, 0, 1, "1", 0, 0, 1000), ';', 121),
              "1;1.1.99,0.0;1;1;0;0;P1:Msn0;;");
    // The registered lookup reads the local l, so it has to go before l does.
    SetProgramProjectNames({});
}

TEST(GebAsciiText, TitleLineAndEveryRecordButTln255) {
    auto d = std::make_unique<GebDaten>();
    d->Satz[0] = Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1);
    d->Satz[1] = Charge(0xFF, 98, 3, 5, 9, 6, 10, 1, "1");
    d->Satz[2] = Charge(0x22, 98, 3, 6, 10, 0, 242, 60, "030", 1, 12);
    d->Satz[3] = Charge(0x23, 98, 3, 6, 10, 0, 242, 60, "030"); // not in use
    // Of the four records two come out: Satz[1] is passed over for its Tln 0xFF, and Satz[3] lies
    // behind the count.
    d->Anzahl = 3;
    EXPECT_EQ(GebAsciiText(*d, ';', 121), "Tln-Rufnummer;Datum/Uhrzeit;Dauer;Rufnummer;Gespr\xE4"
                                          "chskosten;Einheiten;Port;Projekt;\n"
                                          "21;5.3.98,9.5;125;0891234;1210;10;P1:Msn1;;\n"
                                          "22;6.3.98,10.0;60;030;242;2;P2;;\n");
}

TEST(AnrAsciiText, LinesWithTwoDigitMinutes) {
    auto d = std::make_unique<AnrDaten>();
    d->Satz[0] = Call(0xAA, 98, 3, 5, 9, 5, "0891234");
    d->Satz[1] = Call(0xFF, 98, 3, 5, 9, 6, "1");
    d->Satz[2] = Call(0x2B, 5, 11, 30, 23, 59, "");
    // 0xE1 in the first byte prints Entparkt although the number was given as empty.
    d->Satz[2].Nummer[0] = 0xE1;
    d->Anzahl = 3;
    EXPECT_EQ(AnrAsciiText(*d, ';'), "AVA;5.3.98,9.05;0891234;\n2B;30.11.5,23.59;Entparkt;\n");
    // A single line ends with its separator; the line break comes from AnrAsciiText.
    EXPECT_EQ(AnrAsciiZeile(d->Satz[0], ','), "AVA,5.3.98,9.05,0891234,");
}

// The lines are built field by field; across the whole range of every field
// they must be the bytes of the export's printf formats.
TEST(AsciiLines, SameBytesAsTheExportFormatsOverEveryFieldRange) {
    std::uint32_t x = 12345;
    // The fixed seed gives the same records on each run. The byte fields skip the lowest eight
    // bits because in a generator modulo 2^32 these repeat after short cycles.
    const auto zufall = [&x] { return x = x * 1103515245u + 12345u; };
    for (int i = 0; i < 5000; ++i) {
        GebSatz g;
        g.Tln = static_cast<std::uint8_t>(zufall() >> 8);
        g.Tag = static_cast<std::uint8_t>(zufall() >> 8);
        g.Monat = static_cast<std::uint8_t>(zufall() >> 8);
        g.Jahr = static_cast<std::uint8_t>(zufall() >> 8);
        g.Stunde = static_cast<std::uint8_t>(zufall() >> 8);
        g.Minute = static_cast<std::uint8_t>(zufall() >> 8);
        g.Dauer = i % 7 == 0 ? 0xFFFFFFFFu : zufall();
        // The varying shift spreads the amounts over all magnitudes, from 32 bits down to a single
        // one.
        g.Betrag = i % 5 == 0 ? 0xFFFFFFFFu : zufall() >> (i % 32);
        g.Port = static_cast<std::uint8_t>(zufall() >> 8);
        // Four bits give 0 to 15, enough to reach all three forms of the port.
        g.Msn = static_cast<std::uint8_t>(zufall() >> 28);
        // Values up to 1199 fall on both sides of the limit of 1000, from which the project field
        // stays empty.
        g.Projekt = i % 3 == 0 ? 0xFFFF : static_cast<std::uint16_t>(zufall() % 1200);
        g.Nummer =
            test::Nummer((std::to_string(zufall()) + std::to_string(zufall()) + "#*").substr(0, i % 25));
        const std::uint8_t faktor = static_cast<std::uint8_t>(i % 256);
        const unsigned einheiten = static_cast<std::uint16_t>(g.Betrag / (faktor == 0 ? 121u : faktor));
        char port[24];
        if (g.Msn < 10)
            std::snprintf(port, sizeof port, "P%d:Msn%d", g.Port + 1, g.Msn);
        else
            std::snprintf(port, sizeof port, g.Msn == 10 ? "Q%d" : "P%d", g.Port + 1);
        char projekt[16] = "";
        if (g.Projekt < 1000)
            std::snprintf(projekt, sizeof projekt, "%3d", g.Projekt);
        const char c = i % 2 ? ';' : '\t';
        char expected[256];
        std::snprintf(expected, sizeof expected, "%X%c%u.%u.%u,%u.%u%c%u%c%s%c%u%c%u%c%s%c%s%c", g.Tln, c,
                      g.Tag, g.Monat, g.Jahr, g.Stunde, g.Minute, c, g.Dauer, c,
                      RufnummerText(g.Nummer).c_str(), c, g.Betrag, c, einheiten, c, port, c, projekt, c);
        // Finding no name forces the number form and keeps a program-wide lookup out of the
        // comparison.
        const ProjektNames ungenannt = [](std::uint16_t) { return std::optional<std::string>(); };
        ASSERT_EQ(GebAsciiLine(g, c, faktor, ungenannt), expected) << i;

        AnrSatz a;
        a.Tln = g.Tln;
        a.Tag = g.Tag, a.Monat = g.Monat, a.Jahr = g.Jahr, a.Stunde = g.Stunde, a.Minute = g.Minute;
        a.Nummer = g.Nummer;
        char tln[8];
        std::snprintf(tln, sizeof tln, a.Tln == 0xAA ? "AVA" : "%X", a.Tln);
        std::snprintf(expected, sizeof expected, "%s%c%u.%u.%u,%u.%02u%c%s%c", tln, c, a.Tag, a.Monat, a.Jahr,
                      a.Stunde, a.Minute, c, RufnummerText(a.Nummer).c_str(), c);
        ASSERT_EQ(AnrAsciiZeile(a, c), expected) << i;
    }
}

// Only a dot after the last slash or backslash starts an extension: da.ten/ohne keeps its folder
// name and gets .Asc added, while a.b.GDS loses just its last part.
TEST(ExportName, ReplacesOrAddsTheExtension) {
    struct Case {
        const char* pfad;
        const char* name;
    } cases[] = {
        {"C:\\GEB\\daten\\050398.Gds", "C:\\GEB\\daten\\050398.Asc"},
        {"/home/u/daten/a.b.GDS", "/home/u/daten/a.b.Asc"},
        {"/home/u/da.ten/ohne", "/home/u/da.ten/ohne.Asc"},
        {"C:\\x.y\\ohne", "C:\\x.y\\ohne.Asc"},
        {"datei", "datei.Asc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportName(c.pfad, ".Asc"), c.name);
}

} // namespace
} // namespace kalvoran
