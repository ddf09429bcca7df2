/*
 * Checks the parts of the main window that can be computed without opening one: splitter
 * positions, the colour and text of a small button, the system line of the info box, and the
 * toolbar. The functions are called with plain values and their results compared with fixed ones.
 * The toolbar tests rest on one table, whose index is also the number stored for a button in a
 * saved arrangement.
 */
#include <gtest/gtest.h>

#include "shell/InfoSystemText.h"
#include "shell/MenuCommands.h"
#include "shell/MyButtAppearance.h"
#include "shell/Splitter.h"
#include "shell/ToolbarButtons.h"

namespace kalvoran {
namespace {

// At a width of 400 the line drawn while dragging stays within 51 to 351, but the final position
// within 50 to 350. The right pane starts 2 pixels behind it: 50 + 2 = 52, leaving 400 - 52 = 348.
TEST(Splitter, ClampedTo50AndWidthMinus50) {
    struct Case {
        int mouse, width, line;
    } faelle[] = {{10, 400, 51}, {200, 400, 200}, {399, 400, 351}, {900, 400, 351}, {51, 400, 51}};
    for (const Case& f : faelle)
        EXPECT_EQ(SplitterLine(f.mouse, f.width), f.line) << f.mouse;

    const SplitterPanes links = SplitterEnde(10, 400);
    EXPECT_EQ(links.p, 50);
    EXPECT_EQ(links.leftWidth, 50);
    EXPECT_EQ(links.rightX, 52);
    EXPECT_EQ(links.rightWidth, 348);
    const SplitterPanes right = SplitterEnde(1000, 400);
    EXPECT_EQ(right.p, 350);
    EXPECT_EQ(right.rightWidth, 48);
}

// S and W have colours of their own, other endings share one. In the 13-character text the S lies
// beyond the part looked at, so it picks no colour and eight characters remain.
TEST(MyButt, LastLetterPicksTheColourAndIsNotShown) {
    struct Case {
        const char* text;
        bool zeichnen;
        std::uint32_t colour;
        const char* shown;
    } faelle[] = {
        {"12S", true, 0xFF0000, "12"}, {"5W", true, 0x808080, "5"},
        {"Mo", true, 0xFFFF80, "M"},   {" 12S", false, 0, ""},
        {"", true, 0xFFFF80, ""},      {"123456789012S", true, 0xFFFF80, "12345678"},
    };
    for (const Case& f : faelle) {
        const MyButtDarstellung d = MyButtAusText(f.text);
        EXPECT_EQ(d.zeichnen, f.zeichnen) << f.text;
        // With a leading blank nothing is drawn, so colour and text are left unchecked.
        if (f.zeichnen) {
            EXPECT_EQ(d.colour, f.colour) << f.text;
            EXPECT_EQ(d.text, f.shown) << f.text;
        }
    }
}

TEST(InfoSystemText, WindowsLinesAndTheSameShapeElsewhere) {
    SystemVersion nt{SystemVersion::Art::WindowsNt, "", 4, 0, 1381};
    EXPECT_EQ(InfoSystemText(nt), "Microsoft Windows NT Version 4.0 (Build: 1381)");
    SystemVersion w95{SystemVersion::Art::Windows9x, "", 4, 10, 1998};
    EXPECT_EQ(InfoSystemText(w95), "           Microsoft Windows 95 Version 4.10");
    EXPECT_EQ(InfoSystemText(SystemAusKernel("Linux", "6.1.0-13-amd64")), "Linux Version 6.1 (Build: 0)");
    EXPECT_EQ(InfoSystemText(SystemAusKernel("Linux", "5.15.153.1-microsoft")),
              "Linux Version 5.15 (Build: 153)");
    EXPECT_EQ(InfoSystemText(SystemAusKernel("Darwin", "")), "Darwin Version 0.0 (Build: 0)");
}

TEST(Toolbar, DefaultOrderCommandsAndLabels) {
    using namespace command;
    const int commands[kTbAnzahl] = {0,
                                     GebLesen,
                                     GebLoeschen,
                                     AnrLesen,
                                     AnrLoeschen,
                                     0,
                                     Gebuehrenerfassung,
                                     Anrufliste,
                                     0,
                                     Telefonbuch,
                                     Projekte,
                                     Provider,
                                     InterneTeilnehmer,
                                     CityPlus,
                                     0,
                                     Hilfethemen,
                                     Info};
    const char* labels[] = {"H-TK-Geb",  "L-TK-Geb", "H-TK-Anr", "L-TK-Anr",  "Geb-Ausw",
                            "Anr-Ausw",  "Telbuch",  "Projekte", "Provider.", "Int-Tln",
                            "City-Plus", "Hilfe",    "Info"};
    const auto texts = ToolbarLabels("H-TK-Geb\nL-TK-Geb\nH-TK-Anr\nL-TK-Anr\nGeb-Ausw\nAnr-Ausw\nTelbuch\n"
                                     "Projekte\nProvider.\nInt-Tln\nCity-Plus\nHilfe\nInfo");
    // The loop indexes texts by k.label, so a wrong count must stop the test first.
    ASSERT_EQ(texts.size(), 13u);
    // Counts buttons without separators, since separators have neither image nor label: 17 entries
    // less 4 give 13.
    int image = 0;
    for (int i = 0; i < kTbAnzahl; ++i) {
        const TbKnopf& k = ToolbarButtons()[i];
        EXPECT_EQ(k.command, commands[i]) << i;
        if (k.IstTrenner())
            continue;
        EXPECT_EQ(k.image, image) << i;
        EXPECT_EQ(texts[k.label], labels[image]) << i;
        ++image;
    }
    EXPECT_TRUE(ToolbarLabels("").empty());
}

TEST(Toolbar, StoredArrangementRoundTripsAndRejectsJunk) {
    TbLayout a = {3, 0, 1, 0, 16};
    TbLayout b;
    ASSERT_TRUE(ReadLayout(LayoutText(a), &b));
    EXPECT_EQ(b, a);
    // The separators at 5, 8 and 14 are not reported as missing.
    EXPECT_EQ(MissingButtons(a), (std::vector<int>{2, 4, 6, 7, 9, 10, 11, 12, 13, 15}));

    TbLayout leer;
    // An empty arrangement is valid and is stored as text that differs from the empty string,
    // which is refused below.
    ASSERT_TRUE(ReadLayout(LayoutText({}), &b));
    EXPECT_TRUE(b.empty());

    // Second copies, unknown numbers and junk are dropped one by one; 0 is a separator and may
    // repeat.
    ASSERT_TRUE(ReadLayout("1,1,0,0,99,x,-3,2", &b));
    EXPECT_EQ(b, (TbLayout{1, 0, 0, 2}));
    // Without one usable entry the reader returns false and leaves the target as it was.
    b = {5};
    EXPECT_FALSE(ReadLayout("", &b));
    EXPECT_FALSE(ReadLayout("x,y", &b));
    EXPECT_EQ(b, (TbLayout{5}));
}

} // namespace
} // namespace kalvoran
