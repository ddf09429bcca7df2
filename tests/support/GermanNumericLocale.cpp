/*
 * Switches the process's number format to German for the lifetime of an object and restores the
 * earlier one afterwards. Installed locales are tried first, then one compiled on demand and found
 * through LOCPATH. Success is judged by the decimal point in force, not by the locale's name.
 */
#include "support/GermanNumericLocale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/TempDir.h"

namespace kalvoran::test {
namespace {

constexpr const char* kInstalled[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro", "de_DE.ISO-8859-1"};
constexpr const char* kCompiled = "de_DE.UTF-8";

bool Set(const char* name) {
    return std::setlocale(LC_NUMERIC, name) != nullptr;
}

// Compiled once; the folder goes when the process ends.
const TempDir* CompiledLocale() {
    // The static keeps a failure too, so localedef runs at most once per process.
    static const TempDir* dir = []() -> const TempDir* {
        static TempDir d;
        const std::string command = "localedef -i de_DE -f UTF-8 '" + d.File(kCompiled) + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 || !std::filesystem::exists(d.File(kCompiled) + "/LC_NUMERIC"))
            return nullptr;
        return &d;
    }();
    return dir;
}

bool SetCompiled() {
    const TempDir* dir = CompiledLocale();
    if (!dir)
        return false;
    const char* old = std::getenv("LOCPATH");
    // Copied because setenv may invalidate the pointer from getenv.
    const std::string before = old ? old : "";
    setenv("LOCPATH", dir->Path().c_str(), 1);
    const bool ok = Set(kCompiled);
    if (old)
        setenv("LOCPATH", before.c_str(), 1);
    else
        unsetenv("LOCPATH");
    return ok;
}

} // namespace

GermanNumericLocale::GermanNumericLocale() {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because later setlocale calls may overwrite the returned string.
    before_ = current ? current : "C";
    for (const char* name : kInstalled)
        if (Set(name))
            break;
    // Reached with a point still in force when no name was accepted or the accepted locale lacks
    // the comma.
    if (std::localeconv()->decimal_point[0] != ',') {
        Set(before_.c_str());
        SetCompiled();
    }
    active_ = std::localeconv()->decimal_point[0] == ',';
    if (!active_)
        Set(before_.c_str());
}

GermanNumericLocale::~GermanNumericLocale() {
    Set(before_.c_str());
}

} // namespace kalvoran::test
