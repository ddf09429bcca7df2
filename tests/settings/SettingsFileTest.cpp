/*
 * Checks how the program's settings travel between the ini file and a Grundeinst object.
 * LoadGrundeinst fills the object, putting defaults where the file has no usable value and cutting
 * what is too long or too large; StoredValues lists section, key and text of what is saved, and
 * SaveGrundeinst writes that back into the file. Loading also depends on process-wide state, the
 * program directory and the system currency, which the fixture sets before each test. Further
 * tests cover the provider list, window rectangles, database field names and the choice of the ini
 * file on the command line.
 */
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include "base/ProgramPath.h"
#include "settings/ProfileFile.h"
#include "support/TempDir.h"

namespace kalvoran {
namespace {

using test::ReadFile;
using test::WriteFile;

// Program directory, ini directory and system currency of one test.
class SettingsFileTest : public ::testing::Test {
protected:
    // The directories end in a slash because the default paths are expected as directory plus
    // name, for example Dir() + "daten/". The old program directory is kept first, since the
    // setter overwrites it for the whole process.
    void SetUp() override {
        savedProgram_ = ProgramDirectory();
        SetProgramDirectory(dir_.Path() + "/");
        SetIniDirectory(dir_.Path() + "/");
        SetSystemCurrency("\x80"); // €
    }
    // Program directory and currency outlive the fixture object, so they are put back here;
    // otherwise a later test in the same process would see a directory that belongs to this one.
    void TearDown() override {
        SetProgramDirectory(savedProgram_);
        SetSystemCurrency("");
    }
    std::string Ini() const { return dir_.File("Kalvoran.ini"); }
    std::string Dir() const { return dir_.Path() + "/"; }

