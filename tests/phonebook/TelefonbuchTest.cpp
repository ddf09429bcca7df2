/*
 * Checks the phone book on three levels: the byte layout of a TelbDatensatz, the rules for written
 * and dialled numbers, and the entries and look-ups of a Telefonbuch. Records go from bytes to
 * fields and back. For look-ups, EintragZurNummer() answers from a table and EntryForNumberScan()
 * by walking the list; the tests hold the one to the other. Both need a number that is already
 * normalised, whereas NummerNachschlagen() and NummerAufnehmen() normalise the caller's string in
 * place, and the former replaces it with the name on a hit.
 */
#include "phonebook/Telefonbuch.h"

#include <gtest/gtest.h>

#include <random>

#include "phonebook/Rufnummer.h"
#include "support/ScriptedDialogs.h"
#include "support/TelbFixtures.h"

namespace kalvoran {
namespace {

using test::TelbSatz;

using test::Neu;

TEST(TelbDatensatz, FieldsSitAtTheirOffsetsAndSurviveARoundTrip) {
    test::TelbRaw r;
    r.reserve[0] = 0xDE;
    r.reserve[3] = 0xAD;
    // The top bit is the T9 mark, the rest the speed dial: 0x807B gives T9() true and Kwz() 123.
    r.kwzWort = 0x8000 | 123;
    r.bezeichnung = "Lieferant";
    r.firma = "M\xFCller GmbH";
    r.abteilung = "Einkauf";
    r.name = "M\xFCller";
    r.vorname = "Hans";
    r.strasse = "Hauptstr. 1";
    r.plz = "80331";
    r.ort = "M\xFCnchen";
    r.phone = "0891234**";
    r.fax = "0891234999";
    r.kommentar = "Zeile 1\r\nZeile 2";
    const std::string bytes = test::TelbRawBytes(r);
    const TelbDatensatz s = TelbDatensatz::AusBytes(reinterpret_cast<const unsigned char*>(bytes.data()));
    EXPECT_EQ(s.Reserve[0], 0xDE);
    EXPECT_EQ(s.Reserve[3], 0xAD);
    EXPECT_EQ(s.Kwz(), 123);
    EXPECT_TRUE(s.T9());
    EXPECT_EQ(FieldText(s.Bezeichnung), "Lieferant");
    EXPECT_EQ(FieldText(s.Firma), "M\xFCller GmbH");
    EXPECT_EQ(FieldText(s.Abteilung), "Einkauf");
    EXPECT_EQ(FieldText(s.Name), "M\xFCller");
    EXPECT_EQ(FieldText(s.Vorname), "Hans");
    EXPECT_EQ(FieldText(s.Strasse), "Hauptstr. 1");
    EXPECT_EQ(FieldText(s.Plz), "80331");
    EXPECT_EQ(FieldText(s.Ort), "M\xFCnchen");
    EXPECT_EQ(FieldText(s.Telefonnummer), "0891234**");
    EXPECT_EQ(FieldText(s.Faxnummer), "0891234999");
    EXPECT_EQ(FieldText(s.Kommentar), "Zeile 1\r\nZeile 2");
    const auto zurueck = s.Bytes();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(zurueck.data()), zurueck.size()), bytes);
}

TEST(TelbDatensatz, ATextWithoutTerminatorIsCutAtItsLimit) {
    test::TelbRaw r;
    r.name = std::string(41, 'N');  // fills the field, no terminator
    r.vorname = "Vor";              // must not run into the name
    r.phone = std::string(25, '1'); // the same for the numbers
    r.kommentar = std::string(128, 'K');
    const std::string bytes = test::TelbRawBytes(r);
    const TelbDatensatz s = TelbDatensatz::AusBytes(reinterpret_cast<const unsigned char*>(bytes.data()));
    // The last byte of a field is kept for the terminator: 41 bytes give 40 characters, 25 give 24
    // and 128 give 127.
    EXPECT_EQ(FieldText(s.Name), std::string(40, 'N'));
    EXPECT_EQ(FieldText(s.Vorname), "Vor");
    EXPECT_EQ(FieldText(s.Telefonnummer), std::string(24, '1'));
    EXPECT_EQ(FieldText(s.Faxnummer), "");
    EXPECT_EQ(FieldText(s.Kommentar), std::string(127, 'K'));
    // Written back, every field has its terminator.
    EXPECT_EQ(s.Bytes()[129 + 40], 0);
    // The comment starts at 384, so 511 is its last byte, just as 129 + 40 = 169 is the last byte
    // of the name.
    EXPECT_EQ(s.Bytes()[384 + 127], 0);
}

