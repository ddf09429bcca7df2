#include "shell/TipListe.h"

namespace kalvoran {

// The tip is everything after the first comma, later commas included. A '=' before that comma
// rejects the line, and tip is then left unchanged.
bool TipAusZeile(std::string_view zeile, std::string* tip) {
    if (!zeile.empty() && zeile.front() == ';')
        return false;
    for (std::size_t i = 0; i < zeile.size(); ++i) {
        const char c = zeile[i];
        if (c == ',') {
            *tip = std::string(zeile.substr(i + 1));
            return true;
        }
        if (c == '=' || c == '\r' || c == '\n')
            return false;
    }
    return false;
}

std::string ReplaceTipEscapes(std::string_view tip) {
    std::string out;
    out.reserve(tip.size());
    for (std::size_t i = 0; i < tip.size(); ++i) {
        if (tip[i] != '\\' || i + 1 == tip.size()) {
            out += tip[i];
            continue;
        }
        const char n = tip[++i];
        out += n == 'n' ? '\n' : n == 't' ? '\t' : n;
    }
    return out;
}

void TipListe::Build(std::string_view text, std::uint16_t startNr) {
    AlleEntfernen();
    geladen = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t ende = text.find_first_of("\r\n", pos);
        if (ende == std::string_view::npos)
            ende = text.size();
        const std::string_view zeile = text.substr(pos, ende - pos);
        // A line break is CR or LF, with a directly following LF or CR
        // belonging to it.
        pos = ende;
        if (pos < text.size()) {
            const char c = text[pos++];
            if (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n') && text[pos] != c)
                ++pos;
        }
        std::string tip;
        if (!TipAusZeile(zeile, &tip))
            continue;
        const std::uint16_t vorher = count();
        auto* e = new TipEintrag(std::move(tip));
        if (!Anhaengen(e))
            break;
        if (vorher != 0 && vorher == startNr)
            CursorSetzen(e, startNr);
    }
}

} // namespace kalvoran
