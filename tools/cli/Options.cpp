#include "cli/Options.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "shell/settings/SettingsFile.h"
#include "shell/util/NativePath.h"
#include "shell/util/Win1252.h"

namespace kalvoran::cli {

IniOption TakeIniOption(const std::vector<std::string>& args, std::size_t& i, std::string& ini) {
    const std::string& a = args[i];
    if (a == "-c") {
        if (i + 1 >= args.size())
            return IniOption::MissingName;
        ini = args[++i];
        return IniOption::Taken;
    }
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
