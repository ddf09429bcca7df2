/*
 * Checks shell logic that works on plain values: splitter limits, button texts with a colour
 * letter, the system version line, and the toolbar. The toolbar tests hang together through
 * positions in ToolbarKnoepfe: a stored arrangement is a list of such positions, and the label of
 * a button is an index into the texts that ToolbarLabels splits at line breaks.
 */
#include <gtest/gtest.h>

#include "shell/Befehle.h"
#include "shell/InfoSystemText.h"
#include "shell/MyButtDarstellung.h"
#include "shell/Splitter.h"
#include "shell/ToolbarKnoepfe.h"

namespace kalvoran {
namespace {

TEST(Splitter, ClampedTo50AndWidthMinus50) {
    // For a width of 400 the drawn line stays between 51 and 351, one more than the pane limits of
    // 50 and 350 checked below.
    struct Fall {
        int maus, breite, linie;
    } faelle[] = {{10, 400, 51}, {200, 400, 200}, {399, 400, 351}, {900, 400, 351}, {51, 400, 51}};
    for (const Fall& f : faelle)
        EXPECT_EQ(SplitterLinie(f.maus, f.breite), f.linie) << f.maus;

    const SplitterPanes links = SplitterEnde(10, 400);
    EXPECT_EQ(links.p, 50);
    EXPECT_EQ(links.linksBreite, 50);
    // The right pane starts 2 behind the left one and fills the rest: 50 + 2 + 348 = 400.
    EXPECT_EQ(links.rechtsX, 52);
    EXPECT_EQ(links.rechtsBreite, 348);
    const SplitterPanes rechts = SplitterEnde(1000, 400);
    EXPECT_EQ(rechts.p, 350);
    EXPECT_EQ(rechts.rechtsBreite, 48);
}

// S and W have colours of their own and other endings get the default one. A leading blank means
// nothing is drawn, while an empty text is still drawn. The long text behaves as if cut to nine
// characters first: its last one is then 9, not S, and eight remain to be shown.
TEST(MyButt, LastLetterPicksTheColourAndIsNotShown) {
    struct Fall {
        const char* text;
        bool zeichnen;
        std::uint32_t farbe;
        const char* gezeigt;
    } faelle[] = {
        {"12S", true, 0xFF0000, "12"}, {"5W", true, 0x808080, "5"},
        {"Mo", true, 0xFFFF80, "M"},   {" 12S", false, 0, ""},
        {"", true, 0xFFFF80, ""},      {"123456789012S", true, 0xFFFF80, "12345678"},
    };
    for (const Fall& f : faelle) {
        const MyButtDarstellung d = MyButtAusText(f.text);
        EXPECT_EQ(d.zeichnen, f.zeichnen) << f.text;
        if (f.zeichnen) {
            EXPECT_EQ(d.farbe, f.farbe) << f.text;
            EXPECT_EQ(d.text, f.gezeigt) << f.text;
        }
    }
}

TEST(InfoSystemText, WindowsLinesAndTheSameShapeElsewhere) {
    SystemVersion nt{SystemVersion::Art::WindowsNt, "", 4, 0, 1381};
    EXPECT_EQ(InfoSystemText(nt), "Microsoft Windows NT Version 4.0 (Build: 1381)");
    SystemVersion w95{SystemVersion::Art::Windows9x, "", 4, 10, 1998};
    EXPECT_EQ(InfoSystemText(w95), "           Microsoft Windows 95 Version 4.10");
    // Major, minor and build are the first three numbers of the kernel release. What follows them
    // is ignored, and numbers that are absent count as 0.
    EXPECT_EQ(InfoSystemText(SystemAusKernel("Linux", "6.1.0-13-amd64")), "Linux Version 6.1 (Build: 0)");
    EXPECT_EQ(InfoSystemText(SystemAusKernel("Linux", "5.15.153.1-microsoft")),
              "Linux Version 5.15 (Build: 153)");
    EXPECT_EQ(InfoSystemText(SystemAusKernel("Darwin", "")), "Darwin Version 0.0 (Build: 0)");
}

TEST(Toolbar, DefaultOrderCommandsAndLabels) {
    using namespace befehl;
    // A command of 0 marks a separator.
    const int befehle[kTbAnzahl] = {0,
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
    const auto texte = ToolbarLabels("H-TK-Geb\nL-TK-Geb\nH-TK-Anr\nL-TK-Anr\nGeb-Ausw\nAnr-Ausw\nTelbuch\n"
                                     "Projekte\nProvider.\nInt-Tln\nCity-Plus\nHilfe\nInfo");
    ASSERT_EQ(texte.size(), 13u);
    // Counts buttons without the separators, so it falls behind the position: the button at
    // position 6 has image 4.
    int bild = 0;
    for (int i = 0; i < kTbAnzahl; ++i) {
        const TbKnopf& k = ToolbarKnoepfe()[i];
        EXPECT_EQ(k.befehl, befehle[i]) << i;
        if (k.IstTrenner())
            continue;
        EXPECT_EQ(k.bild, bild) << i;
        EXPECT_EQ(texte[k.label], labels[bild]) << i;
        ++bild;
    }
    EXPECT_TRUE(ToolbarLabels("").empty());
}

TEST(Toolbar, StoredArrangementRoundTripsAndRejectsJunk) {
    TbAnordnung a = {3, 0, 1, 0, 16};
    TbAnordnung b;
    ASSERT_TRUE(AnordnungLesen(AnordnungText(a), &b));
    EXPECT_EQ(b, a);
    // The separators at 0, 5, 8 and 14 are not reported as missing, though 5, 8 and 14 do not
    // occur in the arrangement.
    EXPECT_EQ(FehlendeKnoepfe(a), (std::vector<int>{2, 4, 6, 7, 9, 10, 11, 12, 13, 15}));

    TbAnordnung leer;
    // An arrangement without any buttons is valid and has to stay distinct from the empty text,
    // which is rejected below.
    ASSERT_TRUE(AnordnungLesen(AnordnungText({}), &b));
    EXPECT_TRUE(b.empty());

    // The second 1 is dropped as a duplicate, whereas 0 may repeat because it is a separator. 99
    // and -3 are out of range and x is no number.
    ASSERT_TRUE(AnordnungLesen("1,1,0,0,99,x,-3,2", &b));
    EXPECT_EQ(b, (TbAnordnung{1, 0, 0, 2}));
    // Preset so that the last check shows that a failed read leaves the target alone.
    b = {5};
    EXPECT_FALSE(AnordnungLesen("", &b));
    EXPECT_FALSE(AnordnungLesen("x,y", &b));
    EXPECT_EQ(b, (TbAnordnung{5}));
}

} // namespace
} // namespace kalvoran
