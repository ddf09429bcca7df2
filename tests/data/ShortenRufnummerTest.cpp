/*
 * Checks that the last digits of dialled numbers are hidden behind x, from the function for one
 * number up to the lines of the text exports. The count of hidden digits comes from the settings
 * file and is held between 0 and 6. Names are masked as well when they end in the extension of the
 * number. The export test changes the shared Settings() and sets the value back to 0.
 */
#include "data/ShortenRufnummer.h"

#include <gtest/gtest.h>

#include "data/AsciiExport.h"
#include "settings/Grundeinst.h"
#include "settings/SettingsFile.h"
#include "support/DataFileFixtures.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::Call;
using test::Charge;

// Counts digits from the end and passes over other characters, which neither change nor use up the
// count: 0891234** with 3 gives 0891xxx**. A number with fewer digits than the count is masked
// completely, and the length stays the same.
TEST(ShortenRufnummer, MasksTheLastDigitsAndNeverGrows) {
    struct Case {
        const char* nummer;
        int n;
        const char* result;
    } cases[] = {
        {"0891234567", 0, "0891234567"},
        {"0891234567", 3, "0891234xxx"},
        {"0891234567", 6, "0891xxxxxx"},
        {"0891234567", 7, "0891xxxxxx"}, // clamped to 6
        {"0891234567", -1, "0891234567"},
        {"12", 3, "xx"},
        {"", 3, ""},
        {"0891234**", 3, "0891xxx**"}, // other characters stay
        {"Privatgespr\xE4"
         "ch",
         3,
         "Privatgespr\xE4"
         "ch"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenRufnummer(c.nummer, c.n), c.result) << c.nummer << " " << c.n;
}

// A name is touched only when its trailing digits are also the end of the number. 4567 matches, so
// its last three digits go; 67 is shorter than the count and goes entirely; 999 does not match and
// stays.
TEST(ShortenRufnummer, NamesShowingTheExtensionAreMaskedToo) {
    EXPECT_EQ(ShortenName("Meier-4567", "0891234567", 3), "Meier-4xxx");
    EXPECT_EQ(ShortenName("Meier-67", "0891234567", 3), "Meier-xx");
    EXPECT_EQ(ShortenName("Meier-4567", "0891234567", 0), "Meier-4567");
    EXPECT_EQ(ShortenName("Schulze, Hans", "0891234567", 3), "Schulze, Hans");
    // The literal is split before the d because d is a hex digit and would be taken into the \xFC
    // escape.
    EXPECT_EQ(ShortenName("M\xFCller-L\xFC"
                          "denscheid",
                          "0891234567", 3),
              "M\xFCller-L\xFC"
              "denscheid");
    EXPECT_EQ(ShortenName("Meier-999", "0891234567", 3), "Meier-999") << "not the dialled extension";
}

TEST(ShortenRufnummer, TheSettingIsClampedToZeroToSix) {
    test::TempDir dir;
    struct Case {
        // A null pointer stands for a file without the key, which counts as 0, as does text that
        // is no number.
        const char* value;
        int digits;
    } cases[] = {{"0", 0}, {"3", 3}, {"6", 6}, {"7", 6}, {"-1", 0}, {"abc", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        test::WriteFile(dir.File("k.ini"), c.value
                                               ? std::string("[Init]\r\nRufnummerKuerzen=") + c.value + "\r\n"
                                               : "[Init]\r\n");
        EXPECT_EQ(ShortenDigits(LoadGrundeinst(dir.File("k.ini")).ShortenRufnummer), c.digits)
            << (c.value ? c.value : "(none)");
    }
}

// The text exports: unchanged with 0, the numbers masked with 3.
TEST(ShortenRufnummer, AsciiExportsOfChargesAndCalls) {
    const GebSatz geb = Charge(0x21, 98, 3, 5, 9, 5, 1210, 125, "0891234", 0, 1);
    const AnrSatz anr = Call(0xAA, 98, 3, 5, 9, 5, "0891234", 300, 1, 10);
    const std::string gebVoll = GebAsciiLine(geb, ';', 121);
    const std::string anrVoll = AnrAsciiZeile(anr, ';');
    // The amount 1210 divided by the third argument, 121, gives the 10 that follows it.
    EXPECT_EQ(gebVoll, "21;5.3.98,9.5;125;0891234;1210;10;P1:Msn1;;");
    Settings().ShortenRufnummer = 3;
    EXPECT_EQ(GebAsciiLine(geb, ';', 121), "21;5.3.98,9.5;125;0891xxx;1210;10;P1:Msn1;;");
    const std::string anrGekuerzt = AnrAsciiZeile(anr, ';');
    // Set back before the last check, which shows that the full number returns: masking changes
    // the exported text, not the record.
    Settings().ShortenRufnummer = 0;
    EXPECT_NE(anrVoll.find(";0891234;"), std::string::npos) << anrVoll;
    EXPECT_EQ(anrGekuerzt, anrVoll.substr(0, anrVoll.find("0891234")) + "0891xxx;");
    EXPECT_EQ(GebAsciiLine(geb, ';', 121), gebVoll);
}

} // namespace
} // namespace kalvoran
