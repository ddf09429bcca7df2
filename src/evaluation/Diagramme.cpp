/*
 * Calculates where the parts of the two participant charts go, leaving the painting to the caller.
 * BalkenBerechnen measures the bars against the largest sum; KreisBerechnen adds up the total
 * first and then walks round the circle slice by slice. Each returns a self-contained struct that
 * keeps no reference to the statistics. GeometrieZeilen lists such a struct as text in a fixed
 * order.
 */
#include "evaluation/Diagramme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/StringTable.h"
#include "base/Text.h"

namespace kalvoran {

namespace {

// Adds 0.5 and truncates, also below zero, as the drawing always rounded.
int Runden(double v) {
    // The cast cuts towards zero, so -0.7 and 0.4 both give 0, and -159.1 gives -158.
    return static_cast<int>(v + 0.5);
}

std::string RechteckText(const Rechteck& r) {
    return FormatText("%d %d %d %d", r.links, r.oben, r.rechts, r.unten);
}

} // namespace

// A margin of 25 and then 25 per participant, of which the bar fills 20: four participants need
// 125.
int BalkenBreiteFuer(std::size_t n) {
    return 25 + 25 * static_cast<int>(n);
}

BalkenDiagramm BalkenBerechnen(const std::vector<TlnStatistik>& statistik, int breite, int hoehe) {
    BalkenDiagramm d;
    // Sizes of 0 or less become 1, so the result never has an empty or negative client area.
    d.breite = breite <= 0 ? 1 : breite;
    d.hoehe = hoehe <= 0 ? 1 : hoehe;
    d.noetigeBreite = BalkenBreiteFuer(statistik.size());
    const int W = d.breite, H = d.hoehe;
    // 20 pixels at the top and 20 at the bottom are reserved for text. Without more than that the
    // bars are left out, with no hinweis, though noetigeBreite is already set.
    if (H <= 40)
        return d;
    std::uint32_t M = 0;
    for (const TlnStatistik& e : statistik)
        M = std::max(M, e.Betrag);
    // Guards the division in the next step: M / 10 is an integer division and gives 0 for sums up
    // to 9.
    if (M / 10 == 0) {
        d.hinweis = "Keine Betr\xE4ge zum Darstellen (alle Summen unter 0,01)";
        return d;
    }
    // The factor 100 here is taken back by 0.01f at each bar. With H = 140 and M = 5000 scale is
    // 10000 / 500 = 20; a sum of 1250 becomes 125 * 20 * 0.01 = 25 pixels, and its bar runs from y
    // = 95 down to 120.
    const float scale = static_cast<float>((H - 40) * 100) / static_cast<float>(M / 10);
    for (std::size_t k = 0; k < statistik.size(); ++k) {
        const std::uint32_t a = statistik[k].Betrag;
        const int x = 25 + 25 * static_cast<int>(k);
        BalkenDiagramm::Balken b;
        b.tlnText = FormatText("%02X", statistik[k].Tln);
        b.tlnFeld = {x + 4, H - 20 + 4, W - 4, H - 4};
        const int h = static_cast<int>(static_cast<float>(a / 10) * scale * 0.01f);
        const int y = H - h - 20;
        // The sum is split into thousands and two further digits: 1057 gives "1,05", with the 7
        // cut off.
        b.betragText = FormatText("%u,%02u", a / 1000, (a % 1000) / 10);
        // Moves texts with at least two digits before the comma 5 pixels to the left, beyond the
        // bar's edge.
        b.betragFeld = {a >= 10000 ? x - 5 : x, y - 20, W, H};
        b.balken = {x, y, x + 20, H - 20};
        d.balken.push_back(std::move(b));
    }
    return d;
}

// A local static, so each call returns the same table and the reference does not go stale. The
// caller must keep the index below 16, as the modulo in KreisBerechnen does.
const std::array<Farbe, 16>& KreisFarben() {
    static const std::array<Farbe, 16> farben{{{255, 0, 0},
                                               {0, 255, 0},
                                               {0, 0, 255},
                                               {0, 0, 0},
                                               {64, 64, 64},
                                               {128, 128, 128},
                                               {192, 192, 192},
                                               {255, 255, 255},
                                               {255, 192, 192},
                                               {192, 128, 128},
                                               {128, 0, 0},
                                               {192, 64, 64},
                                               {0, 0, 128},
                                               {0, 128, 0},
                                               {255, 255, 0},
                                               {0, 0, 128}}};
    return farben;
}

KreisDiagramm KreisBerechnen(const std::vector<TlnStatistik>& statistik, int breite, int hoehe,
                             double neigungGrad) {
    KreisDiagramm d;
    d.breite = breite <= 0 ? 1 : breite;
    d.hoehe = hoehe <= 0 ? 1 : hoehe;
    d.ursprung = {d.breite / 2, d.hoehe / 2};
    double T = 0;
    for (const TlnStatistik& e : statistik)
        T += e.Betrag;
    // Leaves before the divisions by T. The centre is already set, while radius and shape lists
    // keep their empty defaults.
    if (T <= 0) {
        d.hinweis = "Keine Betr\xE4ge zum Darstellen (Summe 0)";
        return d;
    }
    const double pi = std::numbers::pi;
    const double t = neigungGrad * pi / 180.0;
    // The smaller side decides, so the pie fits either way: 800 x 600 gives R = 225 and a
    // thickness D of 56. Tilted by 45 degrees, dy is about 39.6 and ry about 159.1.
    d.R = std::min(d.breite, d.hoehe) * 3 / 8;
    d.D = d.R / 4;
    d.dy = d.D * std::sin(t);
    d.ry = d.R * std::cos(t);
    const int R = d.R;
    const int ddy = Runden(d.dy);

    // Entry 0 is the start at the right, and each participant adds the end of its slice. With R =
    // 225, sums of 1 and 3 end at 90 and 360 degrees, giving the points (225, 0), (0, -158) and
    // (225, 0). The factor cos(t) flattens the circle to the tilted ellipse.
    std::vector<double> winkel{0.0};
    d.punkte.push_back({R, 0});
    for (const TlnStatistik& e : statistik) {
        const double ai = winkel.back() + 2 * pi * e.Betrag / T;
        winkel.push_back(ai);
        d.punkte.push_back({Runden(R * std::cos(ai)), Runden(-R * std::sin(ai) * std::cos(t))});
    }
    // Both ellipses have the same size; the lower one is shifted down by dy, the visible
    // thickness.
    const Rechteck unterEllipse{-R, Runden(d.dy - d.ry), R, Runden(d.dy + d.ry)};
    const Rechteck oberEllipse{-R, Runden(-d.ry), R, Runden(d.ry)};
    auto grad = [&](double w) { return w * 180.0 / pi; };

    for (std::size_t i = 1; i < d.punkte.size(); ++i) {
        const Punkt p = d.punkte[i], q = d.punkte[i - 1];
        const int farbe = static_cast<int>((i - 1) % 16);
        const double start = grad(winkel[i - 1]), spanne = grad(winkel[i] - winkel[i - 1]);
        // Screen y grows downwards, so y >= 0 means that the slice ends on the side facing the
        // viewer. Slices ending at the back get neither floor nor wall.
        if (p.y >= 0) {
            d.boden.push_back(
                {unterEllipse, {q.x, Runden(q.y + d.dy)}, {p.x, Runden(p.y + d.dy)}, start, spanne, farbe});
            // When the slice begins at the back, the wall starts at the left end of the ellipse,
            // (-R, 0), since the part before it is hidden behind the top face.
            const Punkt s = q.y >= 0 ? q : Punkt{-R, 0};
            // The corners go round the outline: below p, p, s, below s. Joining them in another
            // order would make the sides cross.
            d.waende.push_back({{{{p.x, p.y + ddy}, p, s, {s.x, s.y + ddy}}}, farbe});
        }
        d.oben.push_back({oberEllipse, q, p, start, spanne, farbe});

        const TlnStatistik& e = statistik[i - 1];
        // The middle angle of the slice, from which both the anchor and the alignment follow.
        const double m = winkel[i - 1] + pi * e.Betrag / T;
        KreisDiagramm::Beschriftung b;
        b.anker = {Runden(R * std::cos(m)), Runden(-R * std::sin(m) * std::cos(t))};
        if (b.anker.y > 0)
            b.anker.y += ddy;
        // The text is aligned to lie outside the pie. A slice from 0 to 90 degrees has its middle
        // at 45, so unten is true and rechts false: the text stands above and to the right of its
        // anchor.
        b.unten = m >= 0 && m < pi;
        b.rechts = m >= pi / 2 && m < 3 * pi / 2;
        b.text = FormatText("%02X (%s%%)", e.Tln, FixedPointText(100.0 * e.Betrag / T, 2).c_str());
        d.beschriftungen.push_back(std::move(b));
    }
    return d;
}

// The client line comes first, then the hinweis if there is one, then bar, number field and amount
// field for each participant in the order of the statistics.
std::vector<std::string> GeometrieZeilen(const BalkenDiagramm& d) {
    std::vector<std::string> z;
    z.push_back(FormatText("client %d %d", d.breite, d.hoehe));
    if (!d.hinweis.empty())
        z.push_back("hinweis " + d.hinweis);
    for (const auto& b : d.balken) {
        z.push_back("balken " + b.tlnText + " " + RechteckText(b.balken));
        z.push_back("tln " + b.tlnText + " " + RechteckText(b.tlnFeld));
        z.push_back("betrag " + b.betragText + " " + RechteckText(b.betragFeld));
    }
    return z;
}

// Points are numbered from 0 and are one more than the slices. Floor and wall lines can be fewer
// than the top faces, as rear slices have none; the colour index shows which belong together.
std::vector<std::string> GeometrieZeilen(const KreisDiagramm& d) {
    std::vector<std::string> z;
    z.push_back(FormatText("client %d %d ursprung %d %d R %d D %d", d.breite, d.hoehe, d.ursprung.x,
                           d.ursprung.y, d.R, d.D));
    if (!d.hinweis.empty())
        z.push_back("hinweis " + d.hinweis);
    for (std::size_t i = 0; i < d.punkte.size(); ++i)
        z.push_back(FormatText("punkt %zu %d %d", i, d.punkte[i].x, d.punkte[i].y));
    auto segment = [](const char* art, const KreisDiagramm::Segment& s) {
        return FormatText("%s %d %s von %d %d bis %d %d", art, s.farbe, RechteckText(s.ellipse).c_str(),
                          s.von.x, s.von.y, s.bis.x, s.bis.y);
    };
    for (const auto& s : d.boden)
        z.push_back(segment("boden", s));
    for (const auto& w : d.waende)
        z.push_back(FormatText("wand %d %d %d %d %d %d %d %d %d", w.farbe, w.ecken[0].x, w.ecken[0].y,
                               w.ecken[1].x, w.ecken[1].y, w.ecken[2].x, w.ecken[2].y, w.ecken[3].x,
                               w.ecken[3].y));
    for (const auto& s : d.oben)
        z.push_back(segment("oben", s));
    for (const auto& b : d.beschriftungen)
        z.push_back(FormatText("text %d %d %s %s %s", b.anker.x, b.anker.y, b.unten ? "unten" : "oben",
                               b.rechts ? "rechts" : "links", b.text.c_str()));
    return z;
}

} // namespace kalvoran
