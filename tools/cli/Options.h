#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kalvoran::cli {

// "-c DATEI" or "-cDATEI" (the program's own form) at args[i].
enum class IniOption { None, Taken, MissingName };
// On Taken, `ini` holds the name and i stands on the last word taken.
IniOption TakeIniOption(const std::vector<std::string>& args, std::size_t& i, std::string& ini);

// The word after the option at args[i], for options that take one: false
// when there is none; otherwise i stands on the word taken.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string& into);
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::optional<std::string>& into);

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