// What follows a field's terminator in the file is not part of the entry:
// the entry holds zeros there and writes zeros back.
TEST(TelbDatensatz, BytesAfterATerminatorAreDropped) {
    test::TelbRaw r;
    // The length is passed because of the zero inside: 5 letters, the zero and 4 more letters make
    // 10.
    r.bezeichnung = std::string("Kunde\0Rest", 10);
    // The literal is split because \012 in one piece would be the octal escape for a line feed.
    r.phone = std::string("089\0"
                          "12",
                          6);
    r.kommentar = std::string("\0alt", 4);
    const std::string bytes = test::TelbRawBytes(r);
    const TelbDatensatz s = TelbDatensatz::AusBytes(reinterpret_cast<const unsigned char*>(bytes.data()));
    EXPECT_EQ(FieldText(s.Bezeichnung), "Kunde");
    EXPECT_EQ(std::string(s.Bezeichnung, sizeof s.Bezeichnung), "Kunde" + std::string(36, '\0'));
    EXPECT_EQ(std::string(s.Telefonnummer, sizeof s.Telefonnummer), "089" + std::string(22, '\0'));
    EXPECT_EQ(std::string(s.Kommentar, sizeof s.Kommentar), std::string(128, '\0'));
    const auto zurueck = s.Bytes();
    // 6 + 5 is the terminator of "Kunde" and 6 + 6 the place where the R stood. Likewise the 1
    // stood at 334 + 4 in the number and the a at 384 + 1 in the comment.
    EXPECT_EQ(zurueck[6 + 5], 0);
    EXPECT_EQ(zurueck[6 + 6], 0);
    EXPECT_EQ(zurueck[334 + 4], 0);
    EXPECT_EQ(zurueck[384 + 1], 0);
}

TEST(Rufnummer, Rules) {
    // w is the length from the first star to the end: 0891234** gives 2, and 089*12 gives 3
    // although it is not valid, as stars may stand only at the end. The empty number passes as
    // valid, so a caller that needs a number must test for that separately.
    struct Case {
        const char* nummer;
        bool gueltig;
        std::size_t w;
    } faelle[] = {
        {"", true, 0},         {"0891234", true, 0}, {"0891234**", true, 2}, {"**", true, 2},
        {"089*12", false, 3},  {"089 12", false, 0}, {"089-12", false, 0},   {"abc", false, 0},
        {"0891234*", true, 1}, {"#31", false, 0},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(RufnummerGueltig(f.nummer), f.gueltig) << f.nummer;
        EXPECT_EQ(ExtensionLength(f.nummer), f.w) << f.nummer;
    }
    // The area code goes in front of a local number such as 1234. A leading 0 already marks a long
    // number, and one that starts with a star, # or a letter is left alone.
    struct Norm {
        const char* vorher;
        const char* after;
    } normen[] = {{"", ""},       {"1234", "0891234"}, {"91234", "08991234"}, {"0301234", "0301234"},
                  {"*31", "*31"}, {"#31", "#31"},      {"x1", "x1"}};
    for (const auto& n : normen) {
        std::string s = n.vorher;
        NormaliseNumber(s, "089");
        EXPECT_EQ(s, n.after) << n.vorher;
    }
}

