/*
 * Puts the participant and project lists into their starting state on construction.
 */
#include "program/Program.h"

namespace kalvoran {

Program::Program() {
    IntTlnLoeschen(intTln);
    ProjekteLoeschen(projekte);
}

Program::~Program() = default;

} // namespace kalvoran
