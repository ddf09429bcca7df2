#include "platform/RuntimeDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kalvoran::platform {

namespace {

bool Fail(std::string* error, const std::string& text) {
    if (error)
        *error = text;
    return false;
}

} // namespace

bool EnsurePrivateDir(const std::string& path, std::string* error) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return Fail(error, "Verzeichnis " + path + " kann nicht angelegt werden: " + std::strerror(errno));
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return Fail(error, "Verzeichnis " + path + ": " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode))
        return Fail(error, path + " ist kein Verzeichnis");
    if (st.st_uid != ::geteuid())
        return Fail(error, "Verzeichnis " + path + " geh\xF6rt einem anderen Benutzer");
    // Never tightened here: the directory may be one the user named (a home
    // directory, a shared folder), and changing its mode would change what
    // others rely on. An open directory is refused and the user decides.
    if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return Fail(error, "Verzeichnis " + path + " ist nicht privat (Modus " + mode +
                               "); nur der Benutzer selbst darf es betreten k\xF6nnen (chmod 700)");
    }
    return true;
}

std::string RuntimeDir(std::string* error) {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    const std::string dir =
        (xdg && *xdg) ? std::string(xdg) + "/kalvoran" : "/tmp/kalvoran-" + std::to_string(::geteuid());
    if (!EnsurePrivateDir(dir, error))
        return {};
    return dir;
}

} // namespace kalvoran::platform
