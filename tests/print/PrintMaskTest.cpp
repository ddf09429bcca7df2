/*
 * Follows a print mask from its text to finished pages. Call records built by small helpers are
 * loaded into a GebDaten, collected and summed for one print command, and merged with a mask whose
 * head, line template and closing templates are expanded field by field. Fixed lookup functions
 * supply names, factors and places, so the expected texts can be worked out by hand. The fixture
 * tests run the path from PrepareMaskPrint, which yields either a message or a print, to
 * BuildPages. The others check single stages, the head and rows of the evaluation list, and the
 * writing of default masks.
 */
#include "print/PrintMask.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/RufnummerText.h"
#include "print/PrintSources.h"
#include "settings/Grundeinst.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

// Month, year and time are fixed (12, 26, 9:05), so expected dates vary by tag alone. Amounts
// print with three decimals: 2420 reads as 2,420.
GebSatz Satz(std::uint8_t tln, const std::string& nummer, std::uint32_t betrag, std::uint32_t dauer = 60,
             std::uint8_t tag = 1) {
    GebSatz s;
    s.Tln = tln;
    s.Nummer = RufnummerPacken(nummer);
    s.Betrag = betrag;
    s.Dauer = dauer;
    s.Jahr = 26;
    s.Monat = 12;
    s.Tag = tag;
    s.Stunde = 9;
    s.Minute = 5;
    return s;
}

// CollectPrintData tells a private call by its number: 0xE0 in the first byte and 0xFF in the
// rest. The fill overwrites the empty number that Satz packed.
GebSatz Private(std::uint8_t tln, std::uint32_t betrag, std::uint8_t tag = 1) {
    GebSatz s = Satz(tln, "", betrag, 30, tag);
    s.Nummer.fill(0xFF);
    s.Nummer[0] = 0xE0;
    return s;
}

void Fill(GebDaten& d, const std::vector<GebSatz>& v) {
    // Anzahl is the append position, so it has to be reset first; a second Fill then replaces the
    // records instead of adding to them.
    d.Leeren();
    for (const GebSatz& s : v)
        d.Satz[d.Anzahl++] = s;
}

// Only participant 0x21 has a name and a factor of its own. A factor of 0 means that none is set,
// and PrepareMaskPrint then stays at 121, as it does for 0x22. The place name has 22 characters,
// more than the 15 that %ort prints.
PrintLookups Sources() {
    PrintLookups q;
    q.tlnName = [](std::uint8_t tln) -> std::optional<std::string> {
        if (tln == 0x21)
            return std::string("Meier");
        return std::nullopt;
    };
    q.verrechnungsfaktor = [](std::uint8_t tln) -> std::uint16_t { return tln == 0x21 ? 200 : 0; };
    q.abteilung = [](std::uint8_t) { return std::string("Einkauf"); };
    q.ort = [](const std::string& n) {
        return n.starts_with("089") ? std::string("M\xFCnchen Stadt und Land") : "";
    };
    return q;
}

std::string Expand(const PrintContext& k, const std::string& zeile) {
    return ExpandMask(k, Sources(), zeile);
}

TEST(PrintMask, SumLineWithAmountAndUnits) {
    PrintContext k;
    k.summen.Betrag = 12345;
    k.Faktor = 121;
    // Units are the amount divided by the factor with the remainder dropped: 12345 / 121 = 102.
    // Both fields are right-aligned, %gbetr in 8 places and %geinh in 4.
    EXPECT_EQ(Expand(k, "Summe: %gbetr %geinh Einh."), "Summe:   12,345  102 Einh.");
}

TEST(PrintMask, FieldsOfTheElement) {
    // The number has 19 digits, of which %rnr keeps 13 and adds three dots. 2420 at factor 121
    // makes 20 units, and 3725 s are 1 h 2 min 5 s. As PttFaktor equals Faktor, the amount prints
    // unconverted.
    GebSatz s = Satz(0x21, "0891234567890123456", 2420, 3725);
    PrintContext k;
    k.current = &s;
    k.Tln = 0x21;
    k.PttFaktor = 121;
    k.Faktor = 121;
    k.Page = 3;
    k.jetzt = [] { return std::string("18.12.2026 21:30"); };
    struct Case {
        const char* mask;
        const char* text;
    } faelle[] = {
        {"%rnr|", "0891234567890...|"},
        {"%betr", "  2,420"},
        {"%einh", "  20"},
        {"%dauer", "01:02:05"},
        {"%hour:%min %tag.%mon", " 9:05 01.12"},
        {"%name|", "Meier       |"},
        {"%nst", "21"},
        {"%abt", "Einkauf"},
        {"%page", "3"},
        {"%date", "18.12.2026 21:30"},
        {"%ort|", "M\xFCnchen Stadt u|"},
        {"100%% %;", "100% ;"},
        {"a%xyz", "ayz"},
        {"%lz", ""},
        {"Ende %", "Ende "},
        {"%tgespr", "   0"},
    };
    // Among the rows are the escapes: %% gives a percent sign and %; a semicolon, the unknown %x
    // disappears with its one letter, and a lone % at the end is dropped.
    for (const Case& f : faelle)
        EXPECT_EQ(Expand(k, f.mask), f.text) << f.mask;
}

