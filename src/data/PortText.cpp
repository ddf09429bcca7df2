/*
 * Builds the short port label; port 0 with MSN 10 gives "Q1".
 */
#include "data/PortText.h"

#include <cstdio>

namespace kalvoran {

std::string PortText(std::uint8_t port, std::uint8_t msn) {
    // The longest result, "P256:Msn9", needs ten bytes with its terminator.
    char text[24];
    if (msn < 10)
        std::snprintf(text, sizeof text, "P%d:Msn%d", port + 1, msn);
    else if (msn == 10)
        std::snprintf(text, sizeof text, "Q%d", port + 1);
    else
        std::snprintf(text, sizeof text, "P%d", port + 1);
    return text;
}

} // namespace kalvoran
