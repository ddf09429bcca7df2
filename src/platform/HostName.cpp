/*
 * Gives the short host name, cut at the first dot.
 */
#include "base/HostName.h"

#include <unistd.h>

#include <climits>

namespace kalvoran::platform {

std::string HostName() {
    char name[256] = {};
    // The byte held back keeps a truncated name terminated.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    std::string s = name;
    if (const auto punkt = s.find('.'); punkt != std::string::npos && punkt > 0)
        s.resize(punkt);
    return s;
}

} // namespace kalvoran::platform
