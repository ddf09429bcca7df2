#include <cstdio>
#include <optional>

#include "base/NativePath.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "settings/SettingsFile.h"

namespace kalvoran::cli {

// Loads the settings as the program does and prints every stored value in the
// order of the save; with --write saves them again (a round trip).
// -c FILE names the ini file: a bare name lies in the program's ini
// directory, as the program's own -c option has it; a name with a directory
// is taken as it is.
int IniCommand(Program& /*program*/, const std::vector<std::string>& args) {
    ParsedArgs parsed;
    if (!ParseArgs(args, IniOptionTable(), parsed))
        return UsageError("ini");
    const std::optional<std::string> named = parsed.Last("-c");
    const bool write = parsed.Has("--write");
    const std::string path = IniPathFor(named.value_or("Kalvoran.ini"), named.has_value());

    const Grundeinst settings = LoadGrundeinst(path);
    if (write && !SaveGrundeinst(settings)) {
        std::fprintf(stderr, "Die Einstellungen konnten nicht nach %s geschrieben werden.\n",
                     NativePath(path).c_str());
        return 1;
    }
    for (const auto& v : StoredValues(settings)) {
        const std::string line = v.section + "/" + v.key + "=" + v.value;
        std::printf("%s\n", Cp1252ToUtf8(line).c_str());
    }
    return 0;
}

} // namespace kalvoran::cli
