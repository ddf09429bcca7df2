#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kalvoran {

// One text of a printed page at y = zeile × lh + extra device units, x in
// device units from the left edge.
struct PrintText {
    int zeile = 0;
    int extra = 0;
    int x = 0;
    std::string text; // Windows-1252
    bool operator==(const PrintText&) const = default;
};

// A page head as a header callback prints it: its texts and the number of
// lines it occupies (the first line slot below it).
struct PageHead {
    std::vector<PrintText> texts;
    int zeilen = 0;
};

// The metrics of a job, from the printer's font and resolution.
struct PageMetrics {
    int lh = 1;    // character height plus external leading
    int chars = 1; // characters per line
    int L = 1;     // lines per page
};
PageMetrics MetricsFrom(int zeichenHoehe, int externerDurchschuss, int width, int mittlereZeichenbreite,
                        int height);

// What a print job prints: a head per page, N lines, and closing lines after
// the last one.
class PrintSource {
public:
    virtual ~PrintSource() = default;
    // The head of page `seite` (1-based; the mask's "page" field shows it).
    virtual PageHead Head(int seite) = 0;
    virtual std::size_t Anzahl() const = 0;
    // The text of line i; the buffer holds 2 × `chars` characters.
    virtual std::string Zeile(std::size_t i, int chars) = 0;
    // The closing templates to print after the last line, in order.
    virtual std::size_t TailCount() { return 0; }
    // Closing template k expanded and cut to the line buffer as Zeile cuts;
    // empty when it gives no printable line.
    virtual std::string Tail(std::size_t, int /*zeichen*/) { return {}; }
};

// Pages from the real head height, so that every line and closing line fits:
// the lines and closing lines over the L − h slots of a page, at least one.
// (A fixed reserve of 19 lines for head and closing lines would lose the
// lines under a taller head.)
int PagesByHead(std::size_t n, std::size_t schluss, int l, int h);

// The P different pages of a job, each with its texts in printing order. A
// head taller than L − 1 lines is cut to L − 1 so that each page keeps a slot.
std::vector<std::vector<PrintText>> BuildPages(PrintSource& q, const PageMetrics& m);

// The order in which the P pages come out for `kopien` copies (0-based page
// indices): the whole run repeated when collating, each page repeated
// otherwise.
std::vector<int> PageOrder(int pages, int kopien, bool sortiert);

// A page as text lines for a page of `m.L` lines: each text in its line,
// blank lines kept, texts at x > 0 without the device offset.
std::vector<std::string> PageAsLines(const std::vector<PrintText>& seite, const PageMetrics& m);

} // namespace kalvoran
