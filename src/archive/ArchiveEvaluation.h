#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/GebSatz.h"
#include "evaluation/Auswertung.h"

namespace kalvoran {

struct Grundeinst;

// The selection options of the evaluation, for archived records.
struct ArchiveSelection {
    std::int32_t auswahl = auswahl::kAll;
    std::optional<std::uint8_t> tln; // the participant's tree item, when one is chosen
    std::uint32_t minBetrag = 0;
    std::optional<int> sortColumn;
    int sortDirection = -1; // as EvaluateOptions
    bool ohneTelefonbuch = false;
};

// The evaluation's rows and sums over any number of records. Counts and sums
// are 64 bits wide: a year of records overflows the 16-bit count of the
// window's container.
struct ArchiveEvaluation {
    std::vector<std::array<std::string, kSpalten>> zeilen;
    std::uint64_t anzahl = 0;
    std::uint64_t betrag = 0;
    std::uint64_t dauer = 0;
    Summen::Timestamp erster, letzter;
    bool ausserhalb = false;
    // The chosen participant has an item in the tree of some part.
    bool tlnGefunden = false;
};

// Runs the evaluation of the window over the records (in time order), in
// parts of one container each: every rule that decides a row or a cell is
// the window's own, and it decides each record alone. The rows are then
// sorted as the evaluation sorts: by the TlnGebSort column first, then by
// `sortColumn`.
ArchiveEvaluation EvaluateArchive(const std::vector<GebSatz>& records, const Grundeinst& g,
                                  const AuswertungSources& q, const ArchiveSelection& s);

// The status-bar texts of the evaluation for the whole period.
std::array<std::string, 3> ArchiveStatusTexts(const ArchiveEvaluation& e, const Grundeinst& g);

} // namespace kalvoran
