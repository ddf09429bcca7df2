#pragma once

#include <string>
#include <vector>

namespace kalvoran::platform {

// The directory of the running executable (file-system path, ending in "/"),
// or empty when it cannot be determined.
std::string ExecutableDirectory();

// Where the program keeps its files (file-system paths ending in "/"): the
// executable's directory; when that cannot be written, or the program is
// installed (see InstalledShareDirectory), and it holds no "Kalvoran.ini", the
// per-user data directory for the files and the per-user configuration
// directory for the ini file (both created when missing).
struct ProgramDirectories {
    std::string program;
    std::string ini;
};
ProgramDirectories DetermineProgramDirectories(const std::string& executableDirectory);

// PREFIX/share/kalvoran/ when executableDirectory is PREFIX/bin/ and that
// directory exists (the layout of cmake --install and of the package),
// otherwise empty.
std::string InstalledShareDirectory(const std::string& executableDirectory);

// Copies every file below shareDirectory (the tip file, default print masks
// in daten/) to the same place below programDirectory where none is yet, so
// the installed program finds them where it looks for its files.
void ProvideInstalledDefaults(const std::string& shareDirectory, const std::string& programDirectory);

// The currency symbol of the user's locale (Windows-1252; "?" for characters
// the code page lacks), or empty when the locale has none.
std::string SystemCurrencySymbol();

// Sets the core's program and ini directories and the system currency from
// the above. Called once at start-up by the program and the command-line tool.
void SetUpProgramEnvironment();

// Start-up in one call: SetUpProgramEnvironment, then Settings() loaded from
// the ini file the command line selects ("-c" / "/c", see SettingsFile.h).
// arguments are the words behind the program name.
void LoadProgramSettings(const std::vector<std::string>& arguments);

} // namespace kalvoran::platform
