#pragma once

#include <cstdint>

namespace kalvoran {

// A dialog's context help: pairs of (control id, help context id), ended by
// the pair (0, 0). F1 opens the dialog's own context; a help request on a
// control shows the context of that control.
struct HelpPair {
    std::uint32_t controlId;
    std::uint32_t contextId;
};

// The context of controlId in a (0, 0)-terminated table, or 0 when the table
// does not name the control.
inline std::uint32_t HelpContextOf(const HelpPair* table, std::uint32_t controlId) {
    for (const HelpPair* p = table; p && (p->controlId != 0 || p->contextId != 0); ++p) {
        if (p->controlId == controlId)
            return p->contextId;
    }
    return 0;
}

} // namespace kalvoran
