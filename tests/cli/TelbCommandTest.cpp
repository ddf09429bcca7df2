/*
 * Runs the telb commands on small phone books in a temporary folder and checks exit codes, both
 * output streams and the files written. The fixture's constructor writes the settings and a book
 * of three entries; tests pass the settings with -c and read results back with show or from the
 * disk. Text in the .TLB files and the ASCII export is Windows-1252, while the command line
 * answers in UTF-8, so the same name appears with different bytes. Exit code 1 stands for a failed
 * operation, 2 for wrong usage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/CsvLesen.h"
#include "support/TelbFixtures.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::CliRun;
using test::ReadFile;
using test::RunCli;
using test::TelbRaw;
using test::WriteFile;

// Every command these tests run is a phone-book one.
CliRun Telb(std::vector<std::string> args) {
    args.insert(args.begin(), "telb");
    return RunCli(std::move(args));
}

// Builds an entry as it lies in the file, so names are given in Windows-1252. Company, comment and
// the remaining fields keep their defaults unless the caller sets them.
TelbRaw Raw(const std::string& name, const std::string& vorname, const std::string& tel,
            const std::string& fax = "", std::uint16_t kwz = 0) {
    TelbRaw r;
    r.name = name;
    r.vorname = vorname;
    r.phone = tel;
    r.fax = fax;
    r.kwzWort = kwz;
    return r;
}

class TelbCli : public ::testing::Test {
protected:
    TelbCli() {
        // AsciiTrenner is a character code, 44 for the comma. The own area code 089 completes
        // numbers looked up without one, and the own country code decides which imported numbers
        // count as domestic.
        WriteFile(Ini(), "[Init]\r\nEigeneOkz=089\r\nEigeneLkz=0049\r\nAsciiTrenner=44\r\nCsvTrenner=\r\n");
        // The word holds a number and, in its top bit, a flag: 0x8000 + 123 is 32891. The text
        // exports print the whole word, while the CSV export splits it into 123 and a ja in column
        // T9.
        TelbRaw voll = Raw("M\xFCller", "Hans", "0891234567", "", 0x8000 | 123);
        voll.firma = "Firma";
        voll.kommentar = "Notiz";
        // The two asterisks stand for any two digits of an extension, and the third entry has a
        // fax number of its own; the lookup test needs both.
        WriteFile(Tlb(), test::TlbDatei({voll, Raw("Schulz", "Eva", "0301234**"),
                                         Raw("Faxe", "", "040111", "040222333")}));
    }
    std::string Ini() const { return dir_.File("t.ini"); }
    std::string Tlb() const { return dir_.File("buch.TLB"); }
    test::TempDir dir_;
};

TEST_F(TelbCli, ShowPrintsTheExportLines) {
    // The option is accepted with the path as the next argument and with the path attached.
    for (const std::vector<std::string>& ini : {std::vector<std::string>{"-c", Ini()}, {"-c" + Ini()}}) {
        std::vector<std::string> args{"show", Tlb()};
        args.insert(args.end(), ini.begin(), ini.end());
        const CliRun l = Telb(args);
        EXPECT_EQ(l.rc, 0) << l.err;
        EXPECT_EQ(l.out, ",Firma,,M\xC3\xBCller,Hans,,,,0891234567,,32891,Notiz\n"
                         ",,,Schulz,Eva,,,,0301234**,,0,\n"
                         ",,,Faxe,,,,,040111,040222333,0,\n");
    }
}

TEST_F(TelbCli, LookupGivesResultAndBuffer) {
    const CliRun l = Telb({"lookup", Tlb(), "1234567", "030123456", "0402223", "555", "12", "-c", Ini()});
    EXPECT_EQ(l.rc, 0) << l.err;
    // 1234567 becomes 0891234567 and is found. 030123456 fits 0301234** and the digits 56 follow
    // the name. 0402223 is the beginning of Faxe's fax number. 555 is not found and comes back
    // with the area code. So does 12, although 08912 begins the first entry's number. Numbers
    // without a hit still leave the exit code at 0.
    EXPECT_EQ(l.out, "1;M\xC3\xBCller,Hans\n1;Schulz-56\n1;Faxe,\n0;089555\n0;08912\n");
    // A missing ini file is named; the defaults know no own area code.
    const CliRun ohne = Telb({"lookup", Tlb(), "1234567", "-c", dir_.File("fehlt.ini")});
    EXPECT_EQ(ohne.out, "0;1234567\n");
    EXPECT_NE(ohne.err.find("Warnung: Die Einstellungsdatei"), std::string::npos);
}

TEST_F(TelbCli, ExportsAndConvertWriteTheFormats) {
    // Without a target the export goes beside the phone book, with the extension .Asc.
    CliRun l = Telb({"export-ascii", Tlb(), "-c", Ini()});
    EXPECT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(ReadFile(dir_.File("buch.Asc")), ",Firma,,M\xFCller,Hans,,,,0891234567,,32891,Notiz\n"
                                               ",,,Schulz,Eva,,,,0301234**,,0,\n"
                                               ",,,Faxe,,,,,040111,040222333,0,\n");
    // This format has its own fixed layout and is written without an ini file. It has no place for
    // company, fax number or comment, so they are missing from the expected text.
    l = Telb({"export-kal98", Tlb(), dir_.File("k98.txt")});
    EXPECT_EQ(l.rc, 0) << l.err;
    const std::string kal98 = "[Telefonbuch]\nM\xFCller,Hans;;;0891234567;32891;\nSchulz,Eva;;;0301234**;0;\n"
                              "Faxe,;;;040111;0;\n[Ende Telefonbuch]\n";
    EXPECT_EQ(ReadFile(dir_.File("k98.txt")), kal98);

    // convert: the Kal98 import (own country code from the ini) into a .TLB.
    WriteFile(dir_.File("in.txt"), "[Telefonbuch]\r\nMeier,Hans;0049;89;1234;150;\r\nWien;43;1;5678;;\r\n");
    // The first number has the own country code, which is dropped: 0, 89 and 1234 give 0891234.
    // The second is foreign and keeps its code: 0, 43, 1 and 5678 give 04315678.
    l = Telb({"convert", dir_.File("in.txt"), dir_.File("aus.TLB"), "-c", Ini()});
    EXPECT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(ReadFile(dir_.File("aus.TLB")),
              test::TlbDatei({Raw("Meier", "Hans", "0891234", "", 150), Raw("Wien", "", "04315678")}));
    // Without -c the separator is the semicolon, not the comma from the test's settings.
    l = Telb({"show", dir_.File("aus.TLB")});
    EXPECT_EQ(l.out, ";;;Meier;Hans;;;;0891234;;150;\n;;;Wien;;;;;04315678;;0;\n");
}

TEST_F(TelbCli, FailuresAndUsage) {
    // A folder and an empty file can both be named as a phone book, and each has a message of its
    // own.
    std::filesystem::create_directory(dir_.File("ordner"));
    WriteFile(dir_.File("leer.TLB"), "");
    struct Case {
        std::vector<std::string> args;
        int rc;
        const char* message;
    } faelle[] = {
        {{"show", dir_.File("fehlt.TLB")}, 1, "fehlt.TLB gibt es nicht."},
        {{"show", dir_.File("ordner")}, 1, "kein Eintrag im Telefonbuch vorhanden"},
        {{"show", dir_.File("leer.TLB")}, 1, "kein Telefonbucheintrag gefunden"},
        {{"export-kal98", Tlb(), dir_.File("nicht/da.txt")}, 1, "Fehler bein Erzeugen des Files"},
        {{"show"}, 2, "Aufruf: kalvoran-cli telb"},
        {{"lookup", Tlb()}, 2, "Aufruf: kalvoran-cli telb"},
        {{"convert", Tlb()}, 2, "Aufruf: kalvoran-cli telb"},
        {{"show", Tlb(), "-x"}, 2, "Aufruf: kalvoran-cli telb"},
        {{"show", Tlb(), "-c"}, 2, "Aufruf: kalvoran-cli telb"},
        {{"gibtsnicht", Tlb()}, 2, "Aufruf: kalvoran-cli telb"},
        {{}, 2, "Aufruf: kalvoran-cli telb"},
    };
    for (const auto& f : faelle) {
        const CliRun l = Telb(f.args);
        // The last case has no arguments at all, so the label must not read args[0] unchecked.
        EXPECT_EQ(l.rc, f.rc) << (f.args.empty() ? "" : f.args[0]);
        EXPECT_NE(l.err.find(f.message), std::string::npos) << l.err;
        // Errors go to stderr only; a caller that reads stdout gets nothing it could mistake for
        // data.
        EXPECT_EQ(l.out, "");
    }
    // 13 bytes come before the entries and each entry takes 512, so three entries make 1549 bytes.
    EXPECT_EQ(ReadFile(Tlb()).size(), 13u + 3 * 512); // nothing damaged
}

TEST_F(TelbCli, VCardImportExportAndCsv) {
    // One card for each outcome: a new entry, one that is in the book already once the blank in
    // its number is gone, and one without a number.
    WriteFile(dir_.File("kontakte.vcf"),
              "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Neu;Nina;;;\r\nORG:Nord\\, S\xC3\xBC"
              "d & \"Co\";\r\n"
              "TEL;TYPE=WORK:+49 89 7777-1\r\nNOTE:eins\\nzwei\r\nEND:VCARD\r\n"
              "BEGIN:VCARD\r\nVERSION:3.0\r\nN:M\xC3\xBC"
              "ller;Hans;;;\r\nTEL:089 1234567\r\nEND:VCARD\r\n"
              "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Nur Mail\r\nEMAIL:x@y.de\r\nEND:VCARD\r\n");
    CliRun l = Telb({"import-vcard", dir_.File("kontakte.vcf"), Tlb(), "-c", Ini()});
    EXPECT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(l.out, "# 3 vCards: 1 Eintr\xC3\xA4ge \xC3\xBC"
                     "bernommen, 1 ohne verwendbare Telefonnummer, 1 schon im Telefonbuch.\n");
    l = Telb({"show", Tlb(), "-c", Ini()});
    // +49 is the own country code, so +49 89 7777-1 is stored as 08977771 without the hyphen. The
    // escaped comma of the company is a plain one again, and the escaped line break of the note
    // has become CR LF.
    EXPECT_NE(l.out.find(",Nord, S\xC3\xBC"
                         "d & \"Co\",,Neu,Nina,,,,08977771,,0,eins\r\nzwei\n"),
              std::string::npos)
        << l.out;

    // A new phone book from the vCards alone.
    l = Telb({"import-vcard", dir_.File("kontakte.vcf"), dir_.File("neu.TLB"), "-c", Ini()});
    EXPECT_EQ(l.rc, 0) << l.err;
    // Two entries here: the card that was a duplicate before is new to an empty book.
    EXPECT_EQ(ReadFile(dir_.File("neu.TLB")).size(), 13u + 2 * 512);

    l = Telb({"export-vcard", Tlb(), dir_.File("aus.vcf"), "-c", Ini()});
    EXPECT_EQ(l.rc, 0) << l.err;
    EXPECT_NE(ReadFile(dir_.File("aus.vcf")).find("N:M\xC3\xBCller;Hans;;;\r\n"), std::string::npos);
    // The way out and back must lose nothing that show prints, including the asterisks, the fax
    // number and the word 32891.
    l = Telb({"import-vcard", dir_.File("aus.vcf"), dir_.File("zurueck.TLB"), "-c", Ini()});
    EXPECT_EQ(l.rc, 0) << l.err;
    EXPECT_EQ(Telb({"show", dir_.File("zurueck.TLB"), "-c", Ini()}).out,
              Telb({"show", Tlb(), "-c", Ini()}).out);

    l = Telb({"export-csv", Tlb(), dir_.File("buch.csv"), "-c", Ini()});
    EXPECT_EQ(l.rc, 0) << l.err;
    // CsvAsFields puts the number of fields before each row and joins them with bars, so quoted
    // fields are compared by content. A word of 0 gives an empty Kwz and nein.
    EXPECT_EQ(
        test::CsvAsFields(dir_.File("buch.csv")),
        "13 "
        "Bezeichnung|Firma|Abteilung|Name|Vorname|Strasse|Plz|Ort|Telefonnummer|Faxnummer|Kwz|T9|Kommentar\n"
        "13 |Firma||M\xC3\xBCller|Hans||||0891234567||123|ja|Notiz\n"
        "13 |||Schulz|Eva||||0301234**|||nein|\n"
        "13 |||Faxe|||||040111|040222333||nein|\n"
        "13 |Nord, S\xC3\xBC"
        "d & \"Co\"||Neu|Nina||||08977771|||nein|eins<CRLF>zwei\n");
}

// The masking set in the ini file reaches every export of the phone book
// that people read; the file itself and its Kal98/vCard copies keep them whole.
TEST_F(TelbCli, ExportsMaskNumbersAsSet) {
    const std::string drei = dir_.File("drei.ini");
    // The last three digits are replaced: 0891234567 becomes 0891234xxx and the fax number
    // 040222333 becomes 040222xxx.
    WriteFile(drei, "[Init]\r\nEigeneOkz=089\r\nEigeneLkz=0049\r\nAsciiTrenner=44\r\nRufnummerKuerzen=3\r\n");
    const CliRun shown = Telb({"show", Tlb(), "-c", drei});
    EXPECT_EQ(shown.rc, 0) << shown.err;
    EXPECT_NE(shown.out.find("0891234xxx"), std::string::npos) << shown.out;
    ASSERT_EQ(Telb({"export-ascii", Tlb(), dir_.File("buch.txt"), "-c", drei}).rc, 0);
    ASSERT_EQ(Telb({"export-csv", Tlb(), dir_.File("buch.csv"), "-c", drei}).rc, 0);
    for (const char* name : {"buch.txt", "buch.csv"}) {
        const std::string text = ReadFile(dir_.File(name));
        EXPECT_NE(text.find("0891234xxx"), std::string::npos) << name << ": " << text;
        EXPECT_NE(text.find("040222xxx"), std::string::npos) << name << ": " << text;
        EXPECT_EQ(text.find("0891234567"), std::string::npos) << name << ": " << text;
    }
    // The cross-check with the usual settings: without RufnummerKuerzen the same export shows the
    // full number.
    ASSERT_EQ(Telb({"export-ascii", Tlb(), dir_.File("ohne.txt"), "-c", Ini()}).rc, 0);
    EXPECT_NE(ReadFile(dir_.File("ohne.txt")).find("0891234567"), std::string::npos);
}

// A phone book holds 65535 entries: a larger file is not converted in part,
// and a vCard import into a full book counts every card it could not take.
TEST_F(TelbCli, MoreEntriesThanAPhoneBookHoldsAreNeverCutSilently) {
    std::string kal98 = "[Telefonbuch]\n";
    // Three entries more than fit. Each has a name and number of its own, so none can drop out as
    // a duplicate.
    for (int i = 0; i < 65535 + 3; ++i)
        kal98 += "N" + std::to_string(i) + ",;;;0" + std::to_string(300000 + i) + ";0;\n";
    kal98 += "[Ende Telefonbuch]\n";
    WriteFile(dir_.File("gross.txt"), kal98);
    CliRun l = Telb({"convert", dir_.File("gross.txt"), dir_.File("gross.TLB"), "-c", Ini()});
    EXPECT_EQ(l.rc, 1);
    EXPECT_NE(l.err.find("(65535): 3 wurden nicht gelesen"), std::string::npos) << l.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.File("gross.TLB"))) << "no part of the book is written";

    std::vector<TelbRaw> voll;
    // The same limit applies when the source is itself a .TLB file, here with two entries too
    // many.
    for (int i = 0; i < 65535 + 2; ++i)
        voll.push_back(Raw("N" + std::to_string(i), "", "0" + std::to_string(300000 + i)));
    WriteFile(dir_.File("zuviel.TLB"), test::TlbDatei(voll));
    l = Telb({"convert", dir_.File("zuviel.TLB"), dir_.File("kopie.TLB"), "-c", Ini()});
    EXPECT_EQ(l.rc, 1);
    EXPECT_NE(l.err.find("(65535): 2 wurden nicht gelesen"), std::string::npos) << l.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.File("kopie.TLB")));

    // Exactly 65535 entries: the largest book that can still be read, with no room for another.
    voll.resize(65535);
    WriteFile(dir_.File("voll.TLB"), test::TlbDatei(voll));
    WriteFile(dir_.File("drei.vcf"), "BEGIN:VCARD\r\nN:A;;;;\r\nTEL:0401\r\nEND:VCARD\r\n"
                                     "BEGIN:VCARD\r\nN:B;;;;\r\nTEL:0402\r\nEND:VCARD\r\n"
                                     "BEGIN:VCARD\r\nN:C;;;;\r\nEMAIL:c@d.de\r\nEND:VCARD\r\n");
    l = Telb({"import-vcard", dir_.File("drei.vcf"), dir_.File("voll.TLB"), "-c", Ini()});
    EXPECT_EQ(l.rc, 1);
    EXPECT_EQ(l.out, "# 3 vCards: 0 Eintr\xC3\xA4ge \xC3\xBC"
                     "bernommen, 1 ohne verwendbare Telefonnummer, 0 schon im Telefonbuch.\n");
    // The cards A and B have numbers but find no room and are counted here. C has none and is
    // counted on stdout as unusable, so the three cards are all accounted for.
    EXPECT_NE(l.err.find("2 nicht \xC3\xBC"
                         "bernommen: das Telefonbuch ist voll (65535 Eintr\xC3\xA4ge)."),
              std::string::npos)
        << l.err;
}

TEST_F(TelbCli, VCardFailures) {
    // The file can be read but holds no card, which is an error and not an import of nothing.
    WriteFile(dir_.File("leer.vcf"), "kein vCard\r\n");
    const std::string vorher = ReadFile(Tlb());
    struct Case {
        std::vector<std::string> args;
        int rc;
        const char* message;
    } faelle[] = {
        {{"import-vcard", dir_.File("fehlt.vcf"), Tlb()}, 1, "kann nicht gelesen werden"},
        {{"import-vcard", dir_.File("leer.vcf"), Tlb()}, 1, "keine vCard"},
        {{"import-vcard", dir_.File("leer.vcf")}, 2, "Aufruf: kalvoran-cli telb"},
        {{"export-csv", Tlb(), dir_.File("nicht/da.csv")}, 1, "Fehler bein Erzeugen des Files"},
        {{"export-vcard", dir_.File("fehlt.TLB"), dir_.File("x.vcf")}, 1, "fehlt.TLB gibt es nicht."},
    };
    for (const auto& f : faelle) {
        const CliRun l = Telb(f.args);
        EXPECT_EQ(l.rc, f.rc) << f.args[0];
        EXPECT_NE(l.err.find(f.message), std::string::npos) << l.err;
    }
    // Compares the content, not just the size: a failed import or export leaves the phone book
    // byte for byte as it was.
    EXPECT_EQ(ReadFile(Tlb()), vorher);
}

} // namespace
} // namespace kalvoran
