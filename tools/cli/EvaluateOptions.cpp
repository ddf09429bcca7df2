#include "cli/EvaluateOptions.h"

#include <cstdio>
#include <cstdlib>

#include "base/NativePath.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "settings/SettingsFile.h"

namespace kalvoran::cli {

std::optional<long> NonNegativeNumber(const std::string& t, int basis) {
    if (t.empty())
        return std::nullopt;
    char* ende = nullptr;
    const long v = std::strtol(t.c_str(), &ende, basis);
    if (*ende != '\0' || v < 0)
        return std::nullopt;
    return v;
}

bool Betrag(const std::string& text, std::uint32_t& betrag) {
    unsigned ganz = 0, tausendstel = 0;
    char rest;
    const int n = std::sscanf(text.c_str(), "%u,%3u%c", &ganz, &tausendstel, &rest);
    if (n < 1 || n > 2 || ganz > 999 || text.find_first_not_of("0123456789,") != std::string::npos)
        return false;
    if (n == 2) {
        const std::size_t digits = text.size() - text.find(',') - 1;
        for (std::size_t s = digits; s < 3; ++s)
            tausendstel *= 10;
    }
    betrag = ganz * 1000 + tausendstel;
    return true;
}

std::string IniPfadFuer(const std::optional<std::string>& ini) {
    return IniPathFor(ini ? *ini : "Kalvoran.ini", ini.has_value());
}

void TakeSelection(const ParsedArgs& parsed, EvaluateOptions& o) {
    o.ini = parsed.Last("-c");
    o.auswahl = parsed.Last("--select");
    o.von = parsed.Last("--from");
    o.bis = parsed.Last("--to");
    o.min = parsed.Last("--min");
    if (const auto sort = parsed.Last("--sort")) {
        int column = 0;
        ParseSort(*sort, column, o.sortDirection);
        o.sortColumn = column;
    }
    o.ohneTelefonbuch = parsed.Has("--no-phonebook");
}

bool ParseEvaluateOptions(const std::vector<std::string>& args, EvaluateOptions& o, bool chart) {
    ParsedArgs parsed;
    if (!ParseArgs(args, chart ? ChartOptionTable() : EvaluateOptionTable(), parsed))
        return false;
    TakeSelection(parsed, o);
    const std::vector<std::string>& rest = parsed.words;
    if (chart) {
        o.png = parsed.Last("--png");
        if (const auto size = parsed.Last("--size"))
            ParseSize(*size, o.width, o.height);
        o.geometry = parsed.Has("--geometry");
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
        return o.png.has_value() || o.geometry || MissingArgument("--png AUSGABE oder --geometry");
    }
    o.csv = parsed.Last("--csv");
    o.csvTrenner = parsed.Last("--csv-separator");
    return OneFile(rest, o) && (!o.csvTrenner || o.csv || UsageProblem("--csv-separator ohne --csv"));
}

bool OneFile(const std::vector<std::string>& words, EvaluateOptions& o) {
    if (words.empty())
        return MissingArgument("DATEI");
    if (words.size() > 1)
        return ExtraArgument(words[1]);
    o.datei = words[0];
    return true;
}

} // namespace kalvoran::cli
