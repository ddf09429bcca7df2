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
struct Rechteck {
    int links = 0, oben = 0, rechts = 0, unten = 0;
};

// Both charts need at least two participants; the evaluation window says so
// in its status bar instead of opening neither without a word.
inline constexpr std::size_t kChartMinParticipants = 2;
inline constexpr const char* kTooFewParticipantsText =
    "F\xFCr ein Diagramm sind mindestens zwei Teilnehmer n\xF6tig.";

// The bar chart for a client area, as the dialog paints it.
struct BalkenDiagramm {
    struct Balken {
        Rechteck balken;     // filled yellow, outlined
        Rechteck tlnFeld;    // word break, no prefix
        std::string tlnText; // "%02X"
        Rechteck betragFeld;
        std::string betragText; // "%d,%02d"
    };
    int breite = 1, hoehe = 1;
    std::vector<Balken> balken;
    std::string hinweis; // shown instead of the bars when they cannot be scaled
    // The client width every bar needs.
    int noetigeBreite = 0;
};

BalkenDiagramm BalkenBerechnen(const std::vector<TlnStatistik>& statistik, int breite, int hoehe);

// Client width the bar chart needs for n participants.
int BalkenBreiteFuer(std::size_t n);

struct Farbe {
    std::uint8_t r = 0, g = 0, b = 0;
};
const std::array<Farbe, 16>& KreisFarben();

// The tilted pie, in coordinates relative to the centre of the client area.
struct KreisDiagramm {
    struct Segment {
        Rechteck ellipse;
        Punkt von, bis;       // radial end points as the segment call takes them
        double startGrad = 0; // the same as an angle of the ellipse, counter-clockwise
        double spanneGrad = 0;
        int farbe = 0; // index into KreisFarben()
    };
    struct Wand {
        std::array<Punkt, 4> ecken;
        int farbe = 0;
    };
    struct Beschriftung {
        Punkt anker;
        bool unten = false;  // text above the anchor (aligned to its bottom)
        bool rechts = false; // text left of the anchor (aligned to its right)
        std::string text;    // "%s (%.2f%%)"
    };
    int breite = 1, hoehe = 1;
    Punkt ursprung; // centre of the client area
    int R = 0, D = 0;
    double dy = 0, ry = 0;
    std::vector<Punkt> punkte; // P0 .. Pn
    std::vector<Segment> boden;
    std::vector<Wand> waende;
    std::vector<Segment> oben;
    std::vector<Beschriftung> beschriftungen;
    std::string hinweis; // when the total is 0
};

KreisDiagramm KreisBerechnen(const std::vector<TlnStatistik>& statistik, int breite, int hoehe,
                             double neigungGrad = 45);

// The shapes as text lines, one per bar, label, point, face and wall (the
// command line's --geometry).
std::vector<std::string> GeometrieZeilen(const BalkenDiagramm& d);
std::vector<std::string> GeometrieZeilen(const KreisDiagramm& d);

} // namespace kalvoran
