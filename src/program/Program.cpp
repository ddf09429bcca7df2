#include "program/Program.h"

namespace kalvoran {

Program::Program() = default;
Program::~Program() = default;

} // namespace kalvoran
