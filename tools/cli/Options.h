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

// "--help" or "-h".
bool IsHelp(const std::string& arg);

} // namespace kalvoran::cli
