#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/ArchiveDialect.h"
#include "archive/ArchiveSql.h"
#include "base/Datenbank.h"
#include "data/AnrSatz.h"
#include "data/GebSatz.h"
#include "pbx/link/CtiCodes.h"

namespace kalvoran {

// Where the archive lives and under which site its records are kept.
struct ArchiveTarget {
    std::string connection;  // ODBC connection string
    std::string description; // for messages: the file, or the data source without secrets
    const ArchiveDialect* dialect = &SqliteDialect();
    std::string standort; // Windows-1252
    // Added to the connection only when it is handed to the driver: never
    // part of `connection` or `description`, so no message or log shows it.
    std::string password;
    // The SQLite file of WorkPath (the connection then gets the lock wait).
    bool embedded = false;
    // How long a write waits for another program's lock before it gives up.
    int lockWaitMs = 10000;
};

// A record's time as the archive keeps it: JJJJMMTThhmm, the two-digit year
// read with the pivot of the day number (below 50: 20xx).
std::int64_t ArchiveTime(std::uint8_t jahr, std::uint8_t monat, std::uint8_t tag, std::uint8_t stunde,
                         std::uint8_t minute);
// The first and the last minute of a day, for a period's bounds.
std::int64_t DayStart(int jahr4, int monat, int tag);
std::int64_t DayEnd(int jahr4, int monat, int tag);

// The packed number as 24 hexadecimal digits: the exact bytes, so that the
// identity never depends on how a number is shown.
std::string NumberHex(const Rufnummer& nummer);
bool NumberFromHex(const std::string& hex, Rufnummer& nummer);

// What one file's import did.
struct ArchiveCounts {
    std::size_t neu = 0;
    std::size_t vorhanden = 0;
    std::size_t projekte = 0; // archived records whose project the file changed
};

struct ArchivedCharge {
    GebSatz satz;
    Station station = Station::A;
    std::string site; // Windows-1252
};

// One line of the totals by a key (participant, project, month or number).
struct ArchiveTotal {
    std::string key;
    std::uint64_t anzahl = 0;
    std::uint64_t dauer = 0;
    std::uint64_t betrag = 0;
    std::uint64_t einheiten = 0;
};

struct ArchiveYear {
    int jahr = 0;
    Station station = Station::A;
    std::uint64_t anzahl = 0;
    std::int64_t erster = 0, letzter = 0;
};

// The records archive: every charge and call record the program has seen,
// each once. A record's identity is its site, station and fields without
// the project (which the user edits); equal records of one file are told
// apart by their occurrence number, so the database's unique key on identity
// and occurrence keeps, for each identity, the largest count any single file
// had, whatever order and however often files come, and whoever else writes
// at the same time.
class Archive final {
public:
    enum class Mode { Write, Read };

    // Connects; in Write mode creates or migrates the schema up to
    // `version`. nullptr with a German message when it cannot, or when the
    // database holds a newer schema than this program knows (it is then left
    // as it is).
    static std::unique_ptr<Archive> Open(DbSystem& system, const ArchiveTarget& target, Mode mode,
                                         std::string* message, int version = archive_sql::kSchemaVersion);

    // Imports one file's records in one transaction: all or none.
    bool ImportCharges(std::span<const GebSatz> records, Station station, const std::string& quelle,
                       ArchiveCounts* counts, std::string* message);
    bool ImportCalls(std::span<const AnrSatz> records, Station station, const std::string& quelle,
                     ArchiveCounts* counts, std::string* message);

    // The charges from `von` to `bis` (ArchiveTime), in time order; of the
    // given sites only (Windows-1252), or of all when none is given.
    bool Charges(std::int64_t von, std::int64_t bis, std::vector<ArchivedCharge>* out, std::string* message,
                 const std::vector<std::string>& sites = {});
    bool Count(ArchiveKind kind, std::int64_t von, std::int64_t bis, std::uint64_t* anzahl,
               std::string* message);
    // Totals per key column (see archive_sql::ChargeTotals), units with `ptt`;
    // a text key (the site) comes back as Windows-1252.
    bool Totals(const std::string& key, std::uint16_t ptt, std::int64_t von, std::int64_t bis,
                std::vector<ArchiveTotal>* out, std::string* message,
                const std::vector<std::string>& sites = {});
    bool Years(ArchiveKind kind, std::vector<ArchiveYear>* out, std::string* message);
    // The database's size in bytes, when the database can tell.
    std::optional<std::uint64_t> Size();

    int SchemaVersion() const { return version_; }
    const ArchiveTarget& Target() const { return target_; }

private:
    Archive(std::unique_ptr<DbConnection> db, ArchiveTarget target)
        : db_(std::move(db)), target_(std::move(target)) {}

    bool Migrate(int version, std::string* message);
    std::optional<int> ReadVersion(std::string* message);
    // 0 for a database without the archive's tables.
    std::optional<int> StoredVersion(std::string* message);
    bool TableExists(const char* name, bool* exists, std::string* message);
    template <class Satz>
    bool Import(ArchiveKind kind, std::span<const Satz> records, Station station, const std::string& quelle,
                ArchiveCounts* counts, std::string* message);
    template <class Satz>
    bool ImportOnce(ArchiveKind kind, std::span<const Satz> records, Station station,
                    const std::string& quelle, ArchiveCounts* counts, std::string* message);
    bool Query(const std::string& sql, const std::vector<std::int64_t>& zahlen, std::size_t spalten,
               std::vector<std::vector<std::string>>* zeilen, std::string* message,
               const std::vector<std::string>& texts = {});
    std::string Text(const std::string& cp1252) const;
    std::string Fail(const DbFehler& f) const;

    std::unique_ptr<DbConnection> db_;
    ArchiveTarget target_;
    int version_ = 0;
    // The failure that ended the last ImportOnce, to tell a conflict with
    // another writer (tried again) from anything else.
    DbFehler letzterFehler_;
};

// The German text for a failed database call on the archive `wo`.
std::string ArchiveFehlerText(const DbFehler& f, const std::string& wo);

} // namespace kalvoran
