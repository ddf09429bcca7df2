#include "cli/Cli.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "platform/ProgramEnvironment.h"

namespace kalvoran::cli {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"ini", "[-c DATEI] [--write]", IniCommand},
        {"show", "DATEI [-c INI]", ShowCommand},
        {"export-ascii", "DATEI [AUSGABE] [-c INI]", ExportAsciiCommand},
        {"convert", "EINGABE AUSGABE", ConvertCommand},
        {"download", "charges|calls [-c INI] [--device PFAD] [--out DATEI]", DownloadCommand},
        {"delete", "charges|calls [-c INI] [--device PFAD] [--out DATEI]", DeleteCommand},
        {"stats", "[-c INI] [--device PFAD] [--out DATEI]", StatsCommand},
        {"version", "[-c INI] [--device PFAD] [--out DATEI]", VersionCommand},
        {"telb",
         "show|export-ascii|export-kal98|convert|lookup|import-vcard|export-vcard|export-csv DATEI ... [-c "
         "INI]",
         TelbCommand},
    };
    return commands;
}

int UsageError(const Command& command) {
    std::fprintf(stderr, "Aufruf: kalvoran-cli %s %s\n", command.name, command.usage);
    return 2;
}

int UsageError(const char* name) {
    for (const auto& c : Commands()) {
        if (std::strcmp(c.name, name) == 0)
            return UsageError(c);
    }
    return 2;
}

namespace {

int GeneralUsage() {
    std::fprintf(stderr, "Aufruf: kalvoran-cli BEFEHL [ARGUMENTE]\nBefehle:\n");
    for (const auto& c : Commands())
        std::fprintf(stderr, "  %s %s\n", c.name, c.usage);
    return 2;
}

} // namespace

int Main(int argc, char** argv) {
    if (argc < 2)
        return GeneralUsage();
    const std::string name = argv[1];
    for (const auto& c : Commands()) {
        if (name == c.name) {
            platform::SetUpProgramEnvironment();
            return c.run(std::vector<std::string>(argv + 2, argv + argc));
        }
    }
    std::fprintf(stderr, "Unbekannter Befehl: %s\n", name.c_str());
    GeneralUsage();
    return 2;
}

} // namespace kalvoran::cli
