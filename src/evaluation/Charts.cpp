/*
 * Turns the sums per participant into the geometry of a bar chart and a tilted pie, without
 * drawing anything. ComputeBars scales to the largest sum, ComputePie shares out the full circle
 * by the total, and both clamp the client size to at least 1. If there is nothing to scale by, the
 * shape lists stay empty and a notice is set. GeometryLines writes either result as text.
 */
#include "evaluation/Charts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/StringTable.h"
#include "base/Text.h"

namespace kalvoran {

namespace {

// Adds 0.5 and truncates, also below zero, as the drawing always rounded.
int Round(double v) {
    // 2.5 becomes 3, but -79.2 becomes -78, because -78.7 is cut towards zero.
    return static_cast<int>(v + 0.5);
}

std::string RectText(const Rectangle& r) {
    return FormatText("%d %d %d %d", r.links, r.top, r.right, r.bottom);
}

} // namespace

// Bars are 20 wide in steps of 25 after a left margin of 25, so three bars need 100 and the last
// one ends at 95.
int BarWidthFor(std::size_t n) {
    return 25 + 25 * static_cast<int>(n);
}

BarChart ComputeBars(const std::vector<TlnStatistik>& statistik, int width, int height) {
    BarChart d;
    d.width = width <= 0 ? 1 : width;
    d.height = height <= 0 ? 1 : height;
    d.neededWidth = BarWidthFor(statistik.size());
    const int W = d.width, H = d.height;
    // The amount above the tallest bar and the number below it take 20 pixels each, so up to 40 no
    // height is left. The result then carries neededWidth but neither bars nor a notice.
    if (H <= 40)
        return d;
    std::uint32_t M = 0;
    for (const TlnStatistik& e : statistik)
        M = std::max(M, e.Betrag);
    // Bar heights use the sum divided by 10 as an integer. A largest sum of 9 or less would make
    // the divisor of scale 0.
    if (M / 10 == 0) {
        d.notice = "Keine Betr\xE4ge zum Darstellen (alle Summen unter 0,01)";
        return d;
    }
    // Hundredths of a pixel per drawn unit. With H = 240 and M = 20000 this is 20000 / 2000 = 10;
    // a sum of 5000 then gives 500 * 10 * 0.01 = 50 pixels, so y = 170, and the largest bar is 200
    // high with its top at 20.
    const float scale = static_cast<float>((H - 40) * 100) / static_cast<float>(M / 10);
    for (std::size_t k = 0; k < statistik.size(); ++k) {
        const std::uint32_t a = statistik[k].Betrag;
        const int x = 25 + 25 * static_cast<int>(k);
        BarChart::Bar b;
        b.tlnText = FormatText("%02X", statistik[k].Tln);
        b.tlnField = {x + 4, H - 20 + 4, W - 4, H - 4};
        const int h = static_cast<int>(static_cast<float>(a / 10) * scale * 0.01f);
        const int y = H - h - 20;
        // A sum of 12345 reads "12,34": the last digit is dropped, not rounded.
        b.betragText = FormatText("%u,%02u", a / 1000, (a % 1000) / 10);
        // From 10000 on there are two digits or more before the comma, so the text starts 5 pixels
        // further left.
        b.betragField = {a >= 10000 ? x - 5 : x, y - 20, W, H};
        b.bars = {x, y, x + 20, H - 20};
        d.bars.push_back(std::move(b));
    }
    return d;
}

// The table is built at the first call and lives until the program ends, so callers may keep the
// reference. ComputePie takes the index modulo 16, which gives the 17th slice the first colour
// again.
const std::array<Colour, 16>& PieColours() {
    static const std::array<Colour, 16> farben{{{255, 0, 0},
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

PieChart ComputePie(const std::vector<TlnStatistik>& statistik, int width, int height, double neigungGrad) {
    PieChart d;
    d.width = width <= 0 ? 1 : width;
    d.height = height <= 0 ? 1 : height;
    d.origin = {d.width / 2, d.height / 2};
    double T = 0;
    for (const TlnStatistik& e : statistik)
        T += e.Betrag;
    // T divides every angle and percentage below, so a total of 0 has to leave here.
    if (T <= 0) {
        d.notice = "Keine Betr\xE4ge zum Darstellen (Summe 0)";
        return d;
    }
    const double pi = std::numbers::pi;
    const double t = neigungGrad * pi / 180.0;
    // A client area of 400 x 300 gives R = 112 and D = 28. At 45 degrees dy is about 19.8, rounded
    // to 20 for the walls, and ry about 79.2.
    d.R = std::min(d.width, d.height) * 3 / 8;
    d.D = d.R / 4;
    d.dy = d.D * std::sin(t);
    d.ry = d.R * std::cos(t);
    const int R = d.R;
    const int ddy = Round(d.dy);

    // Angles start at the right and run counter-clockwise; y is negated because it grows downwards
    // on the screen. Both lists get one entry more than there are participants, so slice i lies
    // between entries i - 1 and i. Sums of 1000 and 3000 give 0, 90 and 360 degrees.
    std::vector<double> winkel{0.0};
    d.points.push_back({R, 0});
    for (const TlnStatistik& e : statistik) {
        const double ai = winkel.back() + 2 * pi * e.Betrag / T;
        winkel.push_back(ai);
        d.points.push_back({Round(R * std::cos(ai)), Round(-R * std::sin(ai) * std::cos(t))});
    }
    const Rectangle unterEllipse{-R, Round(d.dy - d.ry), R, Round(d.dy + d.ry)};
    const Rectangle oberEllipse{-R, Round(-d.ry), R, Round(d.ry)};
    auto grad = [&](double w) { return w * 180.0 / pi; };

    for (std::size_t i = 1; i < d.points.size(); ++i) {
        const Punkt p = d.points[i], q = d.points[i - 1];
        const int colour = static_cast<int>((i - 1) % 16);
        // A slice of 0 and one of the full circle both have equal end points; only the span, 0 or
        // 360, tells them apart.
        const double start = grad(winkel[i - 1]), spanne = grad(winkel[i] - winkel[i - 1]);
        // A y of 0 or more is the front half of the tilted disc, where the rim is visible. Floor
        // and wall are made only for slices that end there.
        if (p.y >= 0) {
            d.floor.push_back(
                {unterEllipse, {q.x, Round(q.y + d.dy)}, {p.x, Round(p.y + d.dy)}, start, spanne, colour});
            // A slice that starts in the rear half shows its wall only from the leftmost point on,
            // where the outline comes to the front.
            const Punkt s = q.y >= 0 ? q : Punkt{-R, 0};
            d.walls.push_back({{{{p.x, p.y + ddy}, p, s, {s.x, s.y + ddy}}}, colour});
        }
        d.top.push_back({oberEllipse, q, p, start, spanne, colour});

        const TlnStatistik& e = statistik[i - 1];
        // Half the slice's angle past its start, so the label sits at the middle of the arc.
        const double m = winkel[i - 1] + pi * e.Betrag / T;
        PieChart::Beschriftung b;
        b.anchor = {Round(R * std::cos(m)), Round(-R * std::sin(m) * std::cos(t))};
        // Labels at the front move down by the thickness of the disc, to the lower edge of the
        // wall. With R = 112, a middle of 225 degrees gives y = 56 and, with ddy = 20, an anchor
        // at 76.
        if (b.anchor.y > 0)
            b.anchor.y += ddy;
        b.bottom = m >= 0 && m < pi;
        b.right = m >= pi / 2 && m < 3 * pi / 2;
        b.text = FormatText("%02X (%s%%)", e.Tln, FixedPointText(100.0 * e.Betrag / T, 2).c_str());
        d.labels.push_back(std::move(b));
    }
    return d;
}

// Each bar gives three lines, the first for example "balken 2F 25 20 45 220". With a notice there
// are no bars, so only the client line and the notice come out.
std::vector<std::string> GeometryLines(const BarChart& d) {
    std::vector<std::string> z;
    z.push_back(FormatText("client %d %d", d.width, d.height));
    if (!d.notice.empty())
        z.push_back("hinweis " + d.notice);
    for (const auto& b : d.bars) {
        z.push_back("balken " + b.tlnText + " " + RectText(b.bars));
        z.push_back("tln " + b.tlnText + " " + RectText(b.tlnField));
        z.push_back("betrag " + b.betragText + " " + RectText(b.betragField));
    }
    return z;
}

// Coordinates other than the origin are relative to the centre. Without a total, R and D are still
// 0 and no shape lines follow.
std::vector<std::string> GeometryLines(const PieChart& d) {
    std::vector<std::string> z;
    z.push_back(FormatText("client %d %d ursprung %d %d R %d D %d", d.width, d.height, d.origin.x, d.origin.y,
                           d.R, d.D));
    if (!d.notice.empty())
        z.push_back("hinweis " + d.notice);
    for (std::size_t i = 0; i < d.points.size(); ++i)
        z.push_back(FormatText("punkt %zu %d %d", i, d.points[i].x, d.points[i].y));
    auto segment = [](const char* art, const PieChart::Segment& s) {
        return FormatText("%s %d %s von %d %d bis %d %d", art, s.colour, RectText(s.ellipse).c_str(), s.von.x,
                          s.von.y, s.bis.x, s.bis.y);
    };
    for (const auto& s : d.floor)
        z.push_back(segment("boden", s));
    for (const auto& w : d.walls)
        z.push_back(FormatText("wand %d %d %d %d %d %d %d %d %d", w.colour, w.corners[0].x, w.corners[0].y,
                               w.corners[1].x, w.corners[1].y, w.corners[2].x, w.corners[2].y, w.corners[3].x,
                               w.corners[3].y));
    for (const auto& s : d.top)
        z.push_back(segment("oben", s));
    for (const auto& b : d.labels)
        z.push_back(FormatText("text %d %d %s %s %s", b.anchor.x, b.anchor.y, b.bottom ? "unten" : "oben",
                               b.right ? "rechts" : "links", b.text.c_str()));
    return z;
}

} // namespace kalvoran
