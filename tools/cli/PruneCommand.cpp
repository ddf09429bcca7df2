#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/Clock.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "data/AutosaveAlter.h"

// Retention of the data folder: the automatic saves older than a number of
// months go. Only names the automatic save gives are ever touched.
namespace kalvoran::cli {

int PruneCommand(Program& /*program*/, const std::vector<std::string>& args) {
    std::string dir;
    int monate = -1;
    bool nurListe = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dry-run") {
            nurListe = true;
        } else if (args[i] == "--older-than" && i + 1 < args.size()) {
            const std::string& n = args[++i];
            if (n.empty() || n.size() > 4 || n.find_first_not_of("0123456789") != std::string::npos) {
                UsageProblem("--older-than braucht eine Zahl von Monaten: " + Utf8ToCp1252(n));
                return UsageError("prune");
            }
            monate = std::stoi(n);
        } else if (dir.empty() && !args[i].empty() && args[i][0] != '-') {
            dir = args[i];
        } else {
            if (args[i] == "--older-than")
                MissingValue(args[i]);
            else if (!args[i].empty() && args[i][0] == '-')
                UnknownOption(args[i]);
            else
                ExtraArgument(args[i]);
            return UsageError("prune");
        }
    }
    if (dir.empty() || monate < 0) {
        MissingArgument(dir.empty() ? "VERZEICHNIS" : "--older-than MONATE");
        return UsageError("prune");
    }

    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "Das Verzeichnis %s gibt es nicht.\n", dir.c_str());
        return 1;
    }
    const LocalDateTime jetzt = CurrentClock().Now();
    const KalenderTag heute{jetzt.year, jetzt.month, jetzt.day};
    std::vector<std::filesystem::path> alt;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        std::error_code typ;
        if (!e.is_regular_file(typ))
            continue;
        const auto datum = AutosaveDatum(e.path().filename().string());
        if (datum && AelterAlsMonate(*datum, heute, monate))
            alt.push_back(e.path());
    }
    if (ec) {
        std::fprintf(stderr, "Das Verzeichnis %s konnte nicht gelesen werden: %s\n", dir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    std::sort(alt.begin(), alt.end());
    int fehler = 0;
    for (const auto& p : alt) {
        if (nurListe) {
            std::printf("W\xC3\xBCrde gel\xC3\xB6scht: %s\n", p.string().c_str());
            continue;
        }
        std::error_code weg;
        if (std::filesystem::remove(p, weg)) {
            std::printf("Gel\xC3\xB6scht: %s\n", p.string().c_str());
        } else {
            ++fehler;
            std::fprintf(stderr, "%s konnte nicht gel\xC3\xB6scht werden: %s\n", p.string().c_str(),
                         weg.message().c_str());
        }
    }
    return fehler ? 1 : 0;
}

} // namespace kalvoran::cli
