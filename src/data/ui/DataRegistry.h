#pragma once

namespace kalvoran {

struct Registry;
struct GebDaten;
struct AnrDaten;

// What the data files add to the main window: the automatic save after a
// charge download, and the Qt save dialog of the charge data, on the
// containers given.
void RegisterData(Registry& e, GebDaten& geb, AnrDaten& anr);

// The part the main window's download and delete commands ask about: whether
// records are in memory, the message after a download that stopped early,
// the question before deleting them in the exchange.
// RegisterData includes it.
void RegisterRecordChecks(Registry& e, GebDaten& geb, AnrDaten& anr);

} // namespace kalvoran
