#include "data/AutosaveName.h"

#include <cstdio>

namespace kalvoran {

std::string AutosaveName(const std::string& workPath, const LocalDateTime& heute, bool fernabfrage) {
    // Either separator counts: a data directory written on Windows ends in "\".
    const bool mitTrenner = !workPath.empty() && (workPath.back() == '\\' || workPath.back() == '/');
    const int tag = heute.day % 100, monat = heute.month % 100, jahr = heute.year % 100;
    char name[32];
    if (fernabfrage)
        std::snprintf(name, sizeof name, "%02d%02d%02d%5s.Gds", tag, monat, jahr, kFernabfrageMarke);
    else
        std::snprintf(name, sizeof name, "%02d%02d%02d.Gds", tag, monat, jahr);
    return workPath + (mitTrenner ? "" : "\\") + name;
}

} // namespace kalvoran
