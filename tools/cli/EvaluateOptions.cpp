#include "cli/EvaluateOptions.h"

#include <cstdio>

#include "base/CsvWriter.h"
#include "base/NativePath.h"
#include "base/Win1252.h"
#include "cli/Options.h"
#include "settings/SettingsFile.h"

namespace kalvoran::cli {

std::string IniPfadFuer(const std::optional<std::string>& ini) {
    return IniPathFor(ini ? *ini : "Kalvoran.ini", ini.has_value());
}

bool EvaluateOptionenLesen(const std::vector<std::string>& args, EvaluateOptionen& o, bool chart) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-c") {
            if (!TakeValue(args, i, o.ini))
                return false;
        } else if (a.size() > 2 && a.rfind("-c", 0) == 0 && a[2] != '-') {
            o.ini = a.substr(2);
        } else if (a == "--select") {
            if (!TakeValue(args, i, o.auswahl))
                return false;
        } else if (a == "--from") {
            if (!TakeValue(args, i, o.von))
                return false;
        } else if (a == "--to") {
            if (!TakeValue(args, i, o.bis))
                return false;
        } else if (a == "--min") {
            if (!TakeValue(args, i, o.min))
                return false;
        } else if (a == "--sort") {
            std::optional<std::string> s;
            if (!TakeValue(args, i, s))
                return false;
            std::string spalte = *s;
            if (const auto p = spalte.find(':'); p != std::string::npos) {
                const std::string r = spalte.substr(p + 1);
                if (r == "asc")
                    o.sortRichtung = 1;
                else if (r == "desc")
                    o.sortRichtung = 0;
                else
                    return UsageProblem("--sort: Richtung asc oder desc, nicht " + Utf8ToCp1252(r));
                spalte.resize(p);
            }
            if (spalte.size() != 1 || spalte[0] < '0' || spalte[0] > '7')
                return UsageProblem("--sort: Spalte 0 bis 7, nicht " + Utf8ToCp1252(spalte));
            o.sortSpalte = spalte[0] - '0';
        } else if (a == "--no-phonebook") {
            o.ohneTelefonbuch = true;
        } else if (!chart && a == "--csv") {
            if (!TakeValue(args, i, o.csv))
                return false;
        } else if (!chart && a == "--csv-separator") {
            if (!TakeValue(args, i, o.csvTrenner))
                return false;
            if (!CsvFormatFromSetting(*o.csvTrenner))
                return UsageProblem("--csv-separator: ein Zeichen oder TAB, nicht " +
                                    Utf8ToCp1252(*o.csvTrenner));
        } else if (chart && a == "--png") {
            if (!TakeValue(args, i, o.png))
                return false;
        } else if (chart && a == "--size") {
            std::optional<std::string> s;
            if (!TakeValue(args, i, s))
                return false;
            int b = 0, h = 0;
            char x = 0, rest2 = 0;
            if (std::sscanf(s->c_str(), "%d%c%d%c", &b, &x, &h, &rest2) != 3 || (x != 'x' && x != 'X') ||
                b < 1 || h < 1 || b > 10000 || h > 10000)
                return UsageProblem("--size: BREITExHOEHE, je 1 bis 10000, nicht " + Utf8ToCp1252(*s));
            o.breite = b;
            o.hoehe = h;
        } else if (chart && a == "--geometry") {
            o.geometrie = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return UnknownOption(a);
        } else {
            rest.push_back(a);
        }
    }
    if (chart) {
        if (rest.empty())
            return MissingArgument("bar oder pie");
        if (rest[0] != "bar" && rest[0] != "pie")
            return UsageProblem("Unbekannter Unterbefehl: " + Utf8ToCp1252(rest[0]) +
                                " (erwartet: bar oder pie)");
        if (rest.size() < 2)
            return MissingArgument("DATEI");
        if (rest.size() > 2)
            return ExtraArgument(rest[2]);
        o.art = rest[0];
        o.datei = rest[1];
        return o.png.has_value() || o.geometrie || MissingArgument("--png AUSGABE oder --geometry");
    }
    if (rest.empty())
        return MissingArgument("DATEI");
    if (rest.size() > 1)
        return ExtraArgument(rest[1]);
    o.datei = rest[0];
    return !o.csvTrenner || o.csv || UsageProblem("--csv-separator ohne --csv");
}

} // namespace kalvoran::cli