    test::TempDir dir_;
    std::string savedProgram_;
};

// A settings file as the Windows program writes it, every key in the order of
// its save.
const char* const kWindowsIni = "[Files]\r\n"
                                "Telbook=C:\\Kalvoran\\daten\\Firma.TLB\r\n"
                                "GebFile=C:\\Kalvoran\\daten\\98_03_01.Gds\r\n"
                                "AnrFile=\r\n"
                                "AvonFile=C:\\Avon\\AVON.DAT\r\n"
                                "ProjectFile=C:\\Kalvoran\\daten\\Projekte.Prj\r\n"
                                "IntTlnFile=C:\\Kalvoran\\daten\\Tln.Tln\r\n"
                                "WorkPath=C:\\Kalvoran\\daten\\\r\n"
                                "PrnMaskFileName1=C:\\Kalvoran\\daten\\DienstNst.Txt\r\n"
                                "PrnMaskFileName2=C:\\Kalvoran\\daten\\PrivatNst.Txt\r\n"
                                "PrnMaskFileName3=C:\\Kalvoran\\daten\\SonderNst.Txt\r\n"
                                "PrnMaskFileName4=C:\\Kalvoran\\daten\\PrivatSum.Txt\r\n"
                                "PrnMaskFileName5=C:\\Kalvoran\\daten\\DienstSum.Txt\r\n"
                                "[Init]\r\n"
                                "EigeneOkz=089\r\n"
                                "EigeneLkz=0049\r\n"
                                "sCurrency=DM\r\n"
                                "AnlSwVersion=51\r\n"
                                "Init=1\r\n"
                                "PTTFaktor=121\r\n"
                                "AnrlGek=1\r\n"
                                "TipOfDay=0\r\n"
                                "TipOfDayNr=7\r\n"
                                "GebAutosave=1\r\n"
                                "AsciiTrenner=9\r\n"
                                "TlnGebFlags=65535\r\n"
                                "TelbFlags=8191\r\n"
                                "TlnGebSort=131\r\n"
                                "AnlVernetzt=1\r\n"
                                "TelbAnsicht=123\r\n"
                                "AnrlColum=5,4,3,2,1,0\r\n"
                                "AnrlViewLengths=10,20,30,40,50,60\r\n"
                                "TlnGebColum=1,0,2,3,4,5,6,9\r\n"
                                "TlnGebViewLengths=-1,-1,-1,-1,-1,-1,-1,-1\r\n"
                                "TelbColum=0,1,2,3,4,5,6,7,8,9,10,11,12\r\n"
                                "TelbViewLengths=-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1\r\n"
                                "KalvoranXyField=640,480,10,20\r\n"
                                "[CityPlus]\r\n"
                                "CityPlusRnr1=0891234\r\n"
                                "CityPlusRnr2=\r\n"
                                "CityPlusRnr3=\r\n"
                                "CityPlusRnr4=\r\n"
                                "CityPlusRnr5=\r\n"
                                "[Com]\r\n"
                                "ComPort=1\r\n"
                                "Baudrate=2\r\n"
                                "DdeOn=1\r\n"
                                "[Toolbar]\r\n"
                                "TbFlags=1417677057\r\n"
                                "ShowBar=1\r\n"
                                "Text=0\r\n"
                                "IconsFlat=0\r\n"
                                "[Provider]\r\n"
                                "Mobilcom=19|Call by Call|\r\n"
                                "Arcor=70|Abends g\xFCnstig|\r\n";

// The temporary directory starts without an ini file, so each value here is a default. Path
// defaults are built from the program directory at load time, and ComName is derived from the port
// number, which counts from 0: port 0 is COM1.
TEST_F(SettingsFileTest, WithoutIniEveryDefault) {
    const Grundeinst s = LoadGrundeinst(Ini());
    EXPECT_EQ(s.WorkPath, Dir() + "daten/");
    EXPECT_EQ(s.TipFile, Dir() + "Kalvoran.Tip");
    EXPECT_EQ(s.PrnMaskFileName[0], Dir() + "daten/DienstNst.Txt");
    EXPECT_EQ(s.PrnMaskFileName[4], Dir() + "daten/DienstSum.Txt");
    EXPECT_EQ(s.Baudrate, 2);
    EXPECT_EQ(s.PTTFaktor, 121);
    EXPECT_EQ(s.TbFlags, 1417675009u);
    EXPECT_EQ(s.TelbAnsicht, 40205u);
    EXPECT_EQ(s.TipOfDay, 1u);
    EXPECT_EQ(s.GebAutosave, 1u);
    EXPECT_EQ(s.AsciiTrenner, 59);
    EXPECT_EQ(s.sCurrency, "\x80");
    EXPECT_EQ(s.AnlSwVersion, 50);
    // Loading sets this variable outside the object from AnlSwVersion: 0xB000 for version 50 here,
    // 0x8000 for the 51 in the Windows file.
    EXPECT_EQ(LinkChecksumBase, 0xB000);
    EXPECT_EQ(s.ComName, "COM1");
    EXPECT_EQ(s.TlnGebFlags, 65535);
    EXPECT_EQ(s.ShowBar, 1u);
    EXPECT_EQ(s.Text, 1u);
    // The default phone book columns are longer than the 29 characters read.
    EXPECT_EQ(s.TelbColum, (std::array<int, 13>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(s.TelbViewLengths[12], -1);
    EXPECT_TRUE(s.Provider[0].Name.empty());
    EXPECT_EQ(s.IniPath, Ini());

    SetSystemCurrency(""); // no locale symbol and nothing stored
    EXPECT_EQ(LoadGrundeinst(Ini()).sCurrency, "EUR");
}

// Without a locale symbol the currency the user stored survives the restart.
TEST_F(SettingsFileTest, CurrencyFromTheLocaleElseTheStoredOneElseEur) {
    const struct {
        const char* name;
        const char* system;
        const char* gespeichert; // nullptr: no key
        const char* expected;
    } faelle[] = {
        {"locale wins", "\x80", "CHF", "\x80"},
        {"stored holds", "", "CHF", "CHF"},
        {"stored, cut to 4", "", "Taler", "Tale"},
        {"stored empty", "", "", "EUR"},
        {"no key", "", nullptr, "EUR"},
    };
    // Order of choice: the system's symbol, then the stored text cut to four characters, then EUR.
    // An empty stored value counts like a missing key.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SetSystemCurrency(f.system);
        // The last case still writes an [Init] section with another key, so it tests a missing key
        // and not a missing section.
        WriteFile(Ini(), f.gespeichert ? std::string("[Init]\r\nsCurrency=") + f.gespeichert + "\r\n"
                                       : std::string("[Init]\r\nInit=1\r\n"));
        Grundeinst s = LoadGrundeinst(Ini());
        EXPECT_EQ(s.sCurrency, f.expected);
    }
    // Typed in the dialog, saved, and read by a later run without a locale.
    SetSystemCurrency("");
    // The file is the one the last case left, without sCurrency, so SFr can come back below only
    // if the save wrote it.
    Grundeinst s = LoadGrundeinst(Ini());
    s.sCurrency = "SFr";
    ASSERT_TRUE(SaveGrundeinst(s));
    EXPECT_EQ(LoadGrundeinst(Ini()).sCurrency, "SFr");
}

// A fresh settings object and one loaded without a file agree on every stored
// value but the places in the program directory, which only loading knows.
TEST_F(SettingsFileTest, FreshObjectHasTheLoadDefaults) {
    // DM differs from both the symbol of SetUp and the EUR fallback, so equal values show that a
    // fresh object takes the system currency too.
    SetSystemCurrency("DM");
    const std::vector<StoredValue> fresh = StoredValues(Grundeinst{});
    const std::vector<StoredValue> loaded = StoredValues(LoadGrundeinst(Ini()));
    // Both lists are walked with one index, so a difference in length has to end the test here.
    ASSERT_EQ(fresh.size(), loaded.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        SCOPED_TRACE(loaded[i].key);
        EXPECT_EQ(fresh[i].key, loaded[i].key);
        if (loaded[i].key == "WorkPath" || loaded[i].key.starts_with("PrnMaskFileName"))
            EXPECT_EQ(fresh[i].value, "");
        else
            EXPECT_EQ(fresh[i].value, loaded[i].value);
    }
    // Fixed values next to the comparison: two lists that agreed on zeros would pass the loop but
    // fail here.
    EXPECT_EQ(Grundeinst{}.PTTFaktor, 121);
    EXPECT_EQ(Grundeinst{}.TelbColum[12], 12);
}

// Covers each kind of conversion on a complete file: text, numbers, number lists, numbered keys
// and provider lines. Keys are numbered from 1 and array places from 0, so CityPlusRnr1 is
// CityPlusRnr[0].
TEST_F(SettingsFileTest, ReadsTheWindowsProgramsFile) {
    WriteFile(Ini(), kWindowsIni);
    const Grundeinst s = LoadGrundeinst(Ini());
    EXPECT_EQ(s.Telbook, "C:\\Kalvoran\\daten\\Firma.TLB");
    EXPECT_EQ(s.WorkPath, "C:\\Kalvoran\\daten\\");
    EXPECT_EQ(s.EigeneOkz, "089");
    EXPECT_EQ(s.EigeneLkz, "0049");
    EXPECT_EQ(s.sCurrency, "\x80"); // the system's, not the stored one
    EXPECT_EQ(s.AnlSwVersion, 51);
    EXPECT_EQ(LinkChecksumBase, 0x8000);
    EXPECT_EQ(s.DdeOn, 1u);
    // Like LinkChecksumBase, this is a variable outside the object that has to follow the loaded
    // value, here DdeOn=1.
    EXPECT_EQ(DdeMode, 1u);
    EXPECT_EQ(s.ComPort, 1);
    EXPECT_EQ(s.ComName, "COM2");
    EXPECT_EQ(s.AsciiTrenner, 9);
    EXPECT_EQ(s.TelbFlags, 8191);
    EXPECT_EQ(s.TlnGebSort, 131);
    EXPECT_EQ(s.AnlVernetzt, 1u);
    EXPECT_EQ(s.TbFlags, 1417677057u);
    EXPECT_EQ(s.Text, 0u);
    EXPECT_EQ(s.TipOfDayNr, 7);
    EXPECT_EQ(s.TelbAnsicht, 40205u);                                       // 123 is no view
    EXPECT_EQ(s.TlnGebColum, (std::array<int, 8>{1, 0, 2, 3, 4, 5, 6, 7})); // eighth 9 -> 7
    EXPECT_EQ(s.AnrlColum, (std::array<int, 6>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(s.AnrlViewLengths, (std::array<int, 6>{10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(s.CityPlusRnr[0], "0891234");
    // A provider line has the name as its key and number and comment as its value, each closed by
    // a stroke: Mobilcom=19|Call by Call| fills three fields.
    EXPECT_EQ(s.Provider[0].Name, "Mobilcom");
    EXPECT_EQ(s.Provider[0].Nummer, "19");
    EXPECT_EQ(s.Provider[0].Kommentar, "Call by Call");
    EXPECT_EQ(s.Provider[1].Kommentar, "Abends g\xFCnstig");
    EXPECT_TRUE(s.Provider[2].Name.empty());
}

// Loads and saves without touching the object, then compares the whole file byte by byte. The
// expected text starts as the input and gets just the named replacements, so a reordered key, a
// lost line or a changed number format shows up as a difference.
TEST_F(SettingsFileTest, RoundTripChangesOnlyWhatLoadingCorrects) {
    WriteFile(Ini(), kWindowsIni);
    ASSERT_TRUE(SaveGrundeinst(LoadGrundeinst(Ini())));
    std::string expected = kWindowsIni;
    // Replaces the first occurrence. A failed ASSERT leaves the lambda and not the test, so the
    // message names the text that was not found.
    auto replace = [&expected](const std::string& from, const std::string& to) {
        const auto at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("sCurrency=DM", "sCurrency=\x80");
    replace("TelbAnsicht=123", "TelbAnsicht=40205");
    replace("TlnGebColum=1,0,2,3,4,5,6,9", "TlnGebColum=1,0,2,3,4,5,6,7");
    // The keys of our own are added at the end of their section.
    replace("KalvoranXyField=640,480,10,20\r\n",
            "KalvoranXyField=640,480,10,20\r\nRufnummerKuerzen=0\r\nDoppeltLesen=0\r\n");
    EXPECT_EQ(ReadFile(Ini()), expected);
}

TEST_F(SettingsFileTest, OwnCodesAsTheSettingsDialogStoresThemSurviveARestart) {
    // "Beenden" makes 00 + eight digits of a country code and 0 + eight
    // digits of an area code; the exchange's location read keeps 9 too.
    for (const char* code : {"0711", "08912345", "004912345", "012345678"}) {
        // Each pass loads what the pass before saved; the first finds no file. The longest codes
        // have nine characters, exactly what the field holds, so one place less would cut their
        // last digit.
        Grundeinst s = LoadGrundeinst(Ini());
        s.EigeneLkz = code;
        s.EigeneOkz = code;
        // SaveGrundeinst takes no path: an object loaded from Ini() is written back there, its
        // IniPath naming the file.
        ASSERT_TRUE(SaveGrundeinst(s));
        const Grundeinst back = LoadGrundeinst(Ini());
        EXPECT_EQ(back.EigeneLkz, code);
        EXPECT_EQ(back.EigeneOkz, code);
    }
}

TEST_F(SettingsFileTest, SaveWithoutFileWritesEveryKeyInOrder) {
    Grundeinst s = LoadGrundeinst(Ini());
    // Place 3 is filled while 0 to 2 stay empty. Empty places give no line in the file, so gaps
    // are allowed in the object.
    s.Provider[3] = {"Tele2", "13", "immer"};
    ASSERT_TRUE(SaveGrundeinst(s));
    const ProfileFile ini = ProfileFile::Parse(ReadFile(Ini()));
    const auto values = StoredValues(s);
    ASSERT_FALSE(values.empty());
    for (const auto& v : values)
        EXPECT_EQ(ini.Get(v.section, v.key), v.value) << v.section << "/" << v.key;
    EXPECT_EQ(values.front().key, "Telbook");
    EXPECT_EQ(values.back().section, "Provider");
    EXPECT_EQ(ini.Get("Toolbar", "TbFlags"), "1417675009");
    EXPECT_EQ(ini.Get("Provider", "Tele2"), "13|immer|");
    // Signed on the way out, unsigned again on the way in.
    s.TbFlags = 0x80000800u;
    SaveGrundeinst(s);
    // The flags are written as a signed 32-bit number: 0x80000800 is 2147485696, and less
    // 4294967296 that is -2147481600. Reading wraps it back to the same bits, so a set top bit
    // survives.
    EXPECT_EQ(ProfileFile::Parse(ReadFile(Ini())).Get("Toolbar", "TbFlags"), "-2147481600");
    EXPECT_EQ(LoadGrundeinst(Ini()).TbFlags, 0x80000800u);
}

// Feeds lines without a key, wrong types, numbers too large and texts too long, with plain line
// feeds as line ends. Loading must not fail on any of them. Numbers are cut to the width of their
// field, texts to its length, and list places without a usable number fall back one by one.
TEST_F(SettingsFileTest, BadInputGivesDefaultsAndCutValues) {
    const std::string longPath(300, 'p');
    WriteFile(Ini(), "M\xFCll ohne Gleichheitszeichen\n"
                     "[Init]\n"
                     "===\n"
                     "PTTFaktor=viel\n"
                     "PTTFaktor=99\n"
                     "EigeneOkz=0891234567890\n"
                     "AnrlGek=257\n"
                     "TipOfDayNr=70000\n"
                     "TlnGebColum=3,x,5\n"
                     "AnrlViewLengths=nichts\n"
                     "TelbColum=0,1,2,3,4,5,6,7,8,9,10,99,-4\n"
                     "TelbAnsicht=40204\n"
                     "[Files]\n"
                     "WorkPath=" +
                         longPath +
                         "\n"
                         "[CityPlus]\n"
                         "CityPlusRnr2=123456789012345678901234567890\n"
                         "[Com]\n"
                         "ComPort=258\n"
                         "[Toolbar]\n"
                         "TbFlags=\n"
                         "ShowBar=x1\n");
    const Grundeinst s = LoadGrundeinst(Ini());
    EXPECT_EQ(s.PTTFaktor, 0);               // non-numeric, the first key counts
    EXPECT_EQ(s.EigeneOkz, "089123456");     // 9 characters, all the field holds
    EXPECT_EQ(s.AnrlGek, 1u);                // low 8 bits
    // 70000 - 65536 leaves 4464.
    EXPECT_EQ(s.TipOfDayNr, 70000 & 0xFFFF); // 16 bits
    // The list ends at the x, so the 5 behind it is not used and places 1 to 7 keep their own
    // index. Column 3 then occurs twice, which loading accepts.
    EXPECT_EQ(s.TlnGebColum, (std::array<int, 8>{3, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(s.AnrlViewLengths, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
    // 99 and -4 are no columns of a list of 13, so both places fall back to their own index while
    // the valid ones before them stay.
    EXPECT_EQ(s.TelbColum[11], 11);
    EXPECT_EQ(s.TelbColum[12], 12);
    EXPECT_EQ(s.TelbAnsicht, 40204u);
    // Paths hold 255 characters; the 300 of the input are cut there and not rejected.
    EXPECT_EQ(s.WorkPath, longPath.substr(0, 255));
    EXPECT_EQ(s.CityPlusRnr[1], "12345678901234567890123");
    EXPECT_EQ(s.ComPort, 2); // stored in 8 bits
    // The name comes from the port after the cut to 8 bits: 258 - 256 = 2, and 2 + 1 gives COM3.
    EXPECT_EQ(s.ComName, "COM3");
    EXPECT_EQ(s.TbFlags, 1417675009u); // empty value: the default
    // Text that starts with no digit reads as 0, not as the default of 1; the default needs an
    // empty value, as with TbFlags, or a missing key.
    EXPECT_EQ(s.ShowBar, 0u);
    EXPECT_EQ(s.Baudrate, 2); // missing key in a present section
    EXPECT_EQ(s.TipOfDay, 1u);
}

// A name of more than 40 characters drops the whole line, while a number over 8 and a comment over
// 127 characters are cut. Without a stroke the whole value is the number. Skipped and repeated
// lines use up no place, so the four good entries take 0 to 3 and P0 to P15 take 4 to 19.
TEST_F(SettingsFileTest, ProviderLines) {
    std::string ini = "[Provider]\n" + std::string(41, 'N') + "=1|zu lang|\n" + std::string(40, 'L') +
                      "=2|passt|\n" + "OhneStrich=0190\n" + "Lang=123456789012|" + std::string(150, 'k') +
                      "|\n" + "Doppelt=3|a|\n" + "DOPPELT=4|b|\n";
    for (int i = 0; i < 20; ++i)
        ini += "P" + std::to_string(i) + "=" + std::to_string(i) + "||\n";
    WriteFile(Ini(), ini);
    Grundeinst s = LoadGrundeinst(Ini());
    EXPECT_EQ(s.Provider[0].Name, std::string(40, 'L')); // 41 characters skipped
    EXPECT_EQ(s.Provider[1].Name, "OhneStrich");
    EXPECT_EQ(s.Provider[1].Nummer, "0190");
    EXPECT_EQ(s.Provider[1].Kommentar, "");
    EXPECT_EQ(s.Provider[2].Nummer, "12345678");
    EXPECT_EQ(s.Provider[2].Kommentar.size(), 127u);
    EXPECT_EQ(s.Provider[3].Name, "Doppelt");
    EXPECT_EQ(s.Provider[4].Name, "P0"); // a repeated key is the same entry
    EXPECT_EQ(s.Provider[19].Name, "P15");

    // Saving replaces the whole section and does not merge: the entries read above vanish from the
    // file, and the one filled place leaves one line.
    s.Provider = {};
    s.Provider[5] = {"Neu", "88", "x"};
    ASSERT_TRUE(SaveProviders(s));
    EXPECT_EQ(ReadFile(Ini()), "[Provider]\r\nNeu=88|x|\r\n");
    s.Provider[5].Name = "Geaendert";
    // Loading clears all old places before filling from the front, so the entry saved from place 5
    // returns in place 0 and the unsaved name is gone.
    LoadProviders(s); // undo
    EXPECT_EQ(s.Provider[0].Name, "Neu");
    EXPECT_TRUE(s.Provider[5].Name.empty());
}

// The stored order is width, height, left, top. A position counts only when complete: 640,480,10
// keeps the size but drops the 10, while a width alone is taken. Negative places are valid, as on
// a screen to the left of the main one.
TEST_F(SettingsFileTest, WindowPlacement) {
    struct Case {
        const char* stored; // nullptr = key missing
        WindowRect expected;
    };
    const Case cases[] = {
        {nullptr, {0, 0, 0, 0}},          {"640,480,10,20", {640, 480, 10, 20}},
        {"640,480,10", {640, 480, 0, 0}}, {"640", {640, 0, 0, 0}},
        {"Unsinn", {0, 0, 0, 0}},         {"-5,100,-8,-8", {-5, 100, -8, -8}},
    };
    for (const auto& c : cases) {
        // Without a stored value the file exists but is empty, which must read like a missing key:
        // all zeros.
        WriteFile(Ini(), c.stored ? std::string("[Init]\nAnrlXyField=") + c.stored + "\n" : "");
        const WindowRect r = RestoreWindowPlacement(Ini(), "AnrlXyField");
        EXPECT_EQ(r.width, c.expected.width) << (c.stored ? c.stored : "-");
        EXPECT_EQ(r.height, c.expected.height);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
    }
    WriteFile(Ini(), "[Init]\nTipOfDay=0\n");
    ASSERT_TRUE(SaveWindowPlacement(Ini(), "TlnGebXyField", {800, 600, -4, 12}));
    // The other key of the section stays, and the line feeds of the input come back as carriage
    // return and line feed.
    EXPECT_EQ(ReadFile(Ini()), "[Init]\r\nTipOfDay=0\r\nTlnGebXyField=800,600,-4,12\r\n");
}

TEST(FitOntoScreen, MovesAndCutsARectangleOntoTheFreeArea) {
    // In WindowRect the size comes before the position, so the free area spans 0 to 1600 across
    // and 40 to 1200 down.
    const WindowRect frei{1600, 1160, 0, 40}; // a 1600 x 1200 screen under a 40-pixel panel
    const struct {
        const char* name;
        WindowRect stored, expected;
    } cases[] = {
        {"inside stays", {800, 600, 100, 100}, {800, 600, 100, 100}},
        {"right edge", {800, 600, 1360, 100}, {800, 600, 800, 100}},
        {"above the top", {620, 520, 50, -300}, {620, 520, 50, 40}},
        {"left and below", {400, 300, -900, 1100}, {400, 300, 0, 900}},
        {"larger than the screen", {2000, 1500, 30, 30}, {1600, 1160, 0, 40}},
        {"on the corner exactly", {400, 300, 1200, 900}, {400, 300, 1200, 900}},
    };
    // The size is cut first, then the position moved: a width of 800 at 1360 would end at 2160, so
    // left becomes 1600 - 800 = 800; a height of 300 at 1100 moves up to 1200 - 300 = 900.
    // Touching the edge, as 1200 + 400 = 1600 does, is still inside.
    for (const auto& c : cases) {
        const WindowRect r = FitOntoScreen(c.stored, frei);
        EXPECT_EQ(r.width, c.expected.width) << c.name;
        EXPECT_EQ(r.height, c.expected.height) << c.name;
        EXPECT_EQ(r.left, c.expected.left) << c.name;
        EXPECT_EQ(r.top, c.expected.top) << c.name;
    }
}

// Each name falls back by itself: with two keys in the section, names[1] still has its default.
TEST_F(SettingsFileTest, PhoneBookDatabaseNames) {
    TelbImpExpNames n = ReadTelbImpExpNames(Ini());
    EXPECT_EQ(n.TabellenName(), "Telefonbuch");
    EXPECT_EQ(n.names[2], "Firma");
    EXPECT_EQ(n.names[12], "Kommentar");
    WriteFile(Ini(), "[TelbImpExpNames]\nTabellenName=Kontakte\nKwz=Kurzwahl_mit_sehr_langem_Namen\n");
    n = ReadTelbImpExpNames(Ini());
    EXPECT_EQ(n.TabellenName(), "Kontakte");
    // Names are cut to 23 characters, which here drops the final n.
    EXPECT_EQ(n.names[11], "Kurzwahl_mit_sehr_lange");
    EXPECT_EQ(n.names[1], "Bezeichnung");
}

// The switch is a small c after a dash or slash and must come first; blanks before it are skipped,
// but after other text it is ignored. All that follows the c is the file name, blanks included.
TEST(SettingsCommandLine, SelectsTheIniFile) {
    struct Case {
        const char* line;
        const char* file;
    };
    const Case cases[] = {
        {"", "Kalvoran.ini"},           {"-cTest.ini", "Test.ini"}, {"   /cAndere.ini", "Andere.ini"},
        {"-c Test.ini", " Test.ini"}, // nothing trimmed
        {"-CTest.ini", "Kalvoran.ini"}, {"-x", "Kalvoran.ini"},     {"datei.Gds -cX.ini", "Kalvoran.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniFileNameFromCommandLine(c.line), c.file) << c.line;
    // The arguments are joined with a blank before the same rule applies, so a separate file name
    // keeps that blank in front.
    EXPECT_EQ(IniFileNameFromArguments({"-c", "Test.ini"}), " Test.ini");
    EXPECT_EQ(IniFileNameFromArguments({}), "Kalvoran.ini");
}

} // namespace
} // namespace kalvoran
