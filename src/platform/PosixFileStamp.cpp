#include "platform/PosixFileStamp.h"

#include <sys/stat.h>

namespace kalvoran::platform {

FileStamp PosixFileStamp(const std::string& nativerPfad) {
    FileStamp s;
    struct stat st {};
    if (::stat(nativerPfad.c_str(), &st) != 0)
        return s;
    s.vorhanden = true;
    s.regular = S_ISREG(st.st_mode);
    s.size = s.regular ? static_cast<std::uint64_t>(st.st_size) : 0;
    s.time = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.kennung = static_cast<std::uint64_t>(st.st_ino) ^ (static_cast<std::uint64_t>(st.st_dev) << 32);
    s.gueltig = true;
    return s;
}

} // namespace kalvoran::platform
