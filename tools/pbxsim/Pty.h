#pragma once

#include <string>

namespace kalvoran::pbxsim {

// A pseudo-terminal whose far end the program opens as its serial port. The
// simulator keeps the far end open itself, in raw mode, so that the program
// may close and open it again between operations without the line going
// away.
class Pty {
public:
    Pty() = default;
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool Open(std::string& error);
    int MasterFd() const { return master_; }
    const std::string& Path() const { return path_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

} // namespace kalvoran::pbxsim
