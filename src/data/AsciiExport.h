#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/AnrDaten.h"
#include "data/GebDaten.h"

namespace kalvoran {

// Name of a project number when the project list holds it. Without one, the
// exports take the names of the program's project list (ProjektName).
using ProjektNames = std::function<std::optional<std::string>(std::uint16_t projekt)>;

// The program's project list as the exports see it when they are given no
// names. The window installs its look-up at start-up (the lists sit above the
// data); with none installed every project shows its number.
void SetProgramProjectNames(ProjektNames lookup);

// The export file beside a data file: its extension (after the last "." of
// the name part) replaced by `extension` (".Asc", ".Anc"), or added.
std::string ExportName(const std::string& pfad, const char* extension);

// The charge export text: a title line, then one line per record in use
// except Tln 255, every line ended by a single line feed. A factor of 0 (which
// no dialog lets through, but an edited ini may hold) counts as the default 121.
std::string GebAsciiText(const GebDaten& daten, char trenner, std::uint16_t pttFaktor,
                         const ProjektNames& projekte = {});

// The call export text: one line per call with Tln below 255.
std::string AnrAsciiText(const AnrDaten& daten, char trenner);

// One line of each export, without the line feed.
std::string GebAsciiLine(const GebSatz& s, char trenner, std::uint16_t pttFaktor,
                         const ProjektNames& projekte = {});
std::string AnrAsciiZeile(const AnrSatz& s, char trenner);
// The same lines, appended to out.
void GebAsciiZeileAnhaengen(std::string& out, const GebSatz& s, char trenner, std::uint16_t pttFaktor,
                            const ProjektNames& projekte = {});
void AnrAsciiZeileAnhaengen(std::string& out, const AnrSatz& s, char trenner);

} // namespace kalvoran
