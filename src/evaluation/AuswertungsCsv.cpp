#include "evaluation/AuswertungsCsv.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/CsvWriter.h"
#include "base/Text.h"

namespace kalvoran {

namespace {

constexpr int kBetragColumn = 6;

std::string Trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The window's column order when the setting holds each column once,
// otherwise the natural one.
std::array<int, kSpalten> Order(const Grundeinst& g) {
    std::array<int, kSpalten> r{};
    std::array<bool, kSpalten> gesehen{};
    bool gut = true;
    for (int v = 0; v < kSpalten; ++v) {
        const int c = g.TlnGebColum[static_cast<std::size_t>(v)];
        if (c < 0 || c >= kSpalten || gesehen[static_cast<std::size_t>(c)]) {
            gut = false;
            break;
        }
        gesehen[static_cast<std::size_t>(c)] = true;
        r[static_cast<std::size_t>(v)] = c;
    }
    if (!gut)
        for (int v = 0; v < kSpalten; ++v)
            r[static_cast<std::size_t>(v)] = v;
    return r;
}

} // namespace

std::string AuswertungCsvText(const Auswertung& a, const GebDaten& d, const Grundeinst& g,
                              const AuswertungSources& q) {
    std::vector<std::string> titel = SplitStringList(40043);
    titel.resize(kSpalten);
    std::vector<int> spalten;
    for (int s : Order(g))
        if (g.TlnGebFlags & (1u << s))
            spalten.push_back(s);

    // A value in the ini file that names no separator gives the comma form
    // rather than no file; the command line refuses such a value of its own.
    const CsvFormat form = CsvFormatFromSetting(g.CsvTrenner).value_or(CsvFormat{});
    std::string out = CsvFileStart(form);
    for (std::size_t i = 0; i < spalten.size(); ++i)
        AppendCsvField(out, titel[static_cast<std::size_t>(spalten[i])], form, i == 0);
    out += "\r\n";
    for (std::size_t z = 0; z < a.zeilen.size(); ++z) {
        std::string zeile;
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            std::string text = CellText(a, d, g, q, z, spalten[i]);
            if (spalten[i] == kBetragColumn && !g.sCurrency.empty() && text.size() > g.sCurrency.size() &&
                text.compare(text.size() - g.sCurrency.size(), g.sCurrency.size(), g.sCurrency) == 0)
                text.resize(text.size() - g.sCurrency.size());
            AppendCsvField(zeile, Trimmed(text), form, i == 0);
        }
        out += zeile + "\r\n";
    }
    return out;
}

} // namespace kalvoran
