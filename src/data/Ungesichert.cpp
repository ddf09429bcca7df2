#include "data/Ungesichert.h"

namespace kalvoran {

namespace {
bool g_gebuehren = false;
bool g_anrufe = false;
} // namespace

bool GebuehrenUngesichert() {
    return g_gebuehren;
}
void GebuehrenUngesichertSetzen(bool ungesichert) {
    g_gebuehren = ungesichert;
}
bool AnrufeUngesichert() {
    return g_anrufe;
}
void AnrufeUngesichertSetzen(bool ungesichert) {
    g_anrufe = ungesichert;
}

} // namespace kalvoran
