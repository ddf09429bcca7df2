/*
 * Checks how contacts get into a Telefonbuch from vCard text and out of it as vCard or CSV.
 * VCardNummer() brings a raw number into digit form; VCardLesen() splits a text into cards,
 * chooses the numbers and the address for the fixed fields and appends an entry for a usable card;
 * VCardText() and TelbCsvText() write the book out. Text in the book has one byte per character
 * while the written text is UTF-8, so the same letter is \xFC on one side and \xC3\xBC on the
 * other. The counters in VCardResult tell what became of the cards and of their surplus numbers.
 */
#include "phonebook/TelbVCard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phonebook/TelbCsv.h"
#include "phonebook/Telefonbuch.h"
#include "support/TelbFixtures.h"

namespace kalvoran {
namespace {

TelbEintrag* Nr(const Telefonbuch& buch, std::size_t i) {
    return buch.AnPosition(i);
}

TEST(VCardNummer, IntoTheExchangesDigitForm) {
    // An empty lkz keeps the country code: +49 89 123 becomes 004989123. With 0049 the own country
    // code shrinks to a single 0, giving 089123, while +33 stays foreign as 0033. A written (0) is
    // dropped, and an extension after ;ext= or x is cut off. An empty expected value means the
    // number is refused, for instance when a digit follows a star.
    const struct {
        const char* raw;
        const char* lkz;
        const char* expected;
    } faelle[] = {
        {"+49 89 123", "", "004989123"},
        {"+49 89 123", "0049", "089123"},
        {"+49 (0)89 1234-56", "0049", "089123456"},
        {"0049 (0) 89 / 1234 56", "0049", "089123456"},
        {"+33-1-2345-6789", "0049", "0033123456789"},
        {"tel:+49-89-1234-56;ext=7", "0049", "089123456"},
        {"089 1234 56 x 12", "0049", "089123456"},
        {"(089) 1234.56", "", "089123456"},
        {"1234 56", "0049", "089123456"}, // local: the own area code in front
        {"0891234**", "", "0891234**"},
        {"01", "", ""},
        {"+", "", ""},
        {"089 HOTLINE", "", ""},
        {"#31#", "", ""},
        {"0891234*5", "", ""},
        {"0123456789012345678901234", "", ""}, // longer than a phone book number
        {"", "", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(VCardNummer(f.raw, f.lkz, "089"), f.expected) << f.raw;
}

// Files as common programs write them: Thunderbird (4.0), Android and
// Google (3.0 with groups and types in lists), Outlook (2.1 with
// quoted-printable and a Latin-1 code page), iOS (item groups, a folded
// photo).
TEST(VCardLesen, TheAddressBooksOfCommonPrograms) {
    // The Android card ends its lines with a bare LF, the others with CR LF; both must be split
    // alike. Character sets change from card to card and even from line to line, so none may carry
    // over to the next property.
    const std::string text =
        // Thunderbird
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:J\xC3\xBCrgen M\xC3\xBCller\r\nN:M\xC3\xBCller;J\xC3\xBCrgen;;;\r\n"
        "ORG:Beispiel GmbH;Einkauf\r\nTEL;TYPE=home;VALUE=TEXT:089 111\r\n"
        "TEL;TYPE=\"work,voice\";VALUE=uri:tel:+49-89-1234-56\r\nTEL;TYPE=fax;VALUE=TEXT:+49 89 1234-99\r\n"
        "ADR;TYPE=home:;;Zuhause 2;Dachau;;85221;\r\nADR;TYPE=work:;;Hauptstr. "
        "1;M\xC3\xBCnchen;;80331;Deutschland\r\n"
        "NOTE:Erste Zeile\\nzweite\\, mit Komma\\; und Semikolon\r\nEND:VCARD\r\n"
        // Android
        "BEGIN:VCARD\nVERSION:3.0\nN:Schulz;Eva;;;\nFN:Eva Schulz\nTEL;TYPE=CELL:0171 2345678\n"
        "TEL;TYPE=WORK;TYPE=VOICE;TYPE=pref:030 555 0\nitem1.ADR;TYPE=WORK:;;Alexanderplatz "
        "1;Berlin;;10178;\n"
        "item1.X-ABLabel:B\xC3\xBCro\nEND:VCARD\n"
        // Outlook 2.1
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=Windows-1252:Wei\xDF;Anna\r\n"
        "FN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Anna Wei=C3=9F, Dipl.-=\r\nIng.\r\n"
        "TEL;WORK;VOICE:(040) 123456\r\nTEL;WORK;FAX:(040) 123457\r\n"
        "NOTE;ENCODING=QUOTED-PRINTABLE:Zeile=0D=0Azwei\r\nEND:VCARD\r\n"
        // iOS, with a photo folded over many lines
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nFN:Pizzeria Roma\r\nORG:Pizzeria Roma;\r\n"
        "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD\r\n 2wBDAAgGBgcGBQgHBwcJCQgKDBQN\r\n"
        " DAsLDBkSEw8UHRofHh0aHBwgJC4n\r\nitem2.TEL;type=pref:+49 89 7654321\r\nEND:VCARD\r\n";
    Telefonbuch buch;
    // 0049 is the own country code and 089 the own area code, so +49 89 numbers are stored
    // starting with 089.
    const VCardResult r = VCardLesen(text, "0049", "089", buch);
    EXPECT_EQ(r.Cards, 4u);
    EXPECT_EQ(r.Uebernommen, 4u);
    ASSERT_EQ(buch.count(), 4u);

    const TelbDatensatz& tb = Nr(buch, 0)->Satz();
    EXPECT_EQ(FieldText(tb.Name), "M\xFCller");
    EXPECT_EQ(FieldText(tb.Vorname), "J\xFCrgen");
    EXPECT_EQ(FieldText(tb.Bezeichnung), "") << "FN only repeats the name";
    EXPECT_EQ(FieldText(tb.Firma), "Beispiel GmbH");
    EXPECT_EQ(FieldText(tb.Abteilung), "Einkauf");
    EXPECT_EQ(FieldText(tb.Telefonnummer), "089123456") << "the work number before the home number";
    EXPECT_EQ(FieldText(tb.Faxnummer), "089123499");
    EXPECT_EQ(FieldText(tb.Strasse), "Hauptstr. 1") << "the work address before the home address";
    EXPECT_EQ(FieldText(tb.Ort), "M\xFCnchen");
    EXPECT_EQ(FieldText(tb.Plz), "80331");
    EXPECT_EQ(FieldText(tb.Kommentar), "Erste Zeile\r\nzweite, mit Komma; und Semikolon\r\nprivat: 089111")
        << "the home number behind the note";
    EXPECT_EQ(Nr(buch, 0)->Gueltig, 1u);

    const TelbDatensatz& an = Nr(buch, 1)->Satz();
    // The cell number stands first in the card and the work number has three TYPE parameters, so
    // the choice must not rest on the order or on a single TYPE.
    EXPECT_EQ(FieldText(an.Telefonnummer), "0305550") << "work before cell";
    EXPECT_EQ(FieldText(an.Ort), "Berlin");

    const TelbDatensatz& ol = Nr(buch, 2)->Satz();
    EXPECT_EQ(FieldText(ol.Name), "Wei\xDF");
    // The = at the line end is a soft break that joins "Dipl.-" and "Ing.". The title makes FN
    // more than a repeat of the name, so it is kept in Bezeichnung.
    EXPECT_EQ(FieldText(ol.Bezeichnung), "Anna Wei\xDF, Dipl.-Ing.");
    EXPECT_EQ(FieldText(ol.Telefonnummer), "040123456");
    EXPECT_EQ(FieldText(ol.Faxnummer), "040123457");
    EXPECT_EQ(FieldText(ol.Kommentar), "Zeile\r\nzwei");

    // N is present but empty, which counts as no name. To reach the number, the reader must pass
    // over the folded photo lines and take off the group prefix "item2.".
    const TelbDatensatz& ios = Nr(buch, 3)->Satz();
    EXPECT_EQ(FieldText(ios.Name), "Pizzeria Roma") << "without N the card's name stands in";
    EXPECT_EQ(FieldText(ios.Telefonnummer), "0897654321");
}

TEST(VCardLesen, DamagedAndUnusableCardsLoseNothingElse) {
    // Six BEGIN lines make six cards. The third has no END and is closed by the next BEGIN; the
    // last is closed by the end of the text, without even a line break. The unknown character set
    // concerns FN alone, and that card's number is still taken.
    std::string text = "Kein vCard-Text\r\n\x01\x02\xFF\xFE binary\r\n"
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Nur Mail\r\nEMAIL:a@b.de\r\nEND:VCARD\r\n"
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Kaputte Nummer\r\nTEL:bitte anrufen\r\nEND:VCARD\r\n"
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ohne;Ende\r\nTEL:0800 1234567\r\n"
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Fremd;Kodiert\r\nFN;CHARSET=KOI8-R:\xF0\xD2\xC9\r\n"
                       "TEL:0911 77\r\nEND:VCARD\r\n"
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doppelt;Eins\r\nTEL:0800 1234567\r\nEND:VCARD\r\n"
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Am Dateiende;Offen\r\nTEL:+49 30 99";
    Telefonbuch buch;
    buch.Construct(); // no file: the placeholder
    ASSERT_EQ(buch.count(), 1u);
    const VCardResult r = VCardLesen(text, "0049", "089", buch);
    EXPECT_EQ(r.Cards, 6u);
    // These are the card with mail only and the one whose TEL holds no number. 2 without a number,
    // 1 double and 3 taken over make the 6 cards.
    EXPECT_EQ(r.OhneNummer, 2u);
    // The fifth card repeats the number of the third, so doubles are also found among entries
    // added by the same import.
    EXPECT_EQ(r.Doppelt, 1u);
    EXPECT_EQ(r.Uebernommen, 3u);
    ASSERT_EQ(buch.count(), 3u) << "the placeholder went";
    EXPECT_EQ(FieldText(Nr(buch, 0)->Satz().Name), "Ohne");
    EXPECT_EQ(FieldText(Nr(buch, 0)->Satz().Telefonnummer), "08001234567");
    EXPECT_EQ(FieldText(Nr(buch, 1)->Satz().Telefonnummer), "091177");
    EXPECT_EQ(FieldText(Nr(buch, 2)->Satz().Telefonnummer), "03099");

    // Importing the same file again adds nothing.
    const VCardResult nochmal = VCardLesen(text, "0049", "089", buch);
    EXPECT_EQ(nochmal.Uebernommen, 0u);
    // The three numbers taken over before, plus the card that was a double already; the two
    // without a number are not in this count.
    EXPECT_EQ(nochmal.Doppelt, 4u);
    EXPECT_EQ(buch.count(), 3u);
}

// An entry has one telephone and one fax number: the others go into the
// comment as far as it has room, and what finds none is counted.
TEST(VCardLesen, FurtherNumbersGoIntoTheCommentAndTheRestIsCounted) {
    const std::string text = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Viele;Nummern\r\n"
                             "NOTE:Kunde seit 1998\r\n"
                             "TEL;TYPE=HOME:089 111\r\n"
                             "TEL;TYPE=CELL:0171 2345678\r\n"
                             "TEL;TYPE=WORK,VOICE:089 222\r\n"
                             "TEL;TYPE=WORK,FAX:089 223\r\n"
                             "TEL;TYPE=HOME,FAX:089 113\r\n"
                             "TEL:bitte per Mail\r\n"
                             "END:VCARD\r\n"
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kein;Platz\r\n"
                             "NOTE:" +
                             std::string(120, 'n') +
                             "\r\n"
                             "TEL;TYPE=WORK:030 1\r\nTEL;TYPE=CELL:0172 9\r\nEND:VCARD\r\n";
    Telefonbuch buch;
    const VCardResult r = VCardLesen(text, "0049", "089", buch);
    EXPECT_EQ(r.Uebernommen, 2u);
    const TelbDatensatz& s = Nr(buch, 0)->Satz();
    // The work numbers win the two fixed fields although the home and cell numbers come first in
    // the card.
    EXPECT_EQ(FieldText(s.Telefonnummer), "089222");
    EXPECT_EQ(FieldText(s.Faxnummer), "089223");
    // The label follows TYPE: HOME gives privat, CELL mobil, FAX Fax, and no type Tel. Text that
    // is no number is kept as written, because this card has a usable number besides.
    EXPECT_EQ(FieldText(s.Kommentar), "Kunde seit 1998\r\nprivat: 089111\r\nmobil: 01712345678\r\n"
                                      "Fax: 089113\r\nTel: bitte per Mail");
    // The comment holds 127 characters. The note takes 120, and a line break plus "mobil: 01729"
    // would need 14 more, so the number is left out whole instead of being cut.
    EXPECT_EQ(FieldText(Nr(buch, 1)->Satz().Kommentar), std::string(120, 'n'));
    EXPECT_EQ(r.ImKommentar, 4u);
    EXPECT_EQ(r.NotKept, 1u);
    // Both sentences start with a line break, so the text can be hung on another message.
    EXPECT_EQ(VCardExtraText(r), "\n4 weitere Nummern stehen im Kommentar ihres Eintrags."
                                 "\n1 weitere Nummern fanden keinen Platz mehr im Kommentar.");
}

TEST(VCardLesen, CardsWithoutANumberLeaveThePlaceholder) {
    Telefonbuch buch;
    buch.Construct();
    const VCardResult r =
        VCardLesen("BEGIN:VCARD\r\nFN:Nur Mail\r\nEMAIL:a@b.de\r\nEND:VCARD\r\n", "0049", "089", buch);
    EXPECT_EQ(r.Cards, 1u);
    EXPECT_EQ(r.OhneNummer, 1u);
    // The placeholder goes only when an entry is really taken over; otherwise the book would be
    // left empty.
    ASSERT_EQ(buch.count(), 1u);
    EXPECT_TRUE(IstPlatzhalter(*buch.Erster())) << "the views still show it";
}

TEST(VCardLesen, ByteOrderMarksOfUtf8AndUtf16) {
    const std::string karte =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:G\xC3\xBCnther;\r\nTEL:030 123\r\nEND:VCARD\r\n";
    // The card is converted by hand to UTF-16 in both byte orders, each led by its byte order
    // mark: FF FE for little endian, FE FF for big endian.
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (std::size_t i = 0; i < karte.size(); ++i) {
        const auto c = static_cast<unsigned char>(karte[i]);
        if (c == 0xC3) { // the one two-byte character: U+00FC
            // The length is given because the zero byte would otherwise end the string. C3 BC is
            // one character, so the extra ++i steps over the BC.
            le += std::string("\xFC\x00", 2);
            be += std::string("\x00\xFC", 2);
            ++i;
            continue;
        }
        // An ASCII character keeps its value and gets a zero byte, behind it in little endian,
        // before it in big endian.
        le += std::string{static_cast<char>(c), '\0'};
        be += std::string{'\0', static_cast<char>(c)};
    }
    for (const std::string& text : {"\xEF\xBB\xBF" + karte, le, be}) {
        Telefonbuch buch;
        const VCardResult r = VCardLesen(text, "0049", "089", buch);
        ASSERT_EQ(r.Uebernommen, 1u);
        EXPECT_EQ(FieldText(buch.Erster()->Satz().Name), "G\xFCnther");
    }
}

// Five megabytes of address book, most of it photos.
TEST(VCardLesen, LargeFileWithPhotos) {
    // The leading blank marks a continuation line; a reader that missed it would take photo data
    // for a property of its own.
    std::string photo;
    for (int i = 0; i < 40; ++i)
        photo += " QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWZnaGlqa2xtbm9wcXJzdHV2d3h5ejAxMjM0NTY3\r\n";
    std::string text;
    int karten = 0;
    // The shift binds tighter than the comparison: 5 * 1048576 bytes.
    while (text.size() < 5u << 20) {
        ++karten;
        // The numbers run upwards from 0911100001, since a repeated one would count as a double
        // and not be taken over.
        text += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kunde" + std::to_string(karten) + ";\r\n" +
                "PHOTO;ENCODING=b;TYPE=JPEG:/9j/\r\n" + photo + "TEL:0911 " +
                std::to_string(100000 + karten) + "\r\nEND:VCARD\r\n";
    }
    Telefonbuch buch;
    const VCardResult r = VCardLesen(text, "0049", "089", buch);
    EXPECT_EQ(r.Cards, static_cast<std::size_t>(karten));
    EXPECT_EQ(r.Uebernommen, static_cast<std::size_t>(karten));
    EXPECT_EQ(FieldText(buch.Letzter()->Satz().Name), "Kunde" + std::to_string(karten));
}

TEST(VCardText, WritesFoldedVCardFourThatReadsBackTheSame) {
    Telefonbuch buch;
    auto neu = [&](TelbDatensatz s) {
        TelbEintrag* e = buch.EintragAnhaengen();
        e->SatzAendern() = s;
        e->Gueltig = 1;
    };
    TelbDatensatz voll = test::TelbSatz("M\xFCller", "J\xFCrgen", "089123456", "089123499", 0x8000 | 123);
    // Comma, semicolon and backslash have a meaning of their own in a vCard, so they must be
    // escaped on the way out and restored on the way in.
    SetField(voll.Bezeichnung, "M\xFCller, Einkauf; Zentrale");
    SetField(voll.Firma, "Beispiel \\ GmbH");
    SetField(voll.Abteilung, "Einkauf");
    // The literal is split because \xDFe would be read as one hexadecimal escape.
    SetField(voll.Strasse, "Hauptstra\xDF"
                           "e 1");
    SetField(voll.Plz, "80331");
    SetField(voll.Ort, "M\xFCnchen");
    // 100 one-byte letters become 200 bytes of UTF-8, which forces folds among two-byte
    // characters. With the line break and the second line the text has 125 characters and still
    // fits the field.
    SetField(voll.Kommentar, std::string(100, '\xE4') + "\r\nzweite Zeile, mit Komma");
    neu(voll);
    neu(test::TelbSatz("Filter", "", "0301234**"));
    neu(test::TelbSatz("Ausland", "Pierre", "0033123456789"));

    const std::string vcf = VCardText(buch, "0049");
    EXPECT_NE(vcf.find("VERSION:4.0\r\n"), std::string::npos);
    // The leading 0 of 089123456 gives way to +49. 0033123456789 already names its country and
    // only swaps 00 for +, and the number with stars goes out as text.
    EXPECT_NE(vcf.find("TEL;TYPE=work,voice;VALUE=uri:tel:+4989123456\r\n"), std::string::npos) << vcf;
    EXPECT_NE(vcf.find("TEL;TYPE=work,fax;VALUE=uri:tel:+4989123499\r\n"), std::string::npos);
    EXPECT_NE(vcf.find("tel:+33123456789\r\n"), std::string::npos);
    EXPECT_NE(vcf.find("TEL;TYPE=work,voice;VALUE=text:0301234**\r\n"), std::string::npos);
    // Lines of at most 75 bytes, folded between whole UTF-8 characters.
    std::size_t start = 0;
    while (start < vcf.size()) {
        const std::size_t ende = vcf.find("\r\n", start);
        ASSERT_NE(ende, std::string::npos);
        EXPECT_LE(ende - start, 75u);
        if (ende + 2 < vcf.size() && vcf[ende + 2] == ' ') {
            // UTF-8 continuation bytes have the form 10xxxxxx, which the mask 0xC0 turns into
            // 0x80. ende + 3 is the first byte behind the blank of the fold.
            EXPECT_NE(static_cast<unsigned char>(vcf[ende + 3]) & 0xC0, 0x80) << "cut inside a character";
        }
        start = ende + 2;
    }

    Telefonbuch zurueck;
    const VCardResult r = VCardLesen(vcf, "0049", "089", zurueck);
    // The comparison below includes KwzWort, so speed dial 123 and the T9 mark have to make the
    // trip as well.
    ASSERT_EQ(r.Uebernommen, 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(zurueck.AnPosition(i)->GleichDatensatz(buch.AnPosition(i)->Satz())) << i;
}

// A country code that is no number makes no "tel:+b4..." that the import
// would refuse: the number goes out as text and comes back.
TEST(VCardText, ACountryCodeOfLettersWritesTheNumberAsText) {
    Telefonbuch buch;
    TelbEintrag* e = buch.EintragAnhaengen();
    // The telephone number needs the country code to become international; the fax number brings
    // its own.
    e->SatzAendern() = test::TelbSatz("Meier", "", "089123456", "0049301");
    e->Gueltig = 1;
    const std::string vcf = VCardText(buch, "00b4");
    EXPECT_EQ(vcf.find("+b4"), std::string::npos) << vcf;
    EXPECT_NE(vcf.find("TEL;TYPE=work,voice;VALUE=text:089123456\r\n"), std::string::npos) << vcf;
    EXPECT_NE(vcf.find("tel:+49301\r\n"), std::string::npos) << vcf;
    Telefonbuch zurueck;
    ASSERT_EQ(VCardLesen(vcf, "00b4", "089", zurueck).Uebernommen, 1u);
    EXPECT_EQ(FieldText(zurueck.Erster()->Satz().Telefonnummer), "089123456");
    // +49301 becomes 0049301 again and not 0301, since 49 does not match the country code given
    // here.
    EXPECT_EQ(FieldText(zurueck.Erster()->Satz().Faxnummer), "0049301");
}

TEST(VCardText, ThePlaceholderIsNoContact) {
    Telefonbuch buch;
    buch.Construct();
    // The placeholder is an entry of the book but no contact: the vCard text is empty and the CSV
    // has its column line alone.
    EXPECT_EQ(VCardText(buch, "0049"), "");
    EXPECT_EQ(TelbCsvText(buch), "Bezeichnung,Firma,Abteilung,Name,Vorname,Strasse,Plz,Ort,Telefonnummer,"
                                 "Faxnummer,Kwz,T9,Kommentar\r\n");
}

TEST(TelbCsv, QuotesWhatNeedsItAndWritesUtf8) {
    Telefonbuch buch;
    TelbEintrag* e = buch.EintragAnhaengen();
    TelbDatensatz s = test::TelbSatz("M\xFCller, Hans", "Eva \"Evi\"", "089123", "", 0x8000 | 150);
    SetField(s.Kommentar, "eins\r\nzwei");
    SetField(s.Ort, "Stra\xDF");
    e->SatzAendern() = s;
    // Skipping to behind the first CR LF leaves out the column line. A comma, a quote or a line
    // break puts the field in quotes, with inner quotes doubled, while the town stands bare.
    // 0x8000 | 150 is split into the columns 150 and ja.
    EXPECT_EQ(
        TelbCsvText(buch).substr(TelbCsvText(buch).find("\r\n") + 2),
        ",,,\"M\xC3\xBCller, Hans\",\"Eva \"\"Evi\"\"\",,,Stra\xC3\x9F,089123,,150,ja,\"eins\r\nzwei\"\r\n");
}

} // namespace
} // namespace kalvoran
