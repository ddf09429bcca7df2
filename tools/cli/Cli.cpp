#include "cli/Cli.h"

#include <cstdio>

namespace kalvoran::cli {

int Main(int argc, char** argv) {
    (void)argv;
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: kalvoran-cli BEFEHL [ARGUMENTE]\n");
        return 2;
    }
    std::fprintf(stderr, "Unbekannter Befehl\n");
    return 2;
}

} // namespace kalvoran::cli
