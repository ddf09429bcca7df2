/*
 * Checks how a print source is laid out on pages: head first, then element lines in the remaining
 * slots, then closing lines. The source used here numbers its lines and heads, so a text found on
 * a page tells which element or page it came from. Further tests cover the metrics, the order of
 * copies and the rendering of a page as plain lines.
 */
#include "print/PrintPages.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvoran {
namespace {

// N numbered lines under a head of h lines, with closing lines.
class Zaehler final : public PrintSource {
public:
    Zaehler(std::size_t n, int h, std::vector<std::string> schluss = {})
        : n_(n), h_(h), tail_(std::move(schluss)) {}
    PageHead Head(int seite) override {
        PageHead k;
        for (int i = 1; i < h_; ++i)
            k.texts.push_back({i, 0, 4, "Kopf " + std::to_string(seite) + "." + std::to_string(i)});
        k.zeilen = h_;
        return k;
    }
    std::size_t Anzahl() const override { return n_; }
    std::string Zeile(std::size_t i, int) override { return "Z" + std::to_string(i); }
    std::size_t TailCount() override { return tail_.size(); }
    std::string Tail(std::size_t k, int) override { return tail_[k]; }

private:
    std::size_t n_;
    int h_;
    std::vector<std::string> tail_;
};

// Relies on element texts alone starting with Z; heads start with Kopf and closing lines with
// Summe or Ende.
std::size_t Zeilen(const std::vector<PrintText>& seite) {
    std::size_t n = 0;
    for (const PrintText& t : seite)
        n += t.text.starts_with("Z");
    return n;
}

TEST(PrintPages, Metrics) {
    const PageMetrics m = MetricsFrom(46, 4, 4800, 60, 3000);
    // The expected values work out as 46 + 4 = 50, 4800 / 60 = 80 and 3000 / 50 = 60.
    EXPECT_EQ(m.lh, 50);
    EXPECT_EQ(m.chars, 80);
    EXPECT_EQ(m.L, 60);
}

TEST(PrintPages, HundredTwentyLinesOnThreePages) {
    EXPECT_EQ(PagesByHead(120, 0, 60, 7), 3);
    Zaehler q(120, 7);
    // 60 lines less a head of 7 leave 53 slots, so 120 lines split into 53 + 53 + 14.
    const auto pages = BuildPages(q, {50, 80, 60});
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(Zeilen(pages[0]), 53u);
    EXPECT_EQ(Zeilen(pages[1]), 53u);
    EXPECT_EQ(Zeilen(pages[2]), 14u);
    // The first slot sits at (lh + 1) × h, the next lh further down.
    const PrintText& erste = pages[0][6];
    EXPECT_EQ(erste.text, "Z0");
    EXPECT_EQ(erste.zeile * 50 + erste.extra, 51 * 7);
    EXPECT_EQ(pages[0][7].zeile * 50 + pages[0][7].extra, 51 * 7 + 50);
    EXPECT_EQ(pages[1][0].text, "Kopf 2.1");
    EXPECT_EQ(pages[1][6].text, "Z53");
}

TEST(PrintPages, FullFirstPageClosingOnSecond) {
    Zaehler q(53, 7, {"Summe", "Ende"});
    const auto pages = BuildPages(q, {50, 80, 60});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Zeilen(pages[0]), 53u);
    EXPECT_EQ(pages[0].back().text, "Z52");
    EXPECT_EQ(pages[0].back().zeile, 59);
    ASSERT_EQ(pages[1].size(), 8u);
    EXPECT_EQ(pages[1][0].text, "Kopf 2.1");
    EXPECT_EQ(pages[1][6], (PrintText{7, 7, 0, "Summe"}));
    EXPECT_EQ(pages[1][7], (PrintText{8, 7, 0, "Ende"}));
}

TEST(PrintPages, TallHeadLosesNoLine) {
    // 30 head lines leave 30 slots: a count of (100 + 19) / 60 = 2 pages
    // would hold only 60 of the 100 lines.
    Zaehler q(100, 30);
    const auto pages = BuildPages(q, {50, 80, 60});
    // The lines are spread as 30 + 30 + 30 + 10.
    ASSERT_EQ(pages.size(), 4u);
    std::size_t alle = 0;
    for (const auto& s : pages)
        alle += Zeilen(s);
    EXPECT_EQ(alle, 100u);
    // A head taller than the page is cut so that every page keeps a slot.
    Zaehler riesig(3, 80);
    const auto shortened = BuildPages(riesig, {50, 80, 60});
    ASSERT_EQ(shortened.size(), 3u);
    EXPECT_EQ(Zeilen(shortened[2]), 1u);
}

TEST(PrintPages, CopiesWithAndWithoutCollating) {
    EXPECT_EQ(PageOrder(3, 2, false), (std::vector<int>{0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(PageOrder(3, 2, true), (std::vector<int>{0, 1, 2, 0, 1, 2}));
    // Zero copies still print the document once.
    EXPECT_EQ(PageOrder(2, 0, true), (std::vector<int>{0, 1}));
}

TEST(PrintPages, PageAsText) {
    Zaehler q(2, 3);
    const auto pages = BuildPages(q, {50, 80, 60});
    EXPECT_EQ(PageAsLines(pages[0], {50, 80, 60}),
              (std::vector<std::string>{"", "Kopf 1.1", "Kopf 1.2", "Z0", "Z1"}));
}

} // namespace
} // namespace kalvoran
