/*
 * Lays out a print job as pages of text without touching a device. The metrics give a grid of line
 * slots; the source is then asked for one head per page, and its lines and closing lines fill the
 * slots below until both run out. Calls to the source follow printing order, because a source may
 * change its state from one call to the next.
 */
#include "print/PrintPages.h"

#include <algorithm>

namespace kalvoran {

// Divisors and results are held at 1 or more, so a zero font size cannot divide by zero. Height
// 4800, characters of 90 and leading 10 give lh 100 and L 48.
PageMetrics MetricsFrom(int zeichenHoehe, int externerDurchschuss, int width, int mittlereZeichenbreite,
                        int height) {
    PageMetrics m;
    m.lh = std::max(1, zeichenHoehe + externerDurchschuss);
    m.chars = std::max(1, width / std::max(1, mittlereZeichenbreite));
    m.L = std::max(1, height / m.lh);
    return m;
}

// Division rounded up: 100 lines and 2 closing lines, 50 lines per page and a head of 7 give (102
// + 42) / 43 = 3 pages.
int PagesByHead(std::size_t n, std::size_t schluss, int l, int h) {
    const std::size_t platz = static_cast<std::size_t>(std::max(1, l - std::max(0, h)));
    const std::size_t alle = n + schluss;
    return std::max<int>(1, static_cast<int>((alle + platz - 1) / platz));
}

std::vector<std::vector<PrintText>> BuildPages(PrintSource& q, const PageMetrics& m) {
    std::size_t n = q.Anzahl();
    std::size_t schluss = 0;
    // One slot per page stays free of the head, so each page takes at least one pending line and
    // the loop ends.
    const int hoechstens = std::max(0, m.L - 1);
    std::vector<std::vector<PrintText>> pages;
    std::size_t zeile = 0, naechsterSchluss = 0;
    int seitenZahl = 1;
    for (int p = 0; p < seitenZahl; ++p) {
        PageHead kopf = q.Head(p + 1);
        const int h = std::min(std::max(0, kopf.zeilen), hoechstens);
        std::erase_if(kopf.texts, [h](const PrintText& t) { return t.zeile >= h; });
        if (p == 0) {
            // A mask's head stores the closing templates: count them after it.
            schluss = q.TailCount();
            n = q.Anzahl();
            seitenZahl = PagesByHead(n, schluss, m.L, h);
        }
        std::vector<PrintText> seite = std::move(kopf.texts);
        for (int s = h; s < m.L; ++s) {
            if (zeile < n) {
                seite.push_back({s, h, 0, q.Zeile(zeile, m.chars)});
                ++zeile;
            } else if (naechsterSchluss < schluss) {
                // An empty closing text still uses up its slot, which stays blank.
                std::string text = q.Tail(naechsterSchluss++, m.chars);
                if (!text.empty())
                    seite.push_back({s, h, 0, std::move(text)});
            } else {
                break;
            }
        }
        pages.push_back(std::move(seite));
        // A later page head may be taller than the first: keep going until
        // everything is out.
        if (p + 1 == seitenZahl && (zeile < n || naechsterSchluss < schluss))
            ++seitenZahl;
    }
    return pages;
}

// Three pages in two copies give 0 1 2 0 1 2 when collated, else 0 0 1 1 2 2.
std::vector<int> PageOrder(int pages, int kopien, bool sortiert) {
    std::vector<int> folge;
    kopien = std::max(1, kopien);
    if (sortiert) {
        for (int k = 0; k < kopien; ++k)
            for (int p = 0; p < pages; ++p)
                folge.push_back(p);
    } else {
        for (int p = 0; p < pages; ++p)
            for (int k = 0; k < kopien; ++k)
                folge.push_back(p);
    }
    return folge;
}

std::vector<std::string> PageAsLines(const std::vector<PrintText>& seite, const PageMetrics&) {
    std::vector<std::string> zeilen;
    for (const PrintText& t : seite) {
        if (t.zeile < 0)
            continue;
        const auto z = static_cast<std::size_t>(t.zeile);
        if (zeilen.size() <= z)
            zeilen.resize(z + 1);
        // Two texts in one line (never in our heads) would overlay on paper;
        // here the later one wins.
        zeilen[z] = t.text;
    }
    return zeilen;
}

} // namespace kalvoran
