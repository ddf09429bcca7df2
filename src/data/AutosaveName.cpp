#include "data/AutosaveName.h"

#include <cstdio>

#include "base/NativePath.h"

namespace kalvoran {

std::string AutosaveName(const std::string& workPath, const LocalDateTime& heute, bool fernabfrage,
                         int nummer, const char* extension) {
    // Either separator counts: a data directory written on Windows ends in "\".
    const bool mitTrenner = !workPath.empty() && (workPath.back() == '\\' || workPath.back() == '/');
    const int tag = heute.day % 100, monat = heute.month % 100, jahr = heute.year % 100;
    char folge[16] = "";
    if (nummer > 1)
        std::snprintf(folge, sizeof folge, "-%d", nummer);
    char name[64];
    if (fernabfrage)
        std::snprintf(name, sizeof name, "%02d%02d%02d%s%5s%s", tag, monat, jahr, folge, kRemoteQueryMark,
                      extension);
    else
        std::snprintf(name, sizeof name, "%02d%02d%02d%s%s", tag, monat, jahr, folge, extension);
    return workPath + (mitTrenner ? "" : "\\") + name;
}

AutosaveAnlage AutosaveCreate(FileWriter& writer, const std::string& workPath, const LocalDateTime& heute,
                              bool fernabfrage, const char* extension, std::string_view bytes) {
    AutosaveAnlage a;
    for (int nummer = 1; nummer <= kAutosaveHighestNumber; ++nummer) {
        a.name = AutosaveName(workPath, heute, fernabfrage, nummer, extension);
        a.nummer = nummer;
        a.result = writer.CreateNew(NativePath(a.name), bytes, &a.fehler);
        if (a.result != FileWriter::Creation::Taken)
            return a;
    }
    a.name = AutosaveName(workPath, heute, fernabfrage, 1, extension);
    a.nummer = 1;
    return a;
}

} // namespace kalvoran
