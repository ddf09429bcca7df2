#include "data/PortText.h"

#include "base/FixedWidth.h"

namespace kalvoran {

std::string PortText(std::uint8_t port, std::uint8_t msn) {
    // "P%d:Msn%d", "Q%d" or "P%d", once per cell: by hand.
    std::string t(1, msn == 10 ? 'Q' : 'P');
    AppendNumber(t, port + 1u, 0);
    if (msn < 10) {
        t += ":Msn";
        t += static_cast<char>('0' + msn);
    }
    return t;
}

} // namespace kalvoran
