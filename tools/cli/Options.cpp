/*
 * Takes options and their values out of a command's argument list and turns an ini name into a
 * path. The caller's index moves only when a following word is consumed, so the caller's own loop
 * step then reaches the next unread word.
 */
#include "cli/Options.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "shell/settings/SettingsFile.h"
#include "shell/util/NativePath.h"
#include "shell/util/Win1252.h"

namespace kalvoran::cli {

bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string& into) {
    if (i + 1 >= args.size())
        return false;
    // The word is taken whatever it looks like: "--out --write" stores "--write" as the value.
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
    if (a == "-c")
        return TakeValue(args, i, ini) ? IniOption::Taken : IniOption::MissingName;
    // Everything after the two characters is the name, so "-config" names the file "onfig".
    if (a.size() > 2 && a.compare(0, 2, "-c") == 0) {
        ini = a.substr(2);
        return IniOption::Taken;
    }
    return IniOption::None;
}

std::string IniPathFor(const std::string& name, bool named) {
    const std::string fromName = FromNativePath(name);
    const bool hasDirectory = fromName.find_first_of("\\/") != std::string::npos;
    const std::string path = hasDirectory ? fromName : IniPath(fromName);
    std::error_code ec;
    // A missing default file passes silently, and a missing named one still has its path returned.
    if (named && !std::filesystem::exists(NativePath(path), ec))
        std::fprintf(stderr,
                     "Warnung: Die Einstellungsdatei %s gibt es nicht; es gelten die Voreinstellungen.\n",
                     Cp1252ToUtf8(NativePath(path)).c_str());
    return path;
}

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

} // namespace kalvoran::cli
