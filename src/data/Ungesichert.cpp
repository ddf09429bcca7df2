/*
 * Keeps four independent marks, two for charges and two for calls, in variables of the process.
 * They start out false and change only through their setters; setting one leaves the others as
 * they are, so callers update each mark themselves.
 */
#include "data/Ungesichert.h"

namespace kalvoran {

namespace {
bool g_gebuehren = false;
bool g_anrufe = false;
bool g_gebuehrenUngeprueft = false;
bool g_anrufeUngeprueft = false;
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
bool GebuehrenUngeprueft() {
    return g_gebuehrenUngeprueft;
}
void GebuehrenUngeprueftSetzen(bool ungeprueft) {
    g_gebuehrenUngeprueft = ungeprueft;
}
bool AnrufeUngeprueft() {
    return g_anrufeUngeprueft;
}
void AnrufeUngeprueftSetzen(bool ungeprueft) {
    g_anrufeUngeprueft = ungeprueft;
}

} // namespace kalvoran
