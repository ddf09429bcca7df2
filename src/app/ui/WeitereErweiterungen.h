#pragma once

namespace kalvoran {

struct Erweiterungen;
class Program;

// Registers what the later subsystems add, each with the parts of the
// program it works on. Called once by start-up.
void WeitereErweiterungenRegistrieren(Erweiterungen& e, Program& program);

} // namespace kalvoran
