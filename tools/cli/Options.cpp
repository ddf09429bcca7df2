#include "cli/Options.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/NativePath.h"
#include "base/Win1252.h"
#include "settings/SettingsFile.h"

namespace kalvoran::cli {

namespace {
std::string& Problem() {
    static std::string problem;
    return problem;
}
} // namespace

bool UsageProblem(const std::string& text) {
    if (Problem().empty())
        Problem() = text;
    return false;
}

bool UnknownOption(const std::string& option) {
    return UsageProblem("Unbekannte Option: " + Utf8ToCp1252(option));
}

bool MissingValue(const std::string& option) {
    return UsageProblem("Zur Option " + Utf8ToCp1252(option) + " fehlt der Wert.");
}

bool MissingArgument(const std::string& what) {
    return UsageProblem("Es fehlt: " + what);
}

bool ExtraArgument(const std::string& word) {
    return UsageProblem("Zu viel: " + Utf8ToCp1252(word));
}

void PrintUsageProblem() {
    const std::string text = Problem().empty() ? std::string("Der Aufruf ist falsch.") : Problem();
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(text).c_str());
    Problem().clear();
}

void ClearUsageProblem() {
    Problem().clear();
}

bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string& into) {
    if (i + 1 >= args.size())
        return MissingValue(args[i]);
    into = args[++i];
    return true;
}

bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::optional<std::string>& into) {
    std::string value;
    if (!TakeValue(args, i, value))
        return false;
    into = std::move(value);
    return true;
}

IniOption TakeIniOption(const std::vector<std::string>& args, std::size_t& i, std::string& ini) {
    const std::string& a = args[i];
    if (a == "-c") {
        if (i + 1 >= args.size()) {
            UsageProblem("Zur Option -c fehlt der Name der Einstellungsdatei.");
            return IniOption::MissingName;
        }
        ini = args[++i];
        return IniOption::Taken;
    }
    if (a.size() > 2 && a.compare(0, 2, "-c") == 0) {
        ini = a.substr(2);
        return IniOption::Taken;
    }
    return IniOption::None;
}

namespace {
std::string ResolveIni(const std::string& name) {
    const std::string fromName = FromNativePath(name);
    const bool hasDirectory = fromName.find_first_of("\\/") != std::string::npos;
    return hasDirectory ? fromName : IniPath(fromName);
}
} // namespace

bool IniNamedAndMissing(const std::string& name, bool named) {
    if (!named)
        return false;
    const std::string path = ResolveIni(name);
    std::error_code ec;
    if (std::filesystem::exists(NativePath(path), ec))
        return false;
    UsageProblem("Die Einstellungsdatei " + PathText(path) + " gibt es nicht.");
    return true;
}

std::string IniPathFor(const std::string& name, bool named) {
    const std::string path = ResolveIni(name);
    std::error_code ec;
    if (named && !std::filesystem::exists(NativePath(path), ec))
        std::fprintf(stderr,
                     "Warnung: Die Einstellungsdatei %s gibt es nicht; es gelten die Voreinstellungen.\n",
                     Cp1252ToUtf8(PathText(path)).c_str());
    return path;
}

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

} // namespace kalvoran::cli