TEST(Rufnummer, WrittenNumbersBecomeDigits) {
    // Separators go, a leading + becomes 00, and the (0) behind a country code is dropped, while
    // (089) loses only its brackets. Unlike VCardNummer(), nothing is refused: letters or a + in
    // the middle stay in the result.
    struct Case {
        const char* raw;
        const char* normalised;
    } faelle[] = {
        {"089-1234567", "0891234567"},
        {"+49 89 1234567", "0049891234567"},
        {"+49 (0)89 / 12 34-5", "00498912345"},
        {"0049 (0)89 12345", "00498912345"},
        {"(089) 123.45", "08912345"},
        {"089 123**", "089123**"},
        {"*31#", "*31#"},
        {"089 123 x12", "089123x12"}, // left for the write to name
        {"089+1", "089+1"},
        {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(NormaliseRufnummer(f.raw), f.normalised) << f.raw;
}

// The Part's examples and edge cases, on one phone book; the table and the
// plain walk must give the same entry.
class Nachschlagen : public ::testing::Test {
protected:
    // The order matters: the first match in the list wins, and tests address entries by position.
    // Stars at the end stand for that many extension digits. The extension is added to the name
    // only where there is room: 19 characters, the hyphen and 3 digits make 23, whereas 20
    // characters would make 24.
    Nachschlagen() {
        Neu(b_, TelbSatz("Meier", "Hans", "0891234567"));
        Neu(b_, TelbSatz("Schulz", "Eva", "0301234**"));
        Neu(b_, TelbSatz("Faxe", "Fritz", "040111", "040222333"));
        Neu(b_, TelbSatz("Zweiter", "Hans", "0891234567"));            // loses the tie
        Neu(b_, TelbSatz("Abcdefghijklmnopqrst", "X", "069777***"));   // 20 = 23 - 3: no extension
        Neu(b_, TelbSatz("Abcdefghijklmnopqrs", "Y", "069888***"));    // 19 < 20: extension
        Neu(b_, TelbSatz("Kurz", "K", "12"));                          // never matches
        Neu(b_, TelbSatz("Lang", "L", "0711", "", 0));                 // four digits
        Neu(b_, TelbSatz("Zeichen", "Z", "0221*"));                    // w = 1
        Neu(b_, TelbSatz("Drei", "D", "02*"));                         // w = 1, 3 characters
        Neu(b_, TelbSatz(std::string(30, 'N'), "Vorname", "0911555")); // name cut to 24
    }
    Telefonbuch b_;
};

TEST_F(Nachschlagen, PartExamples) {
    // The stars fix the length: 0301234** needs its seven digits plus exactly two more, so
    // 030123456 gives Schulz-56, while 8 or 10 characters miss. A fax number is also found by its
    // beginning, but not by anything longer than itself.
    struct Case {
        const char* nummer;
        bool gefunden;
        const char* text;
    } faelle[] = {
        {"0891234567", true, "Meier,Hans"},  // exact: name, comma, first name, no blank
        {"1234567", true, "Meier,Hans"},     // local number with the own area code
        {"555", false, "089555"},            // not found: the normalised number stays
        {"030123456", true, "Schulz-56"},    // seven digits and "**": nine characters
        {"03012345", false, "03012345"},     // eight characters
        {"0301234567", false, "0301234567"}, // ten characters
        {"03099999", false, "03099999"},
        {"040222333", true, "Faxe,Fritz"},   // fax equal
        {"0402223", true, "Faxe,Fritz"},     // the beginning of the fax number
        {"0402223339", false, "0402223339"}, // longer than the fax number
        {"069777123", true, "Abcdefghijklmnopqrst"},
        {"069888123", true, "Abcdefghijklmnopqrs-123"},
        {"12", false, "08912"}, // normalised, and it has no entry
        {"0711", true, "Lang,L"},
        {"021", false, "021"}, // w + 2 characters never match
        {"02219", true, "Zeichen-9"},
        {"0911555", true, "NNNNNNNNNNNNNNNNNNNNNNNN,Vorname"},
        {"", false, ""},
    };
    for (const auto& f : faelle) {
        // The string is input and output at once: the name after a hit, the normalised number
        // after a miss.
        std::string puffer = f.nummer;
        EXPECT_EQ(b_.NummerNachschlagen(puffer, "089"), f.gefunden) << f.nummer;
        EXPECT_EQ(puffer, f.text) << f.nummer;
        std::string n = f.nummer;
        // The two look-ups take no area code and so cannot complete a local number themselves.
        NormaliseNumber(n, "089");
        EXPECT_EQ(b_.EintragZurNummer(n), b_.EntryForNumberScan(n)) << f.nummer;
    }
}

TEST_F(Nachschlagen, OneAndTwoCharacterNumbersNeverMatch) {
    // The book has something for these numbers to hit: 12 from the fixture, 1 from here, and a fax
    // number beginning with both. Only the minimum length keeps them out; with three characters,
    // 123 does find the fax number.
    Neu(b_, TelbSatz("Eins", "", "1"));
    Neu(b_, TelbSatz("Fax", "", "", "12345"));
    for (const char* n : {"1", "12", "0", "01"}) {
        EXPECT_EQ(b_.EintragZurNummer(n), nullptr) << n;
        EXPECT_EQ(b_.EntryForNumberScan(n), nullptr) << n;
    }
    EXPECT_NE(b_.EintragZurNummer("123"), nullptr);
}

TEST_F(Nachschlagen, FirstEntryInListOrderWinsAcrossTelephoneAndFax) {
    // A book of its own, because Meier in the fixture already has 0891234567.
    Telefonbuch b;
    Neu(b, TelbSatz("FaxZuerst", "", "0111", "0891234567"));
    Neu(b, TelbSatz("Telefon", "", "0891234567"));
    std::string n = "0891234567";
    EXPECT_TRUE(b.NummerNachschlagen(n, "089"));
    EXPECT_EQ(n, "FaxZuerst,");
    // Removing the first entry makes the second one the answer.
    b.EintragEntfernen(b.Erster());
    // Set anew because the hit before replaced the number with the name.
    n = "0891234567";
    EXPECT_TRUE(b.NummerNachschlagen(n, "089"));
    EXPECT_EQ(n, "Telefon,");
}

TEST_F(Nachschlagen, TableFollowsEveryChange) {
    std::string n = "0891234567";
    EXPECT_EQ(b_.EintragZurNummer(n), b_.Erster());
    // The write lands after SatzAendern() has returned, so a table refreshed inside that call
    // would already be stale; the next look-up has to notice the change.
    SetField(b_.Erster()->SatzAendern().Telefonnummer, "0897654321");
    EXPECT_EQ(b_.EintragZurNummer(n), b_.AnPosition(3)); // now "Zweiter"
    b_.AnPosition(3)->Aendern(TelbSatz("Zweiter", "Hans", "0890000"), false);
    EXPECT_EQ(b_.EintragZurNummer(n), nullptr);
    TelbEintrag* neu = b_.EintragAnhaengen();
    // The entry was appended empty and gets its number only now, so this step too must reach the
    // table.
    neu->DatensatzUebernehmen(TelbSatz("Neu", "", "0891234567"));
    EXPECT_EQ(b_.EintragZurNummer(n), neu);
    b_.AlleEntfernen();
    EXPECT_EQ(b_.EintragZurNummer(n), nullptr);
}

// Random phone books and numbers: the table answers exactly as the walk.
TEST(LookupRandomised, TableAgreesWithTheWalk) {
    // The fixed seed gives the same books and numbers on every run, so a failure can be repeated.
    std::mt19937 rng(4711);
    const auto ziffern = [&](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
            s += static_cast<char>('0' + rng() % 3); // few digits: many collisions
        return s;
    };
    for (int runde = 0; runde < 20; ++runde) {
        Telefonbuch b;
        for (int i = 0; i < 200; ++i) {
            // Up to 8 digits, about one time in four followed by up to 3 stars; one entry in three
            // also draws a fax number. Equal numbers, extensions and beginnings of fax numbers
            // thus compete within one book.
            std::string tel = ziffern(rng() % 9);
            tel += std::string(rng() % 4 == 0 ? rng() % 4 : 0, '*');
            const std::string fax = rng() % 3 == 0 ? ziffern(rng() % 10) : "";
            Neu(b, TelbSatz("N" + std::to_string(i), "", tel, fax));
        }
        for (int q = 0; q < 2000; ++q) {
            const std::string n = ziffern(1 + rng() % 10);
            // Both settings of the fax argument are compared: 20 books with 2000 numbers each make
            // 80000 comparisons.
            for (bool fax : {true, false})
                ASSERT_EQ(b.EintragZurNummer(n, fax), b.EntryForNumberScan(n, fax)) << n;
        }
    }
}

TEST(NummerAufnehmen, ReplacesThePlaceholderAndFindsKnownNumbers) {
    Telefonbuch b;
    b.EintragAnhaengen()->PlatzhalterSetzen();
    std::string n = "1234";
    b.NummerAufnehmen(n, "089");
    EXPECT_EQ(n, "0891234");
    // The placeholder is overwritten, so no second entry appears. The new entry has a number but
    // no name yet, hence Gueltig 0 below.
    ASSERT_EQ(b.count(), 1);
    EXPECT_EQ(b.index(), 0);
    EXPECT_EQ(FieldText(b.Erster()->Satz().Telefonnummer), "0891234");
    EXPECT_EQ(FieldText(b.Erster()->Satz().Name), "");
    EXPECT_EQ(b.Erster()->Gueltig, 0u);

    b.Erster()->Aendern(TelbSatz("Meier", "", "0891234"), true);
    Neu(b, TelbSatz("Firma", "", "0301234**", "0405555"));
    // 77 stands in the place of the two stars, so this is a known number: index moves to its entry
    // and nothing is added.
    std::string bekannt = "030123477";
    b.NummerAufnehmen(bekannt, "089");
    EXPECT_EQ(b.count(), 2);
    EXPECT_EQ(b.index(), 1);
    // The fax number is not considered: a new entry at the end.
    std::string fax = "0405555";
    b.NummerAufnehmen(fax, "089");
    EXPECT_EQ(b.count(), 3);
    EXPECT_EQ(b.index(), 2);
    // An empty number only resets index.
    std::string leer;
    b.NummerAufnehmen(leer, "089");
    EXPECT_EQ(b.index(), 0);
    EXPECT_EQ(b.count(), 3);
}

TEST(TelbEintrag, AendernDecidesWhetherTheEntryIsComplete) {
    // message only selects which beginning of a text is compared below. The duplicate cases differ
    // in pruefen alone: with the check 0892222 leaves Gueltig at 0 and brings a message, without
    // it the entry becomes complete in silence.
    struct Case {
        const char* name;
        TelbDatensatz satz;
        bool pruefen;
        std::uint32_t gueltig;
        int message; // 0 = none
        bool t9;
    } faelle[] = {
        {"complete", TelbSatz("Neu", "", "0891111"), true, 1, 0, false},
        {"no name", TelbSatz("", "", "0891111"), true, 0, 0, false},
        {"no number", TelbSatz("Neu", "", ""), true, 0, 0, false},
        {"letters", TelbSatz("Neu", "", "089abc"), true, 0, 0, false},
        {"duplicate, checked", TelbSatz("Neu", "", "0892222"), true, 0, 40115, false},
        {"duplicate, unchecked", TelbSatz("Neu", "", "0892222"), false, 1, 0, false},
        {"T9 with filter", TelbSatz("Neu", "", "0893**", "", 0x8000 | 150), true, 1, 40274, false},
        {"T9 without filter", TelbSatz("Neu", "", "0893", "", 0x8000 | 150), true, 1, 0, true},
    };
    for (auto& f : faelle) {
        // Created anew for each case, so that the boxes counted belong to this case alone.
        test::ScriptedMessageBoxes boxes;
        Telefonbuch b;
        Neu(b, TelbSatz("Alt", "", "0892222"));
        TelbEintrag* e = b.EintragAnhaengen();
        // Filled so that the zeros expected below show that Aendern() does not carry Reserve over.
        f.satz.Reserve = {1, 2, 3, 4};
        e->Aendern(f.satz, f.pruefen);
        EXPECT_EQ(e->Gueltig, f.gueltig) << f.name;
        // A number with stars cannot keep the T9 mark: 0893** loses it with a message, yet the
        // entry is complete.
        EXPECT_EQ(e->Satz().T9(), f.t9) << f.name;
        EXPECT_EQ(e->Satz().Reserve, (std::array<std::uint8_t, 4>{})) << f.name;
        // The text is stored even where the entry stays incomplete.
        EXPECT_EQ(FieldText(e->Satz().Name), FieldText(f.satz.Name)) << f.name;
        if (f.message == 0) {
            EXPECT_TRUE(boxes.Boxes().empty()) << f.name;
        } else {
            ASSERT_EQ(boxes.Boxes().size(), 1u) << f.name;
            EXPECT_EQ(boxes.Boxes()[0].title, "Info");
            EXPECT_EQ(boxes.Boxes()[0].flags & MB_ICONMASK, MB_ICONINFORMATION);
            EXPECT_EQ(boxes.Boxes()[0].text.substr(0, 10),
                      f.message == 40115 ? "\"Rufnummer" : "Eintr\xE4ge m");
        }
    }
}

TEST(TelbEintrag, AnUnchangedRecordKeepsGueltigAsItWas) {
    Telefonbuch b;
    TelbEintrag* e = b.EintragAnhaengen();
    SetField(e->SatzAendern().Telefonnummer, "0891234");
    e->Aendern(e->Satz(), true); // no name, but unchanged: stays 0 without a check
    EXPECT_EQ(e->Gueltig, 0u);
    // Set by hand. The entry has no name, so a check would put this back to 0; that it stays 1
    // shows that an equal record is not checked again.
    e->Gueltig = 1;
    TelbDatensatz gleich = e->Satz();
    gleich.Reserve = {9, 9, 9, 9}; // Reserve is not compared
    e->Aendern(gleich, true);
    EXPECT_EQ(e->Gueltig, 1u);
    EXPECT_TRUE(e->GleichDatensatz(gleich));
    gleich.KwzWort = 1;
    EXPECT_FALSE(e->GleichDatensatz(gleich));
}

TEST(TelbEintrag, PlaceholderAndMarks) {
    Telefonbuch b;
    EXPECT_FALSE(b.HatT9Eintrag());
    TelbEintrag* e = b.EintragAnhaengen();
    e->SatzAendern().KwzWort = 0x8000 | 200;
    SetField(e->SatzAendern().Telefonnummer, "0891");
    // The texts are replaced, but the number and KwzWort survive. A placeholder can therefore
    // carry the T9 mark, and HatT9Eintrag() reports it until Leeren() clears the entry.
    e->PlatzhalterSetzen();
    EXPECT_EQ(e->Gueltig, 1u);
    EXPECT_EQ(FieldText(e->Satz().Bezeichnung), "[Bezeichnung]");
    EXPECT_EQ(FieldText(e->Satz().Name), "[Name]");
    EXPECT_EQ(FieldText(e->Satz().Kommentar), "[Kommentar]");
    EXPECT_EQ(FieldText(e->Satz().Telefonnummer), "0891"); // left as it was
    EXPECT_EQ(e->Satz().KwzWort, 0x8000 | 200);
    EXPECT_TRUE(b.HatT9Eintrag());
    e->Leeren();
    EXPECT_EQ(e->Gueltig, 0u);
    EXPECT_EQ(FieldText(e->Satz().Name), "");
    EXPECT_FALSE(b.HatT9Eintrag());
}

} // namespace
} // namespace kalvoran
