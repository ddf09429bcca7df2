#include "evaluation/AuswertungsQuellen.h"

namespace kalvoran {

AuswertungsQuellen ProgrammQuellen(const Grundeinst&) {
    // The reference lists and the phone book plug in here once they exist;
    // until then nothing is listed and every number shows as dialled.
    return {};
}

} // namespace kalvoran
