/*
 * Turns phone books into text and back: the separated text file and the Kal98 section, with a look
 * at the CSV text where numbers are masked. Most tests build a book in memory and compare strings
 * or fields; the last one goes through real files and recorded message boxes. The Kal98 export and
 * reader have to agree, yet the format carries just name, first name, number and Kwz, so a round
 * trip loses the other fields and a T9 mark.
 */
#include "phonebook/TelbTextFormats.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/AtomicFile.h"
#include "phonebook/TelbCsv.h"
#include "phonebook/Telefonbuch.h"
#include "settings/Grundeinst.h"
#include "support/ScriptedDialogs.h"
#include "support/TelbFixtures.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::TelbSatz;

using test::Neu;

// Fills the twelve exported fields, some with values that are awkward in separated text: a comma
// in Firma, a semicolon and a line break in Kommentar. The Kwz word is 32768 + 123 = 32891, the
// figure expected in the texts below.
TelbDatensatz Full() {
    TelbDatensatz s = TelbSatz("M\xFCller", "Hans", "0891234**", "089999", 0x8000 | 123);
    SetField(s.Bezeichnung, "Lieferant");
    SetField(s.Firma, "M\xFCller, Sohn");
    SetField(s.Abteilung, "Einkauf");
    SetField(s.Strasse, "Hauptstr. 1");
    SetField(s.Plz, "80331");
    SetField(s.Ort, "M\xFCnchen");
    SetField(s.Kommentar, "a;b\r\nc");
    return s;
}

TEST(TelbAscii, LinesHoldEveryFieldAsItIs) {
    Telefonbuch b;
    Neu(b, Full());
    b.EintragAnhaengen()->PlatzhalterSetzen(); // Gueltig 1, but any entry would be written
    b.EintragAnhaengen();                      // an incomplete entry is written too
    // Nothing is quoted or escaped, so the comma in Firma and the line break in Kommentar stand in
    // the output as in the record.
    EXPECT_EQ(
        TelbAsciiText(b, ','),
        "Lieferant,M\xFCller, Sohn,Einkauf,M\xFCller,Hans,Hauptstr. 1,80331,M\xFCnchen,0891234**,089999,"
        "32891,a;b\r\nc\n"
        "[Bezeichnung],[Firma],[Abteilung],[Name],[Vorname],[Strasse],[Plz],[Ort],,,0,[Kommentar]\n"
        ",,,,,,,,,,0,\n");
    EXPECT_EQ(TelbAsciiPfad("C:\\daten\\Kunden.TLB"), "C:\\daten\\Kunden.Asc");
    // The dot of the folder x.y is not taken for an extension; with none in the file name, .Asc is
    // appended.
    EXPECT_EQ(TelbAsciiPfad("/home/x.y/Kunden"), "/home/x.y/Kunden.Asc");
}

TEST(TelbAscii, NumbersAreMaskedWhenSet) {
    Telefonbuch b;
    Neu(b, Full());
    const std::string voll = TelbAsciiText(b, ',');
    // 3 replaces the last three digits with x and passes over trailing asterisks: 0891234**
    // becomes 0891xxx**. The setting is global and no fixture restores it here, so it goes back to
    // 0 before the checks.
    Settings().ShortenRufnummer = 3;
    const std::string shortened = TelbAsciiText(b, ',');
    const std::string kal98 = Kal98Text(b);
    const std::string csv = TelbCsvText(b);
    Settings().ShortenRufnummer = 0;
    EXPECT_NE(csv.find(",0891xxx**,089xxx,"), std::string::npos) << csv;
    EXPECT_NE(TelbCsvText(b).find(",0891234**,089999,"), std::string::npos);
    EXPECT_NE(shortened.find(",M\xFCnchen,0891xxx**,089xxx,32891,"), std::string::npos) << shortened;
    EXPECT_EQ(kal98, Kal98Text(b)) << "the Kal98 text is read back as a phone book";
    EXPECT_EQ(TelbAsciiText(b, ','), voll);
}

TEST(Kal98, ExportWritesTheSection) {
    Telefonbuch b;
    Neu(b, Full());
    Neu(b, TelbSatz("Ohne", "", "0301", "", 0));
    Neu(b, TelbSatz("Langername1234567890", "Vorname", "0401", "", 150));
    // Name, comma and Vorname share 24 characters: 20 for Langername1234567890 and one for the
    // comma leave room for Vor. The comma is written even without a first name.
    EXPECT_EQ(Kal98Text(b), "[Telefonbuch]\n"
                            "M\xFCller,Hans;;;0891234**;32891;\n"
                            "Ohne,;;;0301;0;\n"
                            "Langername1234567890,Vor;;;0401;150;\n"
                            "[Ende Telefonbuch]\n");
}

