#pragma once

#include <string>
#include <vector>

#include "archive/ArchiveDialect.h"

namespace kalvoran {

// The two kinds of archived records, each in a table of its own.
enum class ArchiveKind { Charges, Calls };

// Every statement the archive runs, in one place. Values are never part of
// the text: each "?" is bound by the caller.
namespace archive_sql {

// The newest schema this program writes.
inline constexpr int kSchemaVersion = 2;

// The statements that take a schema of version `version` − 1 to `version`
// (1 creates the tables from nothing), the version table's update included.
std::vector<std::string> Migration(int version, const ArchiveDialect& d);

// One row, the schema's version.
std::string SchemaVersion();

// The identity columns of a record, in the order the statements bind them:
// standort, station, zeit, port, msn, tln, dauer, [betrag,] rufnummer,
// occurrence.
std::size_t IdentityColumns(ArchiveKind kind);

// Binds the identity, then [projekt,] source_file, archived_at, for each of
// `rows` rows in turn.
std::string Insert(ArchiveKind kind, const ArchiveDialect& d, std::size_t rows = 1);

// Binds projekt, then the identity, then projekt again: changes the project
// of one archived charge where it differs.
std::string UpdateProject();

// Columns zeit, port, msn, tln, dauer, betrag, rufnummer, projekt, station,
// standort of the charges with zeit in [?, ?] (and, with `sites` > 0, a
// standort among that many "?" after them), in time order and, within a
// minute, in the order they were archived.
std::string ChargesInPeriod(std::size_t sites = 0);
// The number of charges with zeit in [?, ?].
std::string CountInPeriod(ArchiveKind kind);

// Columns key, count, dauer, sum of known amounts, units (the amount
// divided by ?, summed per record) of the charges with zeit in [?, ?]
// (the divisor is bound first), grouped by the key: "tln", "projekt",
// "zeit / 1000000" (the month), "rufnummer" or "standort"; with `sites` > 0
// only the sites bound after the period.
std::string ChargeTotals(const std::string& key, std::size_t sites = 0);

// Columns year, station, count, first zeit, last zeit of a table.
std::string YearsAndStations(ArchiveKind kind);

} // namespace archive_sql

} // namespace kalvoran
