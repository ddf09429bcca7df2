#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/Datenbank.h"
#include "data/GebSatz.h"

namespace kalvoran {

struct DbTreiber;
struct GebDaten;

// The longest table name the export takes; the dialog's field holds one
// character more, which is dropped.
inline constexpr std::size_t kExpTabNameMax = 19;

// The typed name as the export takes it: its first 19 characters.
std::string TakeExpTabName(const std::string& eingabe);

// The nine column values of one record: Summe, Dauer, Projekt, Tln, Datum,
// Uhrzeit, Port, Msn, Rufnummer. Every exported row is made here.
std::vector<DbValue> GebExportZeile(const GebSatz& satz);

struct GebExportPrompts {
    // 40263: the table exists; true to replace it.
    std::function<bool(const std::string& tabelle)> overwrite;
    // After each row: rows written, rows to write.
    std::function<void(std::size_t, std::size_t)> progress;
    // When set: the box text of the failed first creation, filled before
    // 40263 is asked. A creation may fail for other reasons than an existing
    // table (no database, read-only), which a caller without a question to
    // ask must not report as one.
    std::string* createError = nullptr;
};

// Writes every record in use whose Tln is below 255 into the table, in
// container order. Drop, create and the inserts form one transaction where
// the driver has them, so a failed or refused export leaves an old table as
// it was. 1 when written; 0 otherwise, with the box's text in `message`
// (empty when the user declined to replace the table or the database could
// not be created).
int GebDatenbankExportieren(DbSystem& system, const DbTreiber& treiber, const std::string& pfad,
                            const std::string& tabelle, const GebDaten& daten, const GebExportPrompts& fragen,
                            std::string* message);

} // namespace kalvoran
