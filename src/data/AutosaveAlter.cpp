#include "data/AutosaveAlter.h"

#include <cctype>

namespace kalvoran {

namespace {
bool Digits(std::string_view t) {
    if (t.empty())
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}
bool GleichOhneFall(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

std::optional<CalendarDay> AutosaveDatum(std::string_view name) {
    if (name.size() < 10)
        return std::nullopt;
    const std::string_view extension = name.substr(name.size() - 4);
    if (!GleichOhneFall(extension, ".Gds") && !GleichOhneFall(extension, ".ANR"))
        return std::nullopt;
    std::string_view rest = name.substr(0, name.size() - 4);
    if (rest.size() >= 5 && rest.substr(rest.size() - 5) == " FERN")
        rest.remove_suffix(5);
    const std::string_view datum = rest.substr(0, 6);
    std::string_view folge = rest.substr(6);
    if (!Digits(datum))
        return std::nullopt;
    if (!folge.empty() && (folge[0] != '-' || !Digits(folge.substr(1))))
        return std::nullopt;
    auto number = [&](std::size_t at) { return (datum[at] - '0') * 10 + (datum[at + 1] - '0'); };
    CalendarDay t{number(4), number(2), number(0)};
    if (t.monat < 1 || t.monat > 12 || t.tag < 1 || t.tag > 31)
        return std::nullopt;
    return t;
}

bool OlderThanMonths(CalendarDay datei, CalendarDay heute, int months) {
    int jahr = heute.jahr - heute.jahr % 100 + datei.jahr % 100;
    if (jahr > heute.jahr + 50)
        jahr -= 100;
    const auto tagZahl = [](int j, int m, int t) { return (j * 12 + m) * 32 + t; };
    if (tagZahl(jahr, datei.monat, datei.tag) > tagZahl(heute.jahr, heute.monat, heute.tag))
        return false;
    // The boundary: the same day `months` months back.
    int grenzeMonate = heute.jahr * 12 + (heute.monat - 1) - months;
    const int grenzeJahr = grenzeMonate / 12, grenzeMonat = grenzeMonate % 12 + 1;
    if (jahr != grenzeJahr)
        return jahr < grenzeJahr;
    if (datei.monat != grenzeMonat)
        return datei.monat < grenzeMonat;
    return datei.tag < heute.tag;
}

} // namespace kalvoran