TEST(PrintMask, WithoutElementOrSums) {
    PrintContext k;
    // Without a current element its fields expand to nothing, while the period turns into question
    // marks and the sums into zeros. Participant 255 has no number to show, yet %name falls back
    // to the hexadecimal Tln FF. For participant 0 the department stays empty although the lookup
    // would answer Einkauf.
    k.Tln = 255;
    EXPECT_EQ(Expand(k, "[%betr%rnr%dauer%ort]"), "[]");
    EXPECT_EQ(Expand(k, "%von - %bis"), "??.??.?? ??:?? - ??.??.?? ??:??");
    EXPECT_EQ(Expand(k, "[%nst]%name"), "[]Tln FF      ");
    EXPECT_EQ(Expand(k, "%gdauer %ggespr"), "00:00:00    0");
    k.Tln = 0;
    EXPECT_EQ(Expand(k, "[%abt]"), "[]");
}

TEST(PrintMask, AmountReratedByFactor) {
    // The stored amount is turned back into units and priced anew: 1210 / 121 = 10 units, times
    // 200 gives 2000. An amount of 0 prints with two decimals only.
    GebSatz s = Satz(0x21, "030123", 1210);
    PrintContext k;
    k.current = &s;
    k.PttFaktor = 121;
    k.Faktor = 200; // 10 units at 0,200
    EXPECT_EQ(Expand(k, "%betr"), "  2,000");
    s.Betrag = 0;
    EXPECT_EQ(Expand(k, "%betr"), "  0,00");
}

TEST(PrintMask, LinesAndDirectives) {
    // Line ends are mixed here: \r\n, lone \r and lone \n all separate lines. The comment and the
    // blank line before Kopf leave no head entry, text in front of $L is dropped, and a line with
    // an unknown directive is ignored as a whole.
    const std::string mask = "; Kommentar\r\n\r\nKopf %page\r\rvorher$LZeile %rnr\n$E2Zwei\n$E1Eins %ggespr\n"
                             "$X ignoriert\n$E9 auch\n$E5F\xFCnf\n$E6 sechs\n$E0 null\n%lz\n" +
                             std::string(5000, 'x');
    PrintContext k;
    k.Page = 1;
    const MaskHead kopf = MaskHeadFrom(k, Sources(), mask);
    ASSERT_EQ(kopf.zeilen.size(), 3u);
    EXPECT_EQ(kopf.zeilen[0], "Kopf 1");
    EXPECT_EQ(kopf.zeilen[1], "");
    EXPECT_EQ(kopf.zeilen[2], std::string(kMaskLineMax, 'x'));
    // The head is expanded at once because the page is known. Line and closing templates are
    // stored in the context with their fields intact, to be filled when an element or the sums are
    // at hand.
    EXPECT_EQ(k.lineTemplate, "Zeile %rnr");
    // Closing lines come out by their number, not by their place in the mask, and the unused 3 and
    // 4 leave no gap.
    EXPECT_EQ(ClosingTemplates(k), (std::vector<std::string>{"Eins %ggespr", "Zwei", "F\xFCnf"}));
    EXPECT_EQ(k.tailTemplates[4], "F\xFCnf") << "$E5 is the fifth, $E6 and $E0 name none";
}

// A mask of a million header lines: the head holds what a page can show and
// counts the rest; the directives behind them still count.
TEST(PrintMask, HugeHeadIsHeldBoundedAndCounted) {
    std::string mask;
    for (int i = 0; i < 1000000; ++i)
        mask += "Kopf %page\n";
    mask += "$LZeile\n$E1Ende\n";
    PrintContext k;
    k.Page = 2;
    const MaskHead kopf = MaskHeadFrom(k, Sources(), mask);
    ASSERT_EQ(kopf.zeilen.size(), kMaskHeadMax);
    EXPECT_EQ(kopf.zeilen.back(), "Kopf 2");
    // Kept and left-out lines add up to the million written; the two directive lines are in
    // neither count.
    EXPECT_EQ(kopf.leftOut, 1000000u - kMaskHeadMax);
    EXPECT_EQ(k.lineTemplate, "Zeile");
    EXPECT_EQ(ClosingTemplates(k), std::vector<std::string>{"Ende"});
}

