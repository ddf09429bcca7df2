#pragma once

#include <string>
#include <string_view>

namespace kalvoran {

// The program directory: where the ini file, the tip file and (by default) the
// data folder "daten" live. Start-up sets it from the platform layer
// (platform/ProgramDirectory.h); it is Windows-1252 text ending with a
// separator. Until it is set it is empty, so names are relative to the
// working directory.
void SetProgramDirectory(std::string directoryWithSeparator);
const std::string& ProgramDirectory();

// The directory of the ini file: the program directory, unless start-up set
// another (a per-user configuration directory when the program directory
// cannot be written).
void SetIniDirectory(std::string directoryWithSeparator);
// Makes the ini file's directory follow the program directory again.
void ClearIniDirectory();
const std::string& IniDirectory();

// dest = program directory + fileName (at most 255 characters). When the
// directory with its separator has 244 characters or more, dest gets "?" in
// place of the file name and the result is false.
bool ProgramPath(std::string& dest, std::string_view fileName);

} // namespace kalvoran
