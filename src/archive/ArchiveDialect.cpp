/*
 * Keeps one constant row of SQL pieces and limits for SQLite and one for PostgreSQL, and picks
 * between them by searching a lower-cased text for the product's name. Both pickers hand out the
 * same two static objects, so a caller may keep the reference or pointer while the program runs.
 */
#include "archive/ArchiveDialect.h"

#include "base/Win1252.h"

namespace kalvoran {

const ArchiveDialect& SqliteDialect() {
    // Filled by position: the values must stay in the order of ArchiveDialect's fields.
    static const ArchiveDialect d{
        "SQLite",
        "INTEGER PRIMARY KEY AUTOINCREMENT",
        "INTEGER",
        "VARCHAR(%s)",
        "INSERT",
        " ON CONFLICT DO NOTHING",
        "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
        "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()",
        true,
        nullptr,
        {nullptr, nullptr, nullptr},
        1,
    };
    return d;
}

const ArchiveDialect& PostgresDialect() {
    static const ArchiveDialect d{
        "PostgreSQL",
        "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY",
        "BIGINT",
        "VARCHAR(%s)",
        "INSERT",
        " ON CONFLICT DO NOTHING",
        "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() AND "
        "table_name = ?",
        "SELECT pg_database_size(current_database())",
        true,
        // Any number of our own: it names the archive's schema lock.
        "SELECT pg_advisory_xact_lock(472806)",
        // Serialization failure, deadlock.
        {"40001", "40P01", nullptr},
        100,
    };
    return d;
}

const ArchiveDialect& DialectFor(const std::string& connection) {
    if (ToLower1252(connection).find("postgres") != std::string::npos)
        return PostgresDialect();
    // No error for an unknown text: a bare data source name without "postgres" in it ends up here
    // too.
    return SqliteDialect();
}

const ArchiveDialect* DialectOfProduct(const std::string& dbmsName) {
    const std::string n = ToLower1252(dbmsName);
    if (n.find("postgres") != std::string::npos)
        return &PostgresDialect();
    if (n.find("sqlite") != std::string::npos)
        return &SqliteDialect();
    return nullptr;
}

} // namespace kalvoran
