#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/Auswertung.h"

namespace kalvoran {

struct Punkt {
    int x = 0, y = 0;
    bool operator==(const Punkt&) const = default;
};

// Left, top, right, bottom as the drawing calls take them.
struct Rectangle {
    int links = 0, top = 0, right = 0, bottom = 0;
};

// Both charts need at least two participants; the evaluation window says so
// in its status bar instead of opening neither without a word.
inline constexpr std::size_t kChartMinParticipants = 2;
inline constexpr const char* kTooFewParticipantsText =
    "F\xFCr ein Diagramm sind mindestens zwei Teilnehmer n\xF6tig.";

// The bar chart for a client area, as the dialog paints it.
struct BarChart {
    struct Bar {
        Rectangle bars;      // filled yellow, outlined
        Rectangle tlnField;  // word break, no prefix
        std::string tlnText; // "%02X"
        Rectangle betragField;
        std::string betragText; // "%d,%02d"
    };
    int width = 1, height = 1;
    std::vector<Bar> bars;
    std::string notice; // shown instead of the bars when they cannot be scaled
    // The client width every bar needs.
    int neededWidth = 0;
};

BarChart ComputeBars(const std::vector<TlnStatistik>& statistik, int width, int height);

// Client width the bar chart needs for n participants.
int BarWidthFor(std::size_t n);

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
};
const std::array<Colour, 16>& PieColours();

// The tilted pie, in coordinates relative to the centre of the client area.
struct PieChart {
    struct Segment {
        Rectangle ellipse;
        Punkt von, bis;       // radial end points as the segment call takes them
        double startGrad = 0; // the same as an angle of the ellipse, counter-clockwise
        double spanDegrees = 0;
        int colour = 0; // index into PieColours()
    };
    struct Wand {
        std::array<Punkt, 4> corners;
        int colour = 0;
    };
    struct Beschriftung {
        Punkt anchor;
        bool bottom = false; // text above the anchor (aligned to its bottom)
        bool right = false;  // text left of the anchor (aligned to its right)
        std::string text;    // "%s (%.2f%%)"
    };
    int width = 1, height = 1;
    Punkt origin; // centre of the client area
    int R = 0, D = 0;
    double dy = 0, ry = 0;
    std::vector<Punkt> points; // P0 .. Pn
    std::vector<Segment> floor;
    std::vector<Wand> walls;
    std::vector<Segment> top;
    std::vector<Beschriftung> labels;
    std::string notice; // when the total is 0
};

PieChart ComputePie(const std::vector<TlnStatistik>& statistik, int width, int height,
                    double neigungGrad = 45);

// The shapes as text lines, one per bar, label, point, face and wall (the
// command line's --geometry).
std::vector<std::string> GeometryLines(const BarChart& d);
std::vector<std::string> GeometryLines(const PieChart& d);

} // namespace kalvoran
