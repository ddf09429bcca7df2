#pragma once

#include <cstddef>
#include <string>

#include "data/GebDaten.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

// What the evaluation's own status texts do not say: how many records it
// never shows because they belong to no participant (Tln 0xFF), and that a
// period or a minimum amount narrows the rows. Windows-1252; empty when
// neither applies.
std::string EvaluationNotice(const GebDaten& d, const Grundeinst& g);

// The records of no participant (Tln 0xFF).
std::size_t RecordsWithoutParticipant(const GebDaten& d);

// True when the period and times leave out at least one record of a
// participant, i.e. the period is narrower than the data.
bool PeriodNarrowsRecords(const GebDaten& d);

} // namespace kalvoran
