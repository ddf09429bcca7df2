/*
 * Opens both ends of a pseudo-terminal and keeps their descriptors until destruction. A failed
 * Open leaves the descriptors it already got to the destructor, and its error text is built from
 * errno.
 */
#include "pbxsim/Pty.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace kalvoran::pbxsim {

Pty::~Pty() {
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

bool Pty::Open(std::string& error) {
    // O_NOCTTY keeps the terminal from becoming the simulator's controlling terminal.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        error = std::string("Pseudo-Terminal nicht verfuegbar: ") + std::strerror(errno);
        return false;
    }
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0) {
        error = std::string("Name des Pseudo-Terminals unbekannt: ") + std::strerror(errno);
        return false;
    }
    path_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) {
        error = std::string("Pseudo-Terminal nicht zu oeffnen: ") + std::strerror(errno);
        return false;
    }
    termios t{};
    // Raw mode stops echo and line-end translation, which would alter binary bytes.
    if (::tcgetattr(slave_, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

} // namespace kalvoran::pbxsim
