// kalvoran-print: the printing half of "kalvoran-cli print ... --pdf", started
// by kalvoran-cli with the command's own arguments.

#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/PrintOutput.h"
#include "cli/ui/PrintPdf.h"
#include "cli/ui/QuietQt.h"
#include "platform/ProgramEnvironment.h"

int main(int argc, char** argv) {
    kalvoran::cli::SilenceQtMessages();
    kalvoran::cli::PdfPrinter() = kalvoran::cli::WritePdf;
    kalvoran::platform::SetUpProgramEnvironment();
    return kalvoran::cli::PrintCommand(std::vector<std::string>(argv + 1, argv + argc));
}
