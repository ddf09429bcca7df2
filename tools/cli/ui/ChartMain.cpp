// kalvoran-chart: the painting half of "kalvoran-cli chart --png", started by
// kalvoran-cli with the command's own arguments.

#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/ui/ChartPng.h"
#include "cli/ui/QuietQt.h"
#include "platform/ProgramEnvironment.h"
#include "program/Program.h"

int main(int argc, char** argv) {
    kalvoran::cli::SilenceQtMessages();
    kalvoran::cli::ChartPngPainter() = kalvoran::cli::ChartPng;
    kalvoran::platform::SetUpProgramEnvironment();
    kalvoran::Program program;
    return kalvoran::cli::ChartCommand(program, std::vector<std::string>(argv + 1, argv + argc));
}
