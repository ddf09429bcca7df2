#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/Archive.h"
#include "archive/ArchiveSettings.h"
#include "cli/Options.h"
#include "settings/Grundeinst.h"

namespace kalvoran {
class Program;
}

namespace kalvoran::cli {

// What every archive subcommand shares: the ini file, the settings, the
// period and the words left for the subcommand.
struct ArchiveCall {
    std::optional<std::string> ini;
    std::optional<std::int64_t> von, bis;
    std::vector<std::string> sites; // --site, Windows-1252
    std::vector<std::string> rest;  // the words
    ParsedArgs parsed;              // and the subcommand's own options
    Grundeinst g;
    ArchiveSettings archiv;
};

// The arguments by the subcommand's table: -c INI, --from/--to TT.MM.JJJJ
// and --site taken, the words in `rest`. False on a usage error (with a line
// on stderr).
bool ReadArchiveCall(const std::vector<std::string>& args, const OptionTable& table, ArchiveCall& a);

// Opens the archive the settings name; nullptr after a message on stderr.
std::unique_ptr<Archive> OpenArchive(const ArchiveCall& a, Archive::Mode mode);

// A period's bounds "TT.MM.JJJJ" (or TT.MM.JJ, below 50: 20xx) as archive
// times of the day's first or last minute.
std::optional<std::int64_t> ArchiveDate(const std::string& text, bool ende);

// The usage line of a subcommand on stderr; 2.
int ArchiveSubUsage(const char* name);
// The subcommands with their arguments, for the help.
std::string ArchiveHelpText();

// Prints Windows-1252 text as UTF-8 on stderr, with a line end.
void ArchiveMessage(const std::string& cp1252);

int ArchiveInit(ArchiveCall& a);                       // ArchiveCommand.cpp
int ArchiveImport(ArchiveCall& a);                     // ArchiveCommand.cpp
int ArchiveEvaluate(ArchiveCall& a, Program& program); // ArchiveCommandEvaluate.cpp
int ArchiveReportCommand(ArchiveCall& a, const std::vector<std::string>& args,
                         Program& program); // ArchiveCommandReport.cpp
int ArchiveExport(ArchiveCall& a);          // ArchiveCommandReport.cpp
int ArchiveStats(ArchiveCall& a);           // ArchiveCommand.cpp

} // namespace kalvoran::cli
