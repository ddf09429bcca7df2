#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "evaluation/Auswertung.h"

namespace kalvoran {
class Program;
}

namespace kalvoran::cli {

// One subcommand: its arguments behind the command's name. Returns the exit
// status (0 success, 1 failure, 2 usage error); messages go to stderr in
// German, results to stdout.
using CommandFunction = int (*)(Program& program, const std::vector<std::string>& args);

// A subcommand's arguments and what it does, for COMMAND SUB --help.
struct Subcommand {
    const char* name;
    const char* usage;
    const char* description;
};

struct Command {
    const char* name;
    const char* usage; // the arguments, shown in the usage text
    CommandFunction run;
    const char* description = "";         // one German line for the overview
    const OptionTable* options = nullptr; // for COMMAND --help
    std::vector<Subcommand> subcommands = {};
    // The command answers --help itself, each subcommand with its options.
    bool ownHelp = false;
};

// The table of subcommands (Cli.cpp). Add one line per command.
const std::vector<Command>& Commands();

// The option tables of the commands (CommandOptions.cpp).
const OptionTable& IniOptionTable();
const OptionTable& DataFileOptionTable(); // show, export-ascii
const OptionTable& ConvertOptionTable();
const OptionTable& PbxOptionTable(); // download, delete, stats, version
const OptionTable& CollectOptionTable();
const OptionTable& ConfigurationOptionTable(); // location, config, speeddial, handset
const OptionTable& PruneOptionTable();
const OptionTable& TlnOptionTable();
const OptionTable& PrjOptionTable();
const OptionTable& OrtOptionTable();
const OptionTable& AvonOptionTable();
const OptionTable& EvaluateOptionTable();
const OptionTable& ChartOptionTable();
const OptionTable& PrintOptionTable();     // its help, for every subcommand
const OptionTable& PrintListOptionTable(); // list, mask1 to mask5
const OptionTable& CallsOptionTable();
const OptionTable& PrintCallsOptionTable();
const OptionTable& TelbOptionTable();     // telb, and its database subcommands
const OptionTable& TelbFileOptionTable(); // the telb subcommands on files
const OptionTable& ExportDbOptionTable();
const OptionTable& ArchiveInitOptionTable();
const OptionTable& ArchiveImportOptionTable();
const OptionTable& ArchiveEvaluateOptionTable();
const OptionTable& ArchiveReportOptionTable();
const OptionTable& ArchiveExportOptionTable();
const OptionTable& ArchiveStatsOptionTable();

// The values the tables check, read where the command takes them; nullopt
// or false (with the problem recorded) where a value is wrong.
std::optional<int> ParseRetries(const std::string& text);  // --retries: 0 to 99
std::optional<int> ParseMonths(const std::string& text);   // --older-than
std::optional<int> ParsePageSize(const std::string& text); // --lines-per-page, --chars-per-line
// --sort SPALTE[:asc|:desc]: direction -1 as the header's flag has it, 1 ascending, 0 descending.
bool ParseSort(const std::string& text, int& column, int& direction);
bool ParseSize(const std::string& text, int& width, int& height); // --size BxH

// Prints "Aufruf: ..." for the command to stderr and returns 2.
int UsageError(const Command& command);
int UsageError(const char* name);

// Subcommands, each in its own file.
int IniCommand(Program& program, const std::vector<std::string>& args);
int ShowCommand(Program& program, const std::vector<std::string>& args);        // DataCommands.cpp
int ExportAsciiCommand(Program& program, const std::vector<std::string>& args); // DataCommands.cpp
int ConvertCommand(Program& program, const std::vector<std::string>& args);     // DataCommands.cpp
int DownloadCommand(Program& program, const std::vector<std::string>& args);    // PbxCommands.cpp
int DeleteCommand(Program& program, const std::vector<std::string>& args);      // PbxCommands.cpp
int CollectCommand(Program& program, const std::vector<std::string>& args);     // PbxCommands.cpp
int PruneCommand(Program& program, const std::vector<std::string>& args);       // PruneCommand.cpp
int StatsCommand(Program& program, const std::vector<std::string>& args);       // PbxCommands.cpp
int VersionCommand(Program& program, const std::vector<std::string>& args);     // PbxCommands.cpp
int TlnCommand(Program& program, const std::vector<std::string>& args);         // ListenCommands.cpp
int PrjCommand(Program& program, const std::vector<std::string>& args);         // ListenCommands.cpp
int OrtCommand(Program& program, const std::vector<std::string>& args);         // ListenCommands.cpp
int AvonCommand(Program& program, const std::vector<std::string>& args);        // ListenCommands.cpp
int EvaluateCommand(Program& program, const std::vector<std::string>& args);    // EvaluateCommand.cpp
int ChartCommand(Program& program, const std::vector<std::string>& args);       // ChartCommand.cpp
int LocationCommand(Program& program, const std::vector<std::string>& args);    // ConfigCommands.cpp
int ConfigCommand(Program& program, const std::vector<std::string>& args);      // ConfigCommands.cpp
int SpeedDialCommand(Program& program, const std::vector<std::string>& args);   // HandsetCommands.cpp
int HandsetCommand(Program& program, const std::vector<std::string>& args);     // HandsetCommands.cpp

// Paints the statistics as a bar chart (or a pie) of the given client size
// into PNG bytes. Widget code: kalvoran-cli installs it (tools/cli/ui), the
// in-process tests of the Qt-free library run without it.
using ChartPngFunction = bool (*)(bool kreis, const std::vector<TlnStatistik>& statistik, int width,
                                  int height, std::string& png);
ChartPngFunction& ChartPngPainter();
int TelbCommand(Program& program, const std::vector<std::string>& args);       // TelbCommand.cpp
int PrintCommand(Program& program, const std::vector<std::string>& args);      // PrintCommand.cpp
int PrintCallsCommand(Program& program, const std::vector<std::string>& args); // CallsCommand.cpp
int CallsCommand(Program& program, const std::vector<std::string>& args);      // CallsCommand.cpp
int TelbDatenbankCommand(
    Program& program,
    const std::vector<std::string>& args); // DatenbankCommands.cpp: telb export-db|import-db
int ExportDbCommand(Program& program, const std::vector<std::string>& args); // DatenbankCommands.cpp
int ArchiveCommand(Program& program, const std::vector<std::string>& args);  // ArchiveCommand.cpp

} // namespace kalvoran::cli
