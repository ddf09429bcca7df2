#include "pbxsim/CtiServerMode.h"

#include <cstdio>

namespace kalvoran::pbxsim {

int RunCtiServer(const Scenario&, MessageLog&, volatile std::sig_atomic_t&) {
    // The conversation transport of the program is not there yet; until it
    // is, this mode refuses to start instead of pretending to serve.
    std::fprintf(stderr, "pbxsim: CTI-Server-Betrieb noch nicht verfuegbar\n");
    return 1;
}

} // namespace kalvoran::pbxsim
