// kalvoran-print: the printing half of "kalvoran-cli print ... --pdf", started
// by kalvoran-cli with the command's own arguments.

#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/PrintOutput.h"
#include "cli/ui/PrintPdf.h"
#include "cli/ui/QuietQt.h"
#include "platform/ProgramEnvironment.h"
#include "program/Program.h"

int main(int argc, char** argv) {
    kalvoran::cli::SilenceQtMessages();
    kalvoran::cli::PdfPrinter() = kalvoran::cli::WritePdf;
    kalvoran::platform::SetUpProgramEnvironment();
    kalvoran::Program program;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // kalvoran-cli archive report --pdf hands itself over with this first word.
    if (!args.empty() && args[0] == "archive")
        return kalvoran::cli::ArchiveCommand(program, std::vector<std::string>(args.begin() + 1, args.end()));
    return kalvoran::cli::PrintCommand(program, args);
}
