#include "shell/ToolbarButtons.h"

#include <algorithm>

#include "shell/MenuCommands.h"

namespace kalvoran {

const std::array<TbKnopf, kTbAnzahl>& ToolbarButtons() {
    using namespace command;
    static const std::array<TbKnopf, kTbAnzahl> k = {{
        {},
        {0, GebLesen, 0},
        {1, GebLoeschen, 1},
        {2, AnrLesen, 2},
        {3, AnrLoeschen, 3},
        {},
        {4, Gebuehrenerfassung, 4},
        {5, Anrufliste, 5},
        {},
        {6, Telefonbuch, 6},
        {7, Projekte, 7},
        {8, Provider, 8},
        {9, InterneTeilnehmer, 9},
        {10, CityPlus, 10},
        {},
        {11, Hilfethemen, 11},
        {12, Info, 12},
    }};
    return k;
}

std::vector<std::string> ToolbarLabels(std::string_view t) {
    std::vector<std::string> v;
    if (t.empty())
        return v;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t lf = t.find('\n', pos);
        v.emplace_back(t.substr(pos, lf == std::string_view::npos ? std::string_view::npos : lf - pos));
        if (lf == std::string_view::npos)
            break;
        pos = lf + 1;
    }
    return v;
}

TbLayout ToolbarStandard() {
    TbLayout a;
    for (int i = 0; i < kTbAnzahl; ++i)
        a.push_back(i);
    return a;
}

std::string LayoutText(const TbLayout& a) {
    if (a.empty())
        return "-";
    std::string s;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i)
            s += ',';
        s += std::to_string(a[i]);
    }
    return s;
}

bool ReadLayout(std::string_view text, TbLayout* a) {
    TbLayout neu;
    if (text == "-") {
        a->clear();
        return true;
    }
    std::array<bool, kTbAnzahl> gesehen{};
    std::size_t pos = 0;
    bool etwas = false;
    while (pos <= text.size() && !text.empty()) {
        std::size_t komma = text.find(',', pos);
        if (komma == std::string_view::npos)
            komma = text.size();
        const std::string_view teil = text.substr(pos, komma - pos);
        pos = komma + 1;
        if (teil.empty() || teil.size() > 3 ||
            !std::all_of(teil.begin(), teil.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const int n = std::stoi(std::string(teil));
        if (n >= kTbAnzahl)
            continue;
        etwas = true;
        if (!ToolbarButtons()[n].IstTrenner()) {
            if (gesehen[n])
                continue;
            gesehen[n] = true;
        }
        neu.push_back(n);
    }
    if (!etwas)
        return false;
    *a = std::move(neu);
    return true;
}

std::vector<int> MissingButtons(const TbLayout& a) {
    std::vector<int> v;
    for (int i = 0; i < kTbAnzahl; ++i)
        if (!ToolbarButtons()[i].IstTrenner() && std::find(a.begin(), a.end(), i) == a.end())
            v.push_back(i);
    return v;
}

} // namespace kalvoran
