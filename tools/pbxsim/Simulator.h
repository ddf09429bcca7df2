#pragma once

#include <string>
#include <vector>

namespace kalvoran::pbxsim {

struct Options {
    bool demo = false;
    std::string scenarioFile;
    int baud = 0;
    int tcpPort = -1; // >= 0: serve the line on this loopback TCP port (0 = any free one)
    std::string logFile;
    bool cti = false;
    std::string ctiDir; // where the server's socket goes; empty = the runtime directory
    bool handset = false;
    bool list = false;       // print the records and stop
    std::string handsetBook; // file the telephone's phone book is saved to
    std::vector<std::string> faults;
};

// Reads the command line. Returns false with a German message on a usage error.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);

// The program: 0 after a clean stop (SIGINT, SIGTERM), 1 on failure, 2 on a
// usage error.
int Main(int argc, char** argv);

} // namespace kalvoran::pbxsim
