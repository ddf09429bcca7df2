/*
 * Builds the text of the archive's SQL statements for the tables charges and calls; nothing is run
 * here. The dialect supplies the column types and the wording around an insert, while the rest of
 * the text is shared by all databases. The identity columns tie the statements together: the
 * tables' UNIQUE constraint, the inserts and the project update use them in the same order, and
 * callers bind their values by position. A change to that list therefore has to be made in all of
 * these places.
 */
#include "archive/ArchiveSql.h"

#include <cstdio>

namespace kalvoran::archive_sql {

namespace {

// d.varchar is a printf format whose one %s receives the length as text: with "VARCHAR(%s)", 24
// becomes "VARCHAR(24)". The finished type has to fit into 63 characters.
std::string Varchar(const ArchiveDialect& d, int n) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, d.varchar, std::to_string(n).c_str());
    return puffer;
}

const char* Table(ArchiveKind kind) {
    return kind == ArchiveKind::Charges ? "charges" : "calls";
}

// The occurrence number comes last and lets records that agree in all other identity columns be
// stored side by side.
std::string IdentityList(ArchiveKind kind) {
    return kind == ArchiveKind::Charges
               ? "standort, station, zeit, port, msn, tln, dauer, betrag, rufnummer, occurrence"
               : "standort, station, zeit, port, msn, tln, dauer, rufnummer, occurrence";
}

// The project stays outside the UNIQUE constraint, so it can change later without the charge
// becoming a different record.
std::string CreateTable(ArchiveKind kind, const ArchiveDialect& d) {
    const bool geb = kind == ArchiveKind::Charges;
    std::string s = std::string("CREATE TABLE ") + Table(kind) + " (id " + d.idColumn + ", standort " +
                    Varchar(d, 64) + " NOT NULL, station INTEGER NOT NULL, zeit " + d.bigint +
                    " NOT NULL, port INTEGER NOT NULL, msn INTEGER NOT NULL, tln INTEGER NOT NULL, dauer " +
                    d.bigint + " NOT NULL, ";
    if (geb)
        s += std::string("betrag ") + d.bigint + " NOT NULL, ";
    s += "rufnummer " + Varchar(d, 24) + " NOT NULL, occurrence INTEGER NOT NULL, ";
    if (geb)
        s += "projekt INTEGER NOT NULL, ";
    s += "source_file " + Varchar(d, 1024) + " NOT NULL, archived_at " + Varchar(d, 19) +
         " NOT NULL, UNIQUE (" + IdentityList(kind) + "))";
    return s;
}

// " AND standort IN (?, ...)" with one "?" per site; nothing for all sites.
std::string SiteCondition(std::size_t sites) {
    // An empty "IN ()" is not valid standard SQL, so no sites means no condition at all. Two sites
    // give " AND standort IN (?, ?)".
    if (sites == 0)
        return {};
    std::string s = " AND standort IN (";
    for (std::size_t i = 0; i < sites; ++i)
        s += i == 0 ? "?" : ", ?";
    return s + ")";
}

} // namespace

std::vector<std::string> Migration(int version, const ArchiveDialect& d) {
    // The steps build on each other, so an empty database needs 1 and then 2. Each list ends by
    // recording its version, after the changes that version stands for. An unknown version yields
    // an empty list.
    switch (version) {
    case 1:
        return {"CREATE TABLE schema_version (version INTEGER NOT NULL)",
                CreateTable(ArchiveKind::Charges, d), CreateTable(ArchiveKind::Calls, d),
                "INSERT INTO schema_version (version) VALUES (1)"};
    case 2:
        // The reports select by period, participant and project.
        return {"CREATE INDEX charges_zeit ON charges (zeit)",
                "CREATE INDEX charges_tln ON charges (tln, zeit)",
                "CREATE INDEX charges_projekt ON charges (projekt, zeit)",
                "CREATE INDEX calls_zeit ON calls (zeit)", "UPDATE schema_version SET version = 2"};
    default:
        return {};
    }
}

std::string SchemaVersion() {
    return "SELECT MAX(version) FROM schema_version";
}

std::size_t IdentityColumns(ArchiveKind kind) {
    // Must equal the number of names in IdentityList, since Insert derives its placeholders from
    // it.
    return kind == ArchiveKind::Charges ? 10 : 9;
}

std::string Insert(ArchiveKind kind, const ArchiveDialect& d, std::size_t rows) {
    const bool geb = kind == ArchiveKind::Charges;
    std::string s = std::string(d.insertSkipHead) + " INTO " + Table(kind) + " (" + IdentityList(kind) +
                    (geb ? ", projekt" : "") + ", source_file, archived_at) VALUES ";
    // A charge row has 10 + 3 = 13 placeholders, a call row 9 + 2 = 11; two call rows in one
    // statement thus bind 22 values. `rows` must be at least 1, or nothing follows VALUES.
    const std::size_t n = IdentityColumns(kind) + (geb ? 3 : 2);
    for (std::size_t r = 0; r < rows; ++r) {
        s += r == 0 ? "(" : ", (";
        for (std::size_t i = 0; i < n; ++i)
            s += i == 0 ? "?" : ", ?";
        s += ")";
    }
    return s + d.insertSkipTail;
}

// Twelve values are bound: the new project, the ten identity columns and the new project again.
// The last comparison leaves a row that already has this project untouched.
std::string UpdateProject() {
    return "UPDATE charges SET projekt = ? WHERE standort = ? AND station = ? AND zeit = ? AND port = ? AND "
           "msn = ? AND tln = ? AND dauer = ? AND betrag = ? AND rufnummer = ? AND occurrence = ? AND "
           "projekt <> ?";
}

std::string ChargesInPeriod(std::size_t sites) {
    return "SELECT zeit, port, msn, tln, dauer, betrag, rufnummer, projekt, station, standort FROM charges "
           "WHERE zeit >= ? AND zeit <= ?" +
           SiteCondition(sites) + " ORDER BY zeit, id";
}

std::string CountInPeriod(ArchiveKind kind) {
    return std::string("SELECT COUNT(*) FROM ") + Table(kind) + " WHERE zeit >= ? AND zeit <= ?";
}

// `key` becomes part of the statement itself and cannot be bound, so it must be one of the fixed
// column expressions. The units are divided per record before summing: in integer division by 100,
// two amounts of 150 give 1 + 1 = 2 units, not 3. A record with an unknown amount still counts in
// the number and the duration.
std::string ChargeTotals(const std::string& key, std::size_t sites) {
    // An unknown amount (all ones) adds nothing to a sum, as in the evaluation.
    return "SELECT " + key +
           ", COUNT(*), SUM(dauer), SUM(CASE WHEN betrag = 4294967295 THEN 0 ELSE betrag END), "
           "SUM(CASE WHEN betrag = 4294967295 THEN 0 ELSE betrag / ? END) FROM charges WHERE zeit >= ? AND "
           "zeit "
           "<= ? AND tln <> 255" +
           SiteCondition(sites) + " GROUP BY " + key + " ORDER BY " + key;
}

// zeit holds the decimal digits of year, month, day, hour and minute, so integer division by
// 100000000 leaves the year: 202403151230 becomes 2024.
std::string YearsAndStations(ArchiveKind kind) {
    return std::string("SELECT zeit / 100000000, station, COUNT(*), MIN(zeit), MAX(zeit) FROM ") +
           Table(kind) + " GROUP BY zeit / 100000000, station ORDER BY zeit / 100000000, station";
}

} // namespace kalvoran::archive_sql
