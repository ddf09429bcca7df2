#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace kalvoran {
class PrintSource;
}

namespace kalvoran::cli {

// Prints a job into a PDF file. Widget code: the helper kalvoran-print
// installs it (tools/cli/ui); without it, print --pdf runs that helper.
using PdfPrintFunction = bool (*)(PrintSource& q, const std::string& pfad, std::string& fehler);
PdfPrintFunction& PdfPrinter();

// Hands the command (the words after the program's name) to the printing
// helper beside this program; returns only when it cannot be started.
int RunPrintHelper(const std::vector<std::string>& args);

// Where print's subcommands put the job: --pdf or --text, and the size of
// the text pages.
struct PrintTarget {
    std::optional<std::string> pdf, text;
    int zeilen = 60, chars = 80;
};
// False (the problem recorded) unless exactly one of --pdf and --text was
// given (PrintCommand.cpp).
bool TakePrintTarget(const ParsedArgs& parsed, PrintTarget& target);

// The job to the PDF, or as text pages (UTF-8, a form feed between pages) of
// `zeilen` lines and `chars` characters (PrintCommand.cpp).
int OutputPrint(PrintSource& q, const std::optional<std::string>& pdf, const std::optional<std::string>& text,
                int zeilen, int chars);

} // namespace kalvoran::cli
