#pragma once

#include <string>

namespace kalvoran {

// What differs between the database servers the archive talks to. Every
// statement of the archive is written once (ArchiveSql); only these pieces
// are filled in per server, so another server is one more row here.
struct ArchiveDialect {
    const char* name;
    // The surrogate key column: a number the database counts up itself.
    const char* idColumn;
    // A 64-bit integer column (amounts and times need more than 32 bits).
    const char* bigint;
    // A text column of at most N characters: "%s" takes the N.
    const char* varchar;
    // An insert that leaves a row out when it would break a unique key,
    // instead of failing: the words before "INTO" and after the values.
    const char* insertSkipHead;
    const char* insertSkipTail;
    // Whether a table of that name exists: one "?" for the name.
    const char* tableExists;
    // The database's size in bytes as one row, or nullptr when it cannot tell.
    const char* sizeQuery;
    // Texts travel as UTF-8 (the program's own are Windows-1252).
    bool utf8;
    // The first statement of a migration's transaction, so that programs
    // that start on an empty database at once create the schema one after
    // the other; nullptr where the transaction itself excludes the others.
    const char* migrationLock;
    // A file's import is tried again when it failed with one of these
    // SQLSTATEs (a conflict with another writer, not a fault of the data);
    // empty where none is expected.
    const char* retryStates[3];
    // Rows per insert statement: each statement is one round trip to a
    // server, so a server takes a file in few of them.
    unsigned insertRows;
};

const ArchiveDialect& SqliteDialect();
const ArchiveDialect& PostgresDialect();

// The dialect for a connection string: PostgreSQL when its driver is named,
// otherwise SQLite.
const ArchiveDialect& DialectFor(const std::string& connection);

// The dialect of the database product a connection reports (a data source
// of odbc.ini names no driver in the setting); nullptr for one this program
// does not know.
const ArchiveDialect* DialectOfProduct(const std::string& dbmsName);

} // namespace kalvoran
