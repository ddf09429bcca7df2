#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kalvoran {

// What a failing ODBC call reported: its return code, its name
// ("SQLExecDirect", ...), the SQLSTATE and the driver's message.
struct DbFehler {
    int rc = 0;
    std::string function;
    std::string sqlState;
    std::string message;
};

// "Error %d performing %s\nSQLState = %s\nSQL message = %s\n", the text of the
// box that reports it (title "Info").
std::string DbFehlerText(const DbFehler& fehler);

// One input parameter of a prepared statement: a 32-bit integer or a
// zero-terminated text of at most `size` characters.
struct DbParameter {
    bool text = true;
    std::size_t size = 0;
    // A number parameter as a 64-bit integer (DbValue::bigint): amounts and
    // times that do not fit 32 bits signed.
    bool bigint = false;
};

struct DbValue {
    std::int32_t number = 0;
    std::string text;
    std::int64_t bigint = 0;
};

enum class DbFetch { Zeile, Ende, Fehler };

// One connection with one statement handle, as the exchanges use it. Every
// text is Windows-1252 bytes, passed to the driver as they are.
class DbConnection {
public:
    virtual ~DbConnection() = default;
    // SQLExecDirect.
    virtual bool Execute(const std::string& sql, DbFehler* fehler) = 0;
    // Binds the parameters (SQLBindParameter), then prepares the statement
    // (SQLPrepare); closes a cursor left open first.
    virtual bool PrepareInsert(const std::string& sql, const std::vector<DbParameter>& parameter,
                               DbFehler* fehler) = 0;
    // Fills the bound parameters and executes (SQLExecute). A text longer than
    // its parameter is cut to it.
    virtual bool ZeileEinfuegen(const std::vector<DbValue>& werte, DbFehler* fehler) = 0;
    // Prepares the query, binds one character buffer of the given size
    // (terminator included) per result column and executes it.
    virtual bool Query(const std::string& sql, const std::vector<std::size_t>& puffer, DbFehler* fehler) = 0;
    // The next row: a NULL column gives an empty text. Anything but success
    // or the end of the data - a truncated value included - is Fehler.
    virtual DbFetch Fetch(std::vector<std::string>& spalten, DbFehler* fehler) = 0;
    // Turns off automatic commits. False when the driver cannot; then every
    // statement stands on its own.
    virtual bool BeginTransaction() = 0;
    virtual bool Commit(DbFehler* fehler) = 0;
    virtual void Rollback() = 0;

    // Like Query, with the query's "?" bound to the values: outside input
    // never becomes SQL text. A connection that cannot reports it as a failure.
    virtual bool QueryWith(const std::string& sql, const std::vector<DbParameter>& parameter,
                           const std::vector<DbValue>& werte, const std::vector<std::size_t>& puffer,
                           DbFehler* fehler);
    // The rows the last ZeileEinfuegen inserted, changed or deleted
    // (SQLRowCount); -1 when the driver cannot tell.
    virtual long long ChangedRows() { return -1; }
    // The database product the connection reached (SQL_DBMS_NAME, e.g.
    // "PostgreSQL", "SQLite"); empty when the driver does not say.
    virtual std::string DbmsName() { return {}; }
};

// The driver manager and its installer.
class DbSystem {
public:
    virtual ~DbSystem() = default;
    // The descriptions of the installed drivers (SQLGetInstalledDrivers);
    // false when the installer cannot tell.
    virtual bool InstalledDrivers(std::vector<std::string>* treiber) = 0;
    // SQLConfigDataSource(ODBC_ADD_DSN) with the driver and its attributes.
    virtual bool CreateDataSource(const std::string& treiber, const std::string& attribute) = 0;
    // Environment, connection (SQLDriverConnect without prompting) and a
    // statement; none, with the failing call, when a step fails. Whatever
    // was allocated is released again.
    virtual std::unique_ptr<DbConnection> Connect(const std::string& connection, DbFehler* fehler) = 0;
};

// The platform's driver manager (unixODBC).
DbSystem& PlatformDbSystem();

// A name from the ini file or typed by the user as an SQL identifier: in
// double quotes, a quote inside doubled. False for an empty name and for one
// with control characters, which no driver takes apart the same way.
bool SqlName(const std::string& name, std::string* zitiert);

} // namespace kalvoran