TEST(PrintMask, CollectionSeparatesServiceAndPrivate) {
    GebDaten d;
    // Its day is 1 by default: if it were collected despite the unknown amount, Erster.Tag would
    // be 1 instead of 2.
    GebSatz unbekannt = Satz(0x21, "030", kBetragUnbekannt);
    Fill(d, {Satz(0x21, "030111", 242, 60, 2), Private(0x21, 121, 3), Satz(0x22, "089", 363), unbekannt,
             Satz(0x21, "040", 121, 30, 5), Satz(255, "040", 121)});
    // Two of the six records remain for 0x21, 242 + 121 = 363. The private call, the unknown
    // amount and the calls of 0x22 and 255 are left out.
    const PrintData dienst = CollectPrintData(d, printcommand::kTlnCalls, 0x21);
    ASSERT_EQ(dienst.elements.size(), 2u);
    EXPECT_EQ(dienst.summen.Betrag, 363u);
    EXPECT_EQ(dienst.summen.Anzahl, 2);
    EXPECT_EQ(dienst.summen.Erster.Tag, 2);
    EXPECT_EQ(dienst.summen.Letzter.Tag, 5);
    EXPECT_EQ(CollectPrintData(d, printcommand::kTlnPrivate, 0x21).elements.size(), 1u);
}

TEST(PrintMask, SumsInOrderOfFirstCall) {
    GebDaten d;
    Fill(d, {Satz(0x30, "030", 100), Satz(0x12, "030", 200), Satz(0x30, "030", 300), Satz(255, "030", 5),
             Satz(0x25, "030", 1)});
    // Passing 255 groups the calls of all numbered participants, one element each, by first
    // appearance and not by number. The record of participant 255 itself is left out: 100 + 200 +
    // 300 + 1 = 601 from 4 calls, without its 5.
    const PrintData s = CollectPrintData(d, printcommand::kSumCalls, 255);
    ASSERT_EQ(s.elements.size(), 3u);
    EXPECT_EQ(s.elements[0].Tln, 0x30);
    EXPECT_EQ(s.elements[0].Betrag, 400u);
    EXPECT_EQ(s.elements[0].Projekt, 2); // number of calls
    EXPECT_EQ(s.elements[1].Tln, 0x12);
    EXPECT_EQ(s.elements[2].Tln, 0x25);
    EXPECT_EQ(s.summen.Anzahl, 4);
    EXPECT_EQ(s.summen.Betrag, 601u);
}

// GoogleTest builds a new fixture for each test, so no mask file exists until Mask writes one.
// Mask numbers count from 1 but array indices from 0: mask 5 belongs to PrnMaskFileName[4].
class MaskPrintTest : public ::testing::Test {
protected:
    test::TempDir dir;
    GebDaten d;
    Grundeinst g;
    void SetUp() override {
        for (int i = 0; i < 5; ++i)
            g.PrnMaskFileName[static_cast<std::size_t>(i)] =
                dir.File("maske" + std::to_string(i + 1) + ".txt");
    }
    void Mask(int nr, const std::string& inhalt) {
        test::WriteFile(dir.File("maske" + std::to_string(nr) + ".txt"), inhalt);
    }
};

TEST_F(MaskPrintTest, MissingMaskAndNothingCollected) {
    Fill(d, {Satz(0x21, "030", 121)});
    auto v = PrepareMaskPrint(40243, d, g, 0x21, Sources());
    ASSERT_TRUE(v.message);
    EXPECT_EQ(v.message->TextId, 40015);
    EXPECT_EQ(v.message->Pfad, g.PrnMaskFileName[0]);
    Mask(1, "$L%rnr\n");
    // The mask exists now, so the outcome depends on the data: 0x22 has no call, hence 40113.
    v = PrepareMaskPrint(40243, d, g, 0x22, Sources());
    ASSERT_TRUE(v.message);
    EXPECT_EQ(v.message->TextId, 40113);
    // A folder at the mask's path counts as a missing mask. The data hold no private call either,
    // so getting 40015 and not 40113 shows that the mask is checked first.
    std::filesystem::create_directory(g.PrnMaskFileName[1]);
    v = PrepareMaskPrint(40244, d, g, 0x21, Sources());
    ASSERT_TRUE(v.message);
    EXPECT_EQ(v.message->TextId, 40015);
}

