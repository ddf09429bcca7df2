#pragma once

namespace kalvoran {

struct Erweiterungen;
class PbxConnection;
class Program;

// Registers what the later subsystems add, each with the parts of the
// program it works on. Called once by start-up.
void WeitereErweiterungenRegistrieren(Erweiterungen& e, PbxConnection& pbx, Program& program);

} // namespace kalvoran
