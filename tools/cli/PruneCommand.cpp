/*
 * Deletes the automatic saves in one directory whose file name carries a date more than the given
 * number of months back, or merely lists them on a dry run. It works in two passes: matching paths
 * are collected first and removed afterwards, so the directory does not change while it is being
 * read, and a failure to open it ends the command before anything is deleted.
 */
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
    ParsedArgs parsed;
    if (!ParseArgs(args, PruneOptionTable(), parsed))
        return UsageError("prune");
    const std::string dir = parsed.words.empty() ? "" : parsed.words[0];
    const auto older = parsed.Last("--older-than");
    // -1 marks a missing option; the test below lets 0 through.
    const int months = older ? *ParseMonths(*older) : -1;
    const bool nurListe = parsed.Has("--dry-run");
    if (dir.empty() || months < 0) {
        MissingArgument(dir.empty() ? "VERZEICHNIS" : "--older-than MONATE");
        return UsageError("prune");
    }

    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "Das Verzeichnis %s gibt es nicht.\n", dir.c_str());
        return 1;
    }
    const LocalDateTime jetzt = CurrentClock().Now();
    const CalendarDay heute{jetzt.year, jetzt.month, jetzt.day};
    std::vector<std::filesystem::path> alt;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        // Separate from ec, so an entry whose type cannot be read is skipped without failing the
        // whole run.
        std::error_code typ;
        if (!e.is_regular_file(typ))
            continue;
        const auto datum = AutosaveDatum(e.path().filename().string());
        if (datum && OlderThanMonths(*datum, heute, months))
            alt.push_back(e.path());
    }
    if (ec) {
        std::fprintf(stderr, "Das Verzeichnis %s konnte nicht gelesen werden: %s\n", dir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    // Directory order is unspecified; sorting makes the output repeatable.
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
            // One failed removal does not stop the others; it only turns the exit code to 1.
            ++fehler;
            std::fprintf(stderr, "%s konnte nicht gel\xC3\xB6scht werden: %s\n", p.string().c_str(),
                         weg.message().c_str());
        }
    }
    return fehler ? 1 : 0;
}

} // namespace kalvoran::cli
