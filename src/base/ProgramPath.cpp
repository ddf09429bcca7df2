#include "base/ProgramPath.h"

#include <optional>

namespace kalvoran {
namespace {

constexpr std::size_t kDirectoryLimit = 244;
constexpr std::size_t kPathMax = 255;

// Where the executable and its ini file sit is one fact of the process,
// found once at start-up.
std::string& Directory() {
    static std::string directory;
    return directory;
}

std::optional<std::string>& IniDir() {
    static std::optional<std::string> directory;
    return directory;
}

} // namespace

void SetIniDirectory(std::string directoryWithSeparator) {
    IniDir() = std::move(directoryWithSeparator);
}

void ClearIniDirectory() {
    IniDir().reset();
}

const std::string& IniDirectory() {
    return IniDir() ? *IniDir() : Directory();
}

void SetProgramDirectory(std::string directoryWithSeparator) {
    Directory() = std::move(directoryWithSeparator);
}

const std::string& ProgramDirectory() {
    return Directory();
}

bool ProgramPath(std::string& dest, std::string_view fileName) {
    const std::string& dir = Directory();
    if (dir.size() >= kDirectoryLimit) {
        dest = dir + "?";
        return false;
    }
    dest = dir;
    dest += fileName;
    if (dest.size() > kPathMax)
        dest.resize(kPathMax);
    return true;
}

} // namespace kalvoran
