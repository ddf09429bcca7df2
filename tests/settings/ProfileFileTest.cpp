/*
 * Exercises an ini reader and writer on text held in memory, and its loading and saving on a file
 * in a temporary directory. Parse builds the object, the getters look up section and key without
 * regard to case, and the setters and deleters change the object until Serialize or Save writes it
 * out. One sample text with duplicate keys, a junk line and a repeated section serves reading,
 * updating and deleting.
 */
#include "settings/ProfileFile.h"

#include <gtest/gtest.h>

#include "support/FailingWriter.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

// As a Windows editor and the Windows program leave such a file.
const char* const kWindowsIni = "; Kalvoran\r\n"
                                "orphan=before any section\r\n"
                                "[Files]\r\n"
                                "WorkPath=C:\\Kalvoran\\daten\\\r\n"
                                "  telbook  =  C:\\Tel\\Firma.TLB  \r\n"
                                "das ist Unsinn\r\n"
                                "Quoted=\"  mit Blanks  \"\r\n"
                                "WorkPath=second one\r\n"
                                "\r\n"
                                "[init]\r\n"
                                "sCurrency=\x80\r\n"
                                "Leer=\r\n"
                                "[Files]\r\n"
                                "AvonFile=from the second section\r\n";

TEST(ProfileFile, ReadsLikeTheWindowsProfileFunctions) {
    const ProfileFile ini = ProfileFile::Parse(kWindowsIni);
    struct Case {
        const char* section;
        const char* key;
        const char* expected; // nullptr = missing
    };
    const Case cases[] = {
        {"Files", "WorkPath", "C:\\Kalvoran\\daten\\"}, // the first of two
        {"FILES", "Telbook", "C:\\Tel\\Firma.TLB"},     // names without case, blanks dropped
        {"Files", "Quoted", "  mit Blanks  "},
        {"Init", "sCurrency", "\x80"},
        {"Init", "Leer", ""},
        {"Files", "AvonFile", nullptr}, // only the first section of a name counts
        {"Files", "das ist Unsinn", nullptr},
        {"", "orphan", nullptr},
        {"Com", "ComPort", nullptr},
    };
    // The ASSERT leaves the test before an empty optional could be dereferenced. Leer has an empty
    // value and must be found, unlike a missing key.
    for (const auto& c : cases) {
        const auto v = ini.Get(c.section, c.key);
        if (c.expected) {
            ASSERT_TRUE(v.has_value()) << c.section << "/" << c.key;
            EXPECT_EQ(*v, c.expected) << c.section << "/" << c.key;
        } else {
            EXPECT_FALSE(v.has_value()) << c.section << "/" << c.key;
        }
    }
    // The last argument limits the characters returned, no terminator counted: five of the path
    // give C:\Ka.
    EXPECT_EQ(ini.GetString("Files", "WorkPath", "x", 5), "C:\\Ka");
    EXPECT_EQ(ini.GetString("Files", "Fehlt", "vorgabe", 255), "vorgabe");
    // File order and the file's spelling; the second WorkPath, the line without an equals sign and
    // the later [Files] add nothing.
    EXPECT_EQ(ini.KeyNames("files"), (std::vector<std::string>{"WorkPath", "telbook", "Quoted"}));
}

// Digits count up to the first other character, so 12abc gives 12 and abc gives 0. Results wrap at
// 32 bits: 4294967297 is 2^32 + 1 and gives 1. The default 99 serves missing keys and empty
// values, not text without a number.
TEST(ProfileFile, ReadsNumbersLikeGetPrivateProfileInt) {
    const ProfileFile ini = ProfileFile::Parse("[N]\nA=12\nB= -1\nC=abc\nD=12abc\nE=\nF=4294967297\nG=+7\n");
    struct Case {
        const char* key;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"A", 12}, {"B", 0xFFFFFFFFu}, {"C", 0}, {"D", 12}, {"E", 99}, {"F", 1}, {"G", 7}, {"Missing", 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.GetInt("N", c.key, 99), c.expected) << c.key;
}

TEST(ProfileFile, UpdatesInPlaceAndKeepsEverythingElse) {
    ProfileFile ini = ProfileFile::Parse(kWindowsIni);
    ini.Set("files", "WORKPATH", "D:\\neu\\");   // in place, the file's spelling kept
    ini.Set("Files", "GebFile", "x.Gds");        // behind the section's last entry
    ini.Set("Com", "ComPort", "1");              // new section at the end
    ini.Set("Init", "Kaputt", "zwei\r\nZeilen"); // never splits a line
    // GebFile lands before the blank line that closes its section. In Kaputt the carriage return
    // and the line feed each become a blank, hence two blanks; let through, they would turn the
    // rest of the value into a line of its own.
    EXPECT_EQ(ini.Serialize(), "; Kalvoran\r\n"
                               "orphan=before any section\r\n"
                               "[Files]\r\n"
                               "WorkPath=D:\\neu\\\r\n"
                               "  telbook  =  C:\\Tel\\Firma.TLB  \r\n"
                               "das ist Unsinn\r\n"
                               "Quoted=\"  mit Blanks  \"\r\n"
                               "WorkPath=second one\r\n"
                               "GebFile=x.Gds\r\n"
                               "\r\n"
                               "[init]\r\n"
                               "sCurrency=\x80\r\n"
                               "Leer=\r\n"
                               "Kaputt=zwei  Zeilen\r\n"
                               "[Files]\r\n"
                               "AvonFile=from the second section\r\n"
                               "[Com]\r\n"
                               "ComPort=1\r\n");
}

TEST(ProfileFile, DeletesKeysAndSections) {
    ProfileFile ini = ProfileFile::Parse(kWindowsIni);
    ini.DeleteKey("Init", "LEER");
    ini.DeleteSection("FILES");
    // Both [Files] sections go, with the junk and blank lines inside them, although Get reads just
    // the first.
    EXPECT_EQ(ini.Serialize(), "; Kalvoran\r\norphan=before any section\r\n[init]\r\nsCurrency=\x80\r\n");
    EXPECT_FALSE(ini.HasSection("Files"));
}

TEST(ProfileFile, SaveIsAtomicAndMissingFileReadsEmpty) {
    test::TempDir dir;
    const std::string path = dir.File("Kalvoran.ini");
    ProfileFile ini;
    // A missing file gives false but leaves an empty, usable object that can be filled and saved.
    EXPECT_FALSE(ini.Load(path));
    EXPECT_FALSE(ini.Get("Files", "WorkPath").has_value());
    ini.Set("Files", "WorkPath", "a");
    ASSERT_TRUE(ini.Save(path));
    EXPECT_EQ(test::ReadFile(path), "[Files]\r\nWorkPath=a\r\n");
    ini.Set("Files", "WorkPath", "something much longer");
    {
        test::FailingWriter fault;
        // The object already holds the longer value, so a failed Save must leave the old file text
        // whole.
        EXPECT_FALSE(ini.Save(path));
    }
    EXPECT_EQ(test::ReadFile(path), "[Files]\r\nWorkPath=a\r\n");
    ProfileFile again;
    EXPECT_TRUE(again.Load(path));
    EXPECT_EQ(again.Get("files", "workpath"), "a");
}

} // namespace
} // namespace kalvoran
