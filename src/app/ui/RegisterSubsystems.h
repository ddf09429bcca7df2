#pragma once

namespace kalvoran {

struct Registry;
class PbxConnection;
class Program;

// Registers what the later subsystems add, each with the parts of the
// program it works on. Called once by start-up.
void RegisterSubsystems(Registry& e, PbxConnection& pbx, Program& program);

} // namespace kalvoran