TEST(Kal98, LinesBecomeEntries) {
    // A line reads name and first name, country, area, number, Kwz. Country 43 gives 0 + 43 + 1 +
    // 1234 = 04311234; 0049 is the own country passed below and drops out, and area 89 then gets a
    // leading 0. Kwz is taken from 100 to 299 and is otherwise 0, so 300, 99999 and 32891 vanish.
    // Numbers are cut at 24 characters, and the name splits at the first comma.
    struct Case {
        const char* zeile;
        const char* name;
        const char* vorname;
        const char* nummer;
        std::uint16_t kwz;
    } faelle[] = {
        {"Meier,Hans;;89;1234567;150;", "Meier", "Hans", "0891234567", 150},
        {"Meier,Hans;43;1;1234;;", "Meier", "Hans", "04311234", 0},        // other country: "0" + 43
        {"Meier,Hans;0049;89;1234;100;", "Meier", "Hans", "0891234", 100}, // own country left out
        {"Meier;;;1234;299;", "Meier", "", "1234", 299},
        {"Meier,Hans,jun.;;;1;300;", "Meier", "Hans,jun.", "1", 0},
        {"A;;;1;abc;", "A", "", "1", 0},
        {"A;;;089abc;;", "A", "", "089abc", 0}, // taken as it is: no rule applies
        {"A;;89;123-45 6;;", "A", "", "089123456", 0},
        {"A;;;+49 (0)89 / 1;;", "A", "", "0049891", 0},
        {" -Strich,Eva;;;1;;", "-Strich", "Eva", "1", 0}, // as the export protects it
        {"A;;;1;-5;", "A", "", "1", 0},
        {"A;;;1;99999;", "A", "", "1", 0},
        {"A;;;1; 120xyz", "A", "", "1", 120},
        {"A;;;1;", "A", "", "1", 0},
        {"A;;;1;32891;", "A", "", "1", 0}, // a T9 export comes back without it
        {"A;;;12345678901234567890123456789;1", "A", "", "123456789012345678901234", 0},
    };
    for (const auto& f : faelle) {
        Telefonbuch b;
        const auto r = Kal98Lesen(std::string("[Telefonbuch]\n") + f.zeile + "\n", "0049", b);
        ASSERT_EQ(r.Taken, 1u) << f.zeile;
        const TelbDatensatz& s = b.Erster()->Satz();
        EXPECT_EQ(FieldText(s.Name), f.name) << f.zeile;
        EXPECT_EQ(FieldText(s.Vorname), f.vorname) << f.zeile;
        EXPECT_EQ(FieldText(s.Telefonnummer), f.nummer) << f.zeile;
        EXPECT_EQ(s.KwzWort, f.kwz) << f.zeile;
        EXPECT_EQ(b.Erster()->Gueltig, 1u);
        EXPECT_EQ(FieldText(s.Firma), "");
    }
}

TEST(Kal98, WhichLinesAreTaken) {
    Telefonbuch b;
    // Text behind [Telefonbuch] does not spoil the header. After it, a line starting with - or [
    // is passed over, and so is one with fewer than four semicolons; both kinds of line end and a
    // missing last one are accepted.
    const std::string text = "[Telefonbuch] Kal98\r\n"
                             "-----------\r\n"
                             "[Abschnitt];;;;\r\n"
                             "zu;wenig;;\r\n"
                             "\r\n"
                             "Eins;;;1;;\r\n"
                             "Zwei;;;2;;\n"
                             "Drei;;;3;;" // no line end at the end of the file
        ;
    const auto r = Kal98Lesen(text, "0049", b);
    EXPECT_TRUE(r.HeaderFound);
    EXPECT_EQ(r.Taken, 3u);
    EXPECT_EQ(FieldText(b.Erster()->Satz().Name), "Eins");
    EXPECT_EQ(FieldText(b.Letzter()->Satz().Telefonnummer), "3");

    // A line of more than 1023 characters is read as two.
    Telefonbuch lang;
    // The first entry takes 7 characters and the filler 1016, together the 1023 that fit; Rest
    // therefore begins the second line.
    const std::string zeile = "X;;;1;;" + std::string(1023 - 7, 'y') + "Rest;;;2;;\n";
    EXPECT_EQ(Kal98Lesen("[Telefonbuch]\n" + zeile, "", lang).Taken, 2u);
    EXPECT_EQ(FieldText(lang.Letzter()->Satz().Name), "Rest");

    Telefonbuch falsch;
    const auto f = Kal98Lesen("Telefonbuch\nEins;;;1;;\n", "", falsch);
    EXPECT_FALSE(f.HeaderFound);
    EXPECT_EQ(f.Taken, 0u);
    EXPECT_EQ(falsch.count(), 0);
}

