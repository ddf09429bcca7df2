#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/Datum.h"
#include "data/GebDaten.h"
#include "data/Message.h"

namespace kalvoran {

enum class SaveMode { Replace, Append }; // "File ersetzen" / "Daten zufügen"

// The six number fields of the save dialog as the user left them.
struct PeriodInput {
    unsigned VonTag = 0, VonMonat = 0, VonJahr = 0;
    unsigned BisTag = 0, BisMonat = 0, BisJahr = 0;
};

// Checks the fields: months 1..12 (else 40090), days 1..length of their
// month, February always 28 (else 40091), "Bis" not before "Von" by
// Tagesnummer (else 40092). Returns 0 when the range is correct.
int CheckPeriod(const PeriodInput& e);

// The fields as a range (years and days kept in a byte, as the fields of the
// container hold them).
Datum VonDatumAus(const PeriodInput& e);
Datum BisDatumAus(const PeriodInput& e);

struct SaveResult {
    bool Written = false;
    std::uint16_t Anzahl = 0; // records in the file written
    bool Complete = false;    // every record of `daten` is in it (none outside the range or beyond 2000)
    Messages Notices;         // to show in this order, also on success
};

// Writes the records of `daten` whose day lies in VonDatum..BisDatum to a
// current charge file at `pfad`, replacing it or appending to its records.
// Appending needs a current, undamaged file; any other file stays as it is.
// At most 2000 records; the first record beyond gives message 40112 once.
// The file is replaced atomically: on any failure the old file is untouched.
SaveResult SaveChargesRange(const GebDaten& daten, const std::string& pfad, SaveMode mode);

// Writes `bytes` to `pfad` atomically; on failure the message: 40005 when the
// file cannot be created there, 40301 when writing it failed.
std::optional<Message> DateiSchreiben(const std::string& pfad, std::string_view bytes);

// Creates the data directory `verzeichnis` (with its parents) for the file
// `pfad` about to be saved there; when that fails, 40005 for `pfad` with the
// system's reason.
std::optional<Message> CreateDirectory(const std::string& verzeichnis, const std::string& pfad);

} // namespace kalvoran
