#pragma once

#include <optional>
#include <string>

namespace kalvoran {
class DruckQuelle;
}

namespace kalvoran::cli {

// Prints the job through QPrinter into a PDF file (A4); the only part of the
// print command that needs Qt. False with a German reason on failure.
bool DruckPdfSchreiben(DruckQuelle& q, const std::string& pfad, std::string& fehler);

// The job to the PDF, or as text pages (UTF-8, a form feed between pages) of
// `zeilen` lines and `zeichen` characters (PrintCommand.cpp).
int DruckAusgeben(DruckQuelle& q, const std::optional<std::string>& pdf,
                  const std::optional<std::string>& text, int zeilen, int zeichen);

} // namespace kalvoran::cli
