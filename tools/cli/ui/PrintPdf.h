#pragma once

#include <string>

namespace kalvoran {
class PrintSource;
}

namespace kalvoran::cli {

// Prints the job through QPrinter into a PDF file (A4): the program's own
// print job. False with a German reason on failure.
bool WritePdf(PrintSource& q, const std::string& pfad, std::string& fehler);

} // namespace kalvoran::cli
