#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/Cli.h"

int main(int argc, char** argv) {
    const int rc = kalvoran::cli::Main(argc, argv);
    // Data that never reached its file (a full disk behind "> liste.txt")
    // must not pass for a finished command in a script.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "Die Ausgabe konnte nicht geschrieben werden: %s\n", std::strerror(errno));
        return rc == 0 ? 1 : rc;
    }
    return rc;
}
