#pragma once

#include <span>
#include <string>

#include "data/AnrSatz.h"
#include "data/GebSatz.h"

namespace kalvoran {

// What reading a saved data file back found. Empty Difference: the file holds
// exactly the records that were written, in the same order; otherwise it says
// (Windows-1252, German) where it first differs.
struct SavedFileCheck {
    bool Gleich = false;
    std::string Difference;
};

// Reads the file at `pfad` back with the program's own loader and compares it
// record by record with what was downloaded. Only a file that passes may let
// the records in the exchange be deleted.
SavedFileCheck VerifyChargeFile(const std::string& pfad, std::span<const GebSatz> expected);
SavedFileCheck VerifyCallFile(const std::string& pfad, std::span<const AnrSatz> expected);

} // namespace kalvoran
