#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvoran::cli {

// A command's options are declared once, in a table: the parser reads the
// arguments with it and the command's --help prints it, so that no option
// is accepted without being described or described without being accepted.

// Checks an option's value where it stands; false with the problem recorded.
using ValueCheck = bool (*)(const std::string& option, const std::string& value);

struct Option {
    const char* name = nullptr;     // "--out"; nullptr: a line of text in the help only
    const char* argument = nullptr; // "DATEI" for an option with a value; nullptr: a flag
    // German; a '\n' goes on in the next line under the first. nullptr: an
    // option that is accepted but described elsewhere (a shared group's note).
    const char* help = nullptr;
    const char* label = nullptr; // the help's left column, when not "NAME ARGUMENT"
    ValueCheck check = nullptr;
    bool attached = false;         // also written as one word: "-cDATEI"
    bool emptyIsMissing = false;   // "--device ''" names no device
    const char* missing = nullptr; // the problem of a missing value, when not the usual one
};

// Which arguments are options (and, when not in the table, unknown ones);
// the others are words.
enum class OptionSyntax {
    Dash,        // everything that starts with '-', "-" too
    DashAndMore, // '-' and at least one more character: "-" is a word
    DoubleDash,  // "--..." (and the table's attached options): "-5" is a word
};

struct OptionTable {
    std::vector<Option> options;
    OptionSyntax syntax = OptionSyntax::DashAndMore;
    std::size_t helpColumn = 22; // where the descriptions start
    // More words than these are refused where they stand.
    std::optional<std::size_t> maxWords = std::nullopt;
};

// The arguments as the table read them.
struct ParsedArgs {
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> given; // option and value ("" for a flag), in order

    bool Has(std::string_view option) const;
    // The value given last: a later option overrides an earlier one.
    std::optional<std::string> Last(std::string_view option) const;
    std::vector<std::string> All(std::string_view option) const;
};

// False on the first problem, recorded for PrintUsageProblem.
bool ParseArgs(const std::vector<std::string>& args, const OptionTable& table, ParsedArgs& parsed);

// The lines "  OPTION  meaning\n" of the table, for "Optionen:".
std::string OptionsHelp(const OptionTable& table);

// The tables of several commands, joined from shared groups.
std::vector<Option> Join(std::initializer_list<std::vector<Option>> groups);

// "-c DATEI" and "-cDATEI" with the given meaning.
Option IniOption(const char* help);

// A whole number of seconds, at least 1 (--timeout); nullopt otherwise.
std::optional<int> ParseSeconds(const std::string& text);
bool CheckSeconds(const std::string& option, const std::string& value);

// The ini file a command reads: a bare name lies in the program's ini
// directory, a name with a directory is taken as it is. A file named with -c
// that does not exist is reported: the defaults apply then.
std::string IniPathFor(const std::string& name, bool named);
// The commands on the exchange refuse a named ini file that does not exist:
// with the defaults they would talk to the default port, perhaps another
// device. True (and the problem recorded) when `named` and it is missing.
bool IniNamedAndMissing(const std::string& name, bool named);

// "--help" or "-h".
bool IsHelp(const std::string& arg);

// What is wrong with a command's arguments, said before its usage line: the
// first problem a parser finds (German, Windows-1252). The recorders return
// false, so that a parser can `return UnknownOption(a);`.
bool UsageProblem(const std::string& text);
bool UnknownOption(const std::string& option); // "Unbekannte Option: --bogus"
bool MissingValue(const std::string& option);  // the option's value is missing
bool MissingArgument(const std::string& what); // "Es fehlt: DATEI"
bool ExtraArgument(const std::string& word);   // "Zu viel: WORT"
// Prints the recorded problem (or that the call is wrong, when none was
// recorded) to stderr and forgets it.
void PrintUsageProblem();
void ClearUsageProblem();

} // namespace kalvoran::cli
