#include "base/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/NativePath.h"

namespace kalvoran::platform {

bool ReadPrivateFile(const std::string& nativePath, std::string* content, std::string* message) {
    const std::string& path = nativePath;
    // Messages are the program's Windows-1252 text.
    const std::string name = FromNativePath(nativePath);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *message =
            "Die Passwortdatei " + name + " kann nicht ge\xF6" + "ffnet werden: " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *message = "Die Passwortdatei " + name + " ist keine gew\xF6hnliche Datei.";
        return false;
    }
    // Checked on the open file, so that it cannot be swapped in between.
    if (st.st_uid != ::geteuid()) {
        ::close(fd);
        *message = "Die Passwortdatei " + name +
                   " geh\xF6rt nicht dem Benutzer, der Kalvoran ausf\xFChrt; sie wird nicht verwendet.";
        return false;
    }
    if ((st.st_mode & 077) != 0) {
        ::close(fd);
        char rechte[8];
        std::snprintf(rechte, sizeof rechte, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        *message = "Die Passwortdatei " + name + " ist nicht privat (Rechte " + rechte +
                   "); sie wird nicht verwendet. Bitte mit \"chmod 600 " + name + "\" sch\xFCtzen.";
        return false;
    }
    std::string text;
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            *message = "Die Passwortdatei " + name + " kann nicht gelesen werden: " + std::strerror(e);
            return false;
        }
        if (n == 0)
            break;
        text.append(puffer, static_cast<std::size_t>(n));
        if (text.size() > 65536) {
            ::close(fd);
            *message = "Die Passwortdatei " + name + " ist zu gro\xDF f\xFCr ein Passwort.";
            return false;
        }
    }
    ::close(fd);
    *content = std::move(text);
    return true;
}

} // namespace kalvoran::platform
