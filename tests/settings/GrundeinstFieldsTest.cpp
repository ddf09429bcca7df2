/*
 * Checks how the texts and choices of the settings form become stored settings and how these
 * survive the ini file. Codes are completed with zeros and cut to length, the unit price falls
 * back to a default, and GrundeinstUebernehmen applies a whole set of fields and returns notices
 * for the user. Besides the Grundeinst it is given, it also changes the globals LinkChecksumBase
 * and DdeMode.
 */
#include <gtest/gtest.h>

#include "settings/GrundeinstFields.h"
#include "settings/SettingsFile.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

TEST(GrundeinstFields, CodesGetTheirZeros) {
    // Zeros are added only up to the required number, one for the local and two for the country
    // code. Surplus zeros stay, so 0041 remains 0041 as a local code, and an empty field stays
    // empty.
    const struct {
        const char *field, *okz, *lkz;
    } faelle[] = {
        {"0711", "0711", "00711"}, {"711", "0711", "00711"}, {"41", "041", "0041"},
        {"041", "041", "0041"},    {"0041", "0041", "0041"}, {"", "", ""},
        {"0", "0", "00"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(OkzFromField(f.field), f.okz) << f.field;
        EXPECT_EQ(LkzFromField(f.field), f.lkz) << f.field;
    }
    bool shortened = false;
    // 49123456 becomes 0049123456 with its zeros, and only the first 9 characters are kept.
    // 4912345 reaches exactly 9 and is not reported as shortened.
    EXPECT_EQ(LkzFromField("49123456", &shortened), "004912345"); // 10 characters do not fit
    EXPECT_TRUE(shortened);
    shortened = false;
    EXPECT_EQ(LkzFromField("4912345", &shortened), "004912345");
    EXPECT_FALSE(shortened);
}

TEST(GrundeinstFields, UnitPriceKeepsItsFullValue) {
    EXPECT_EQ(PttFromField("0"), 121);
    EXPECT_EQ(PttFromField(""), 121);
    EXPECT_EQ(PttFromField("300"), 300); // not 44: the participants' factors reach 9999 as well
    EXPECT_EQ(PttFromField("9999"), 9999);
    // Leading digits count and the rest is ignored; without a leading digit, or with 0, the price
    // is 121.
    EXPECT_EQ(PttFromField("12ab"), 12);
    EXPECT_EQ(PttFromField("abc"), 121);
}

TEST(GrundeinstFields, BeendenTakesEverythingOver) {
    Grundeinst g;
    g.AsciiTrenner = '\t'; // not among the thirteen
    GrundeinstFields f = FieldsOf(g);
    // -1 stands for a separator outside the list. Taken over again, it leaves the stored character
    // alone.
    EXPECT_EQ(f.Trenner, -1);
    f.Okz = "89";
    f.Lkz = "49";
    f.Currency = "EURO12";
    f.Ptt = "0";
    f.Port = 1;
    f.Baud = 0;
    f.V2 = false;
    f.Dde = true;
    f.Vernetzt = true;
    f.Autosave = false;
    EXPECT_TRUE(GrundeinstUebernehmen(g, f).empty());
    EXPECT_EQ(g.EigeneOkz, "089");
    EXPECT_EQ(g.EigeneLkz, "0049");
    EXPECT_EQ(g.sCurrency, "EURO1");
    EXPECT_EQ(g.PTTFaktor, 121);
    EXPECT_EQ(g.ComPort, 1);
    // The port field counts from 0 while the device names count from 1.
    EXPECT_EQ(g.ComName, "COM2");
    EXPECT_EQ(g.Baudrate, 0);
    EXPECT_EQ(g.AsciiTrenner, '\t'); // nothing selected: unchanged
    EXPECT_EQ(g.AnlSwVersion, 51);
    EXPECT_EQ(LinkChecksumBase, 0x8000);
    EXPECT_EQ(g.DdeOn, 1u);
    EXPECT_EQ(DdeMode, 1u);
    EXPECT_EQ(g.AnlVernetzt, 1u);
    EXPECT_EQ(g.GebAutosave, 0u);
    f.V2 = true;
    f.Dde = false;
    // The last of the thirteen separators, counted from 0.
    f.Trenner = 12;
    f.Lkz = "12345678";
    const auto notices = GrundeinstUebernehmen(g, f);
    ASSERT_EQ(notices.size(), 1u);
    // The notice names the code as it was stored, 0012345678 cut to 9 characters.
    EXPECT_NE(notices[0].find("001234567"), std::string::npos);
    EXPECT_EQ(g.AsciiTrenner, '|');
    EXPECT_EQ(LinkChecksumBase, 0xB000);
    EXPECT_EQ(DdeMode, 0u);
}

TEST(GrundeinstFields, UnitPriceSurvivesTheIniFile) {
    test::TempDir dir;
    Grundeinst g;
    g.IniPath = dir.File("K.ini");
    g.PTTFaktor = 300;
    ASSERT_TRUE(SaveGrundeinst(g));
    // 300 does not fit in 8 bits, so a narrower type on either the saving or the loading side
    // would show here.
    EXPECT_EQ(LoadGrundeinst(g.IniPath).PTTFaktor, 300);
}

TEST(GrundeinstFields, ComDevicesLiveInTheIniFile) {
    test::TempDir dir;
    const std::string ini = dir.File("K.ini");
    EXPECT_EQ(ComDevice(ini, 2), "");
    ASSERT_TRUE(SaveComDevice(ini, 2, "/dev/ttyUSB0"));
    EXPECT_EQ(ComDevice(ini, 2), "/dev/ttyUSB0");
    // Saving an empty name undoes the entry: the port then reads like one never set.
    ASSERT_TRUE(SaveComDevice(ini, 2, ""));
    EXPECT_EQ(ComDevice(ini, 2), "");
}

} // namespace
} // namespace kalvoran
