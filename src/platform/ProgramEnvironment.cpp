#include "platform/ProgramEnvironment.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/ProgramPath.h"
#include "base/Win1252.h"
#include "platform/PosixFileStamp.h"
#include "settings/SettingsFile.h"

namespace kalvoran::platform {
namespace {

// Creates each level in turn: "/a/b/" makes "/a/", then "/a/b/". Existing levels are accepted, and
// the lone root slash is skipped.
bool MakeDirectories(const std::string& path) {
    std::string partial;
    for (std::size_t i = 0; i < path.size(); ++i) {
        partial += path[i];
        if ((path[i] == '/' || i + 1 == path.size()) && partial.size() > 1) {
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}

std::string UserDirectory(const char* xdgVariable, const char* homeRelative) {
    const char* xdg = std::getenv(xdgVariable);
    std::string base;
    // Only an absolute path is accepted; otherwise HOME is used, and "/tmp" if that is unset or
    // empty. With HOME "/home/u" and ".local/share" the result is
    // "/home/u/.local/share/kalvoran/".
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/" + homeRelative;
    }
    if (base.back() != '/')
        base += '/';
    return base + "kalvoran/";
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string InstalledShareDirectory(const std::string& executableDirectory) {
    std::string dir = executableDirectory;
    // Trailing slashes go first so that the last component can be compared: "/usr/bin/" becomes
    // "/usr/bin", its tail is "bin", and "/usr/share/kalvoran/" is tested.
    while (!dir.empty() && dir.back() == '/')
        dir.pop_back();
    const std::size_t slash = dir.rfind('/');
    if (slash == std::string::npos || dir.substr(slash + 1) != "bin")
        return {};
    const std::string share = dir.substr(0, slash) + "/share/kalvoran/";
    return IsDirectory(share) ? share : std::string();
}

void ProvideInstalledDefaults(const std::string& shareDirectory, const std::string& programDirectory) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(shareDirectory, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const fs::path relative = fs::relative(it->path(), shareDirectory, ec);
        if (ec)
            return;
        const fs::path target = fs::path(programDirectory) / relative;
        if (fs::exists(target, ec))
            continue; // the user's own version stays
        fs::create_directories(target.parent_path(), ec);
        if (const auto bytes = ReadWholeFileBytes(it->path().string()))
            CreateFileAtomic(target.string(), *bytes, nullptr); // a version saved meanwhile stays
    }
}

std::string ExecutableDirectory() {
    char buffer[4096];
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    std::string path(buffer, static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

ProgramDirectories DetermineProgramDirectories(const std::string& executableDirectory) {
    std::string dir = executableDirectory;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    // An empty directory means the current one, for the ini test as well as for this write test.
    const std::string probe = dir.empty() ? std::string(".") : dir;
    struct stat st {};
    const bool hasIni = ::stat((dir + "Kalvoran.ini").c_str(), &st) == 0;
    // An installed program's bin directory is no place for settings and data,
    // even where it can be written (root, a prefix in the home directory).
    const bool installed = !InstalledShareDirectory(dir).empty();
    // An existing ini file wins even in an installed or read-only directory. Without one, the
    // directory must be writable and not an installed bin.
    if (hasIni || (!installed && ::access(probe.c_str(), W_OK) == 0))
        return {dir, dir};
    ProgramDirectories d{UserDirectory("XDG_DATA_HOME", ".local/share"),
                         UserDirectory("XDG_CONFIG_HOME", ".config")};
    MakeDirectories(d.program);
    MakeDirectories(d.ini);
    return d;
}

std::string SystemCurrencySymbol() {
    locale_t loc = ::newlocale(LC_MONETARY_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0))
        return {};
    // Switches the locale of this thread alone, leaving the rest of the process as it was.
    const locale_t previous = ::uselocale(loc);
    const lconv* conv = std::localeconv();
    // Copied now, because the lconv text belongs to the locale freed below.
    std::string symbol = conv && conv->currency_symbol ? conv->currency_symbol : "";
    const std::string codeset = ::nl_langinfo_l(CODESET, loc);
    ::uselocale(previous);
    ::freelocale(loc);
    if (codeset == "UTF-8" || codeset == "utf8")
        return Utf8ToCp1252(symbol);
    // Single-byte locales: keep plain ASCII, anything else has no sure mapping.
    for (char& c : symbol) {
        // The cast matters where char is signed: byte 0xA4 would be negative and pass as ASCII.
        // Here it becomes "?".
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '?';
    }
    return symbol;
}

void SetUpProgramEnvironment() {
    const std::string executable = ExecutableDirectory();
    const ProgramDirectories d = DetermineProgramDirectories(executable);
    const std::string share = InstalledShareDirectory(executable);
    if (!share.empty() && d.program != executable)
        ProvideInstalledDefaults(share, d.program);
    SetProgramDirectory(FromNativePath(d.program));
    SetIniDirectory(FromNativePath(d.ini));
    SetSystemCurrency(SystemCurrencySymbol());
    SetFileStampSource(&PosixFileStamp);
}

void LoadProgramSettings(const std::vector<std::string>& arguments) {
    // First, so that the ini directory is set before the ini path is formed.
    SetUpProgramEnvironment();
    Settings() = LoadGrundeinst(IniPath(IniFileNameFromArguments(arguments)));
}

} // namespace kalvoran::platform
