#pragma once

#include <string>

#include "data/GebDaten.h"
#include "evaluation/Auswertung.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

// The rows of the evaluation list as the window shows them, for spreadsheets:
// UTF-8, a header line with the column titles, the visible columns in the
// window's order (TlnGebFlags, TlnGebColum), fields separated by "," and
// quoted as RFC 4180 asks, CR LF line ends. Cells are the list's texts without
// their padding (names from the phone book and the participant list, project
// names, re-rated amounts as shown); the amount is a decimal number with a
// comma and without the currency, "keine Info" where the exchange gave none.
std::string AuswertungCsvText(const Auswertung& a, const GebDaten& d, const Grundeinst& g,
                              const AuswertungSources& q);

} // namespace kalvoran