TEST_F(MaskPrintTest, PrivateCallsWithSettlementFactor) {
    Fill(d, {Private(0x21, 1210), Private(0x22, 1210)});
    Mask(2, "Privat %name\n$L%betr\n$E1Summe %geinh\n");
    // Factor 200 of participant 0x21 replaces 121, so the element's 10 units print as 2,000. For
    // the sum line, %geinh divides the summed 1210 by 200 and drops the rest, giving 6.
    auto v = PrepareMaskPrint(40244, d, g, 0x21, Sources());
    ASSERT_TRUE(v.print);
    EXPECT_EQ(v.print->Context().Faktor, 200);
    const auto pages = BuildPages(*v.print, {10, 80, 60});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0],
              (std::vector<PrintText>{
                  {1, 0, 4, "Privat Meier       "}, {2, 2, 0, "  2,000"}, {3, 2, 0, "Summe    6"}}));
    // An unlisted participant keeps the exchange's factor.
    v = PrepareMaskPrint(40244, d, g, 0x22, Sources());
    ASSERT_TRUE(v.print);
    EXPECT_EQ(v.print->Context().Faktor, 121);
}

// Each row's hours fit in 8 bits; their total does not and is printed whole.
TEST_F(MaskPrintTest, TotalDurationKeepsAllItsHours) {
    // 0x21: 3 x 170000 s = 141:40:00; 0x22: 2 x 170000 + 155722 s = 137:42:02.
    Fill(d, {Satz(0x21, "030", 121, 170000), Satz(0x22, "030", 121, 170000), Satz(0x21, "030", 121, 170000),
             Satz(0x22, "030", 121, 155722), Satz(0x21, "030", 121, 170000), Satz(0x22, "030", 121, 170000)});
    Mask(5, "$L%nst %dauer\n$E1Summe %gdauer\n");
    auto v = PrepareMaskPrint(40246, d, g, 255, Sources());
    ASSERT_TRUE(v.print);
    const auto pages = BuildPages(*v.print, {10, 80, 60});
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> texts;
    for (const PrintText& t : pages[0])
        texts.push_back(t.text);
    // 510000 s and 495722 s make 1005722 s, or 279:22:02; hours held in 8 bits would wrap to 23.
    EXPECT_EQ(texts, (std::vector<std::string>{"21 141:40:00", "22 137:42:02", "Summe 279:22:02"}));
    PrintContext k;
    k.summen.Dauer = 59;
    EXPECT_EQ(Expand(k, "%gdauer"), "00:00:59");
}

TEST_F(MaskPrintTest, BadMasks) {
    // Command 40246 sums per participant, so these two calls give two element lines for each mask
    // below; they print empty where the mask has no $L.
    Fill(d, {Satz(0x21, "030", 121), Satz(0x22, "030", 242)});
    struct Case {
        const char* name;
        std::string inhalt;
        std::size_t texts;
    } faelle[] = {
        {"leer", "", 2},                           // no head, two empty lines
        {"ohne $L", "Kopf\n$E1Ende %ggespr\n", 4}, // head, two empty lines, closing line
        {"nur CR", "K1\rK2\r$L%nst\r", 4},         // two head lines, two element lines
        {"UTF-8",
         "Stra\xC3\x9F"
         "e\n$L%nst\n",
         3}, // bytes printed as they are
    };
    for (const Case& f : faelle) {
        Mask(5, f.inhalt);
        auto v = PrepareMaskPrint(40246, d, g, 255, Sources());
        ASSERT_TRUE(v.print) << f.name;
        const auto pages = BuildPages(*v.print, {10, 80, 60});
        ASSERT_EQ(pages.size(), 1u) << f.name;
        EXPECT_EQ(pages[0].size(), f.texts) << f.name;
    }
}

// The line buffer of a job holds 2 x 20 characters with the terminator: a
// closing line is cut there as the element lines are.
TEST_F(MaskPrintTest, ClosingLinesAreCutToThePrinterLine) {
    Fill(d, {Satz(0x21, "030", 121)});
    const std::string lang(150, 'x');
    Mask(5, "$L" + lang + "\n$E1" + lang + "\n$E2kurz\n");
    auto v = PrepareMaskPrint(40246, d, g, 255, Sources());
    ASSERT_TRUE(v.print);
    const auto pages = BuildPages(*v.print, {10, 20, 60});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0],
              (std::vector<PrintText>{
                  {1, 1, 0, std::string(39, 'x')}, {2, 1, 0, std::string(39, 'x')}, {3, 1, 0, "kurz"}}));
}

} // namespace
} // namespace kalvoran