TEST(Kal98, RoundTripKeepsNameFirstNameNumberAndKwz) {
    Telefonbuch b;
    Neu(b, Full()); // T9: comes back without it, Kwz 0
    Neu(b, TelbSatz("Schmidt", "Anna", "0301", "", 150));
    // 21 letters and the comma leave 2 of the 24 characters, so Vorname returns as Vo.
    Neu(b, TelbSatz("Abcdefghijklmnopqrstu", "Vorname", "0302", "", 50)); // 24-character limit, Kwz < 100
    // A line beginning with "-" is a ruler to the reader.
    Neu(b, TelbSatz("-Strich", "Eva", "0303", "", 120));
    Neu(b, TelbSatz("-", "", "0304", "", 121));
    Telefonbuch zurueck;
    const std::string text = Kal98Text(b);
    // The export puts a blank before the hyphen so the line is not passed over, and the reader
    // strips it again.
    EXPECT_NE(text.find("\n -Strich,Eva;;;0303;120;\n"), std::string::npos) << text;
    EXPECT_EQ(Kal98Lesen(text, "0049", zurueck).Taken, 5u);
    std::vector<std::string> ist;
    for (const TelbEintrag* e = zurueck.Erster(); e; e = e->Naechster())
        ist.push_back(std::string(FieldText(e->Satz().Name)) + "|" +
                      std::string(FieldText(e->Satz().Vorname)) + "|" +
                      std::string(FieldText(e->Satz().Telefonnummer)) + "|" +
                      std::to_string(e->Satz().KwzWort) + "|" + std::string(FieldText(e->Satz().Firma)));
    EXPECT_EQ(ist, (std::vector<std::string>{"M\xFCller|Hans|0891234**|0|", "Schmidt|Anna|0301|150|",
                                             "Abcdefghijklmnopqrstu|Vo|0302|0|", "-Strich|Eva|0303|120|",
                                             "-||0304|121|"}));
}

TEST(Kal98, ImportAndExportFiles) {
    test::TempDir dir;
    test::ScriptedMessageBoxes boxes;
    // A read-only file is imported.
    const std::string pfad = dir.File("kal98.txt");
    test::WriteFile(pfad, "[Telefonbuch]\nEins;;;1;;\n[Ende Telefonbuch]\n");
    std::filesystem::permissions(pfad, std::filesystem::perms::owner_read);
    Telefonbuch b;
    EXPECT_TRUE(Kal98Import(b, pfad, ""));
    EXPECT_EQ(b.count(), 1);
    EXPECT_TRUE(boxes.Boxes().empty());

    // Only the bracket lines: message 40084.
    test::WriteFile(dir.File("leer.txt"), "[Telefonbuch]\n[Ende Telefonbuch]\n");
    Telefonbuch leer;
    EXPECT_FALSE(Kal98Import(leer, dir.File("leer.txt"), ""));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "Im Kal98-File wurde kein Telefonbucheintrag gefunden\nFunktion abgebrochen");

    // Not there: an error box naming the file, no 40084.
    EXPECT_FALSE(Kal98Import(leer, dir.File("fehlt.txt"), ""));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_NE(boxes.Boxes()[1].text.find(dir.File("fehlt.txt")), std::string::npos);

    // The export replaces a file without a question; a failure keeps it.
    test::WriteFile(dir.File("aus.txt"), "alt");
    EXPECT_TRUE(Kal98Export(b, dir.File("aus.txt")));
    EXPECT_EQ(test::ReadFile(dir.File("aus.txt")), "[Telefonbuch]\nEins,;;;1;0;\n[Ende Telefonbuch]\n");
    {
        // Both exports fail under the fault, each with a box, which makes four with the two from
        // the failed imports.
        ScopedWriteFault fehler(5);
        EXPECT_FALSE(Kal98Export(leer, dir.File("aus.txt")));
        EXPECT_FALSE(AsciiExport(b, dir.File("aus.TLB"), ';'));
    }
    EXPECT_EQ(test::ReadFile(dir.File("aus.txt")), "[Telefonbuch]\nEins,;;;1;0;\n[Ende Telefonbuch]\n");
    // The name of the text file is derived from aus.TLB; a failed export must not leave a part of
    // it behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("aus.Asc")));
    EXPECT_EQ(boxes.Boxes().size(), 4u);
}

} // namespace
} // namespace kalvoran
