#pragma once

#include <pty.h>
#include <unistd.h>

#include <string>

namespace kalvoran::test {

// A pseudo-terminal pair: the slave's path opens like a serial device, the
// master stands for the far end of the line.
struct PtyPair {
    int master = -1;
    int slave = -1;
    std::string slavePath;

    PtyPair() {
        char name[256] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0)
            slavePath = name;
    }
    ~PtyPair() {
        CloseMaster();
        CloseSlave();
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool Ok() const { return master >= 0 && !slavePath.empty(); }
    // Hands the master to someone who will close it.
    int ReleaseMaster() {
        const int fd = master;
        master = -1;
        return fd;
    }
    void CloseMaster() {
        if (master >= 0)
            ::close(master);
        master = -1;
    }
    // Our own slave descriptor only keeps the line alive; the code under test
    // opens the slave by its path.
    void CloseSlave() {
        if (slave >= 0)
            ::close(slave);
        slave = -1;
    }
};

} // namespace kalvoran::test
