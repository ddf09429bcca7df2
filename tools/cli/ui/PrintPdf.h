#pragma once

#include <string>

namespace kalvoran {
class DruckQuelle;
}

namespace kalvoran::cli {

// Prints the job through QPrinter into a PDF file (A4): the program's own
// print job. False with a German reason on failure.
bool DruckPdfSchreiben(DruckQuelle& q, const std::string& pfad, std::string& fehler);

} // namespace kalvoran::cli