namespace kalvoran {
namespace {

TEST(ListPrint, HeadAndLineOfTheEvaluation) {
    GebDaten d;
    // The two rows bring out the special texts: participant 0 prints as NN, and an unknown amount
    // as keine Info without a currency.
    GebSatz s = Satz(0, "030123", 12345, 3725, 7);
    GebSatz u = Satz(0x21, "", kBetragUnbekannt, 5, 8);
    Fill(d, {s, u});
    Auswertung a;
    Grundeinst g;
    g.sCurrency = "DM";
    EvaluationListPrint leer(a, d, g, {});
    const PageHead k0 = leer.Head(1);
    EXPECT_EQ(k0.zeilen, 5);
    ASSERT_EQ(k0.texts.size(), 4u);
    EXPECT_EQ(k0.texts[2].zeile * 10 + k0.texts[2].extra, 3 * 10 + 4); // underline

    // Rows are indices into d.Satz, not copies of the records. With rows present the head grows
    // from 5 to 7 lines.
    a.zeilen = {0, 1};
    a.summen.Betrag = 12345;
    // The order is day, month, year, hour, minute, as the period in the head's first text shows.
    a.summen.Erster = {1, 12, 26, 8, 0};
    a.summen.Letzter = {31, 12, 26, 17, 45};
    EvaluationListPrint print(a, d, g, {});
    const PageHead k = print.Head(1);
    EXPECT_EQ(k.zeilen, 7);
    EXPECT_EQ(k.texts[0].text, "       Anlagengeb\xFChrenerfassung: vom  1.12.26  8:00 bis 31.12.26 17:45");
    // The literal is split after \xE4 because a hex escape takes in every hex digit that follows,
    // and the c of "che" is one.
    EXPECT_EQ(k.texts[1].text, "       Aufgelaufener Betrag   12,345 DM, Anzahl der Gespr\xE4"
                               "che     2");
    EXPECT_EQ(print.Zeile(0, 80),
              "       Tln NN | 07.12  9:05 |  1.02:05 |                   030123 |  12,345 DM");
    EXPECT_EQ(print.Zeile(1, 80),
              "       Tln 21 | 08.12  9:05 |  0.00:05 |                          | keine Info");
    EXPECT_EQ(print.Zeile(0, 20).size(), 39u); // cut to the job's line buffer
}

} // namespace
} // namespace kalvoran

#include "print/DefaultMasks.h"

namespace kalvoran {
namespace {

TEST_F(MaskPrintTest, DefaultMasksOnlyWhereNoneIs) {
    const std::string neu = dir.File("daten/DienstNst.Txt");
    // The folder daten does not exist yet and is created along with the file. The result is true
    // only when a mask was written; an existing file stays untouched and gives false.
    ASSERT_TRUE(ProvideDefaultMask(neu, 0));
    EXPECT_EQ(test::ReadFile(neu), std::string(DefaultMask(0)));
    test::WriteFile(neu, "$L%nst\n");
    EXPECT_FALSE(ProvideDefaultMask(neu, 0));
    EXPECT_EQ(test::ReadFile(neu), "$L%nst\n");
    EXPECT_FALSE(ProvideDefaultMask(dir.File("SonderNst.Txt"), 2)); // no mask 3 is shipped
    // Each shipped mask prints its lines and its sums.
    Fill(d, {Satz(0x21, "030123", 242), Private(0x21, 121), Satz(0x22, "089", 363), Private(0x23, 121)});
    for (int index : {0, 1, 3, 4}) {
        g.PrnMaskFileName[static_cast<std::size_t>(index)] = dir.File("std" + std::to_string(index));
        ASSERT_TRUE(ProvideDefaultMask(g.PrnMaskFileName[static_cast<std::size_t>(index)], index));
        // Indices 3 and 4 run against the command numbers: 3 belongs to 40248 and 4 to 40246.
        const int command = index == 0 ? 40243 : index == 1 ? 40244 : index == 3 ? 40248 : 40246;
        auto v = PrepareMaskPrint(command, d, g, 0x21, Sources());
        ASSERT_TRUE(v.print) << index;
        const auto pages = BuildPages(*v.print, {10, 80, 60});
        ASSERT_EQ(pages.size(), 1u);
        bool summe = false;
        for (const PrintText& t : pages[0])
            summe = summe || t.text.find("Summe:") == 0 || t.text.find("Gesamt:") == 0;
        EXPECT_TRUE(summe) << index;
    }
}

} // namespace
} // namespace kalvoran
