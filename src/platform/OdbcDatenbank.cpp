/*
 * Implements the database interface on unixODBC, whose functions are looked up at run time through
 * two tables, one for the driver manager and one for the installer. PlatformDbSystem hands out the
 * single system object; its Connect opens a connection that owns one environment, one connection
 * handle and one statement handle. All statements share that statement handle, so starting a new
 * one closes the previous cursor. Parameters and columns are bound to buffers held in the
 * connection, which the driver reads at execution and fills at each fetch. Failures travel back as
 * a DbFehler made from the handle's diagnostics.
 */
#include <dlfcn.h>
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

#include <cstring>

#include "base/Datenbank.h"

namespace kalvoran {
namespace {

// unixODBC's driver manager and its installer are opened when the database
// exchange first needs them, each on its own: a start of the program or a
// command without a database maps neither, and the driver probe at start-up
// maps only the installer. A library that cannot be opened leaves its
// functions null and "loaded" false; callers then fail as on a driver
// manager's error.
// libodbc.so.2
struct OdbcManager {
    // The types come from the ODBC headers through decltype, which doesn't evaluate its operand,
    // so these declarations need no linking against the library.
    decltype(&::SQLAllocHandle) SQLAllocHandle = nullptr;
    decltype(&::SQLSetEnvAttr) SQLSetEnvAttr = nullptr;
    decltype(&::SQLDriverConnect) SQLDriverConnect = nullptr;
    decltype(&::SQLFreeStmt) SQLFreeStmt = nullptr;
    decltype(&::SQLExecDirect) SQLExecDirect = nullptr;
    decltype(&::SQLBindParameter) SQLBindParameter = nullptr;
    decltype(&::SQLPrepare) SQLPrepare = nullptr;
    decltype(&::SQLExecute) SQLExecute = nullptr;
    decltype(&::SQLBindCol) SQLBindCol = nullptr;
    decltype(&::SQLFetch) SQLFetch = nullptr;
    decltype(&::SQLGetInfo) SQLGetInfo = nullptr;
    decltype(&::SQLSetConnectAttr) SQLSetConnectAttr = nullptr;
    decltype(&::SQLEndTran) SQLEndTran = nullptr;
    decltype(&::SQLFreeHandle) SQLFreeHandle = nullptr;
    decltype(&::SQLDisconnect) SQLDisconnect = nullptr;
    decltype(&::SQLGetDiagRec) SQLGetDiagRec = nullptr;
    decltype(&::SQLRowCount) SQLRowCount = nullptr;
    bool loaded = false; // the library and every function found
};

// libodbcinst.so.2
struct OdbcInstaller {
    decltype(&::SQLGetInstalledDrivers) SQLGetInstalledDrivers = nullptr;
    decltype(&::SQLConfigDataSource) SQLConfigDataSource = nullptr;
    bool loaded = false; // the library and every function found
};

// F is deduced from the target, so the untyped address from dlsym gets the signature of the field
// it fills. A null library gives a null target and false.
template <class F> bool Resolve(void* library, const char* name, F& target) {
    target = library ? reinterpret_cast<F>(::dlsym(library, name)) : nullptr;
    return target != nullptr;
}

// The static is filled on the first call and kept for the run, a failed attempt included: a
// library installed later is not noticed until the program restarts. The library is not closed, so
// the pointers remain valid.
const OdbcManager& Manager() {
    static const OdbcManager api = [] {
        OdbcManager a;
        void* library = ::dlopen("libodbc.so.2", RTLD_NOW | RTLD_LOCAL);
        // Starts true and is cleared by the first lookup that fails; &= doesn't short-circuit, so
        // the remaining functions are still looked up.
        a.loaded = true;
        a.loaded &= Resolve(library, "SQLAllocHandle", a.SQLAllocHandle);
        a.loaded &= Resolve(library, "SQLSetEnvAttr", a.SQLSetEnvAttr);
        a.loaded &= Resolve(library, "SQLDriverConnect", a.SQLDriverConnect);
        a.loaded &= Resolve(library, "SQLFreeStmt", a.SQLFreeStmt);
        a.loaded &= Resolve(library, "SQLExecDirect", a.SQLExecDirect);
        a.loaded &= Resolve(library, "SQLBindParameter", a.SQLBindParameter);
        a.loaded &= Resolve(library, "SQLPrepare", a.SQLPrepare);
        a.loaded &= Resolve(library, "SQLExecute", a.SQLExecute);
        a.loaded &= Resolve(library, "SQLBindCol", a.SQLBindCol);
        a.loaded &= Resolve(library, "SQLFetch", a.SQLFetch);
        a.loaded &= Resolve(library, "SQLGetInfo", a.SQLGetInfo);
        a.loaded &= Resolve(library, "SQLSetConnectAttr", a.SQLSetConnectAttr);
        a.loaded &= Resolve(library, "SQLEndTran", a.SQLEndTran);
        a.loaded &= Resolve(library, "SQLFreeHandle", a.SQLFreeHandle);
        a.loaded &= Resolve(library, "SQLDisconnect", a.SQLDisconnect);
        a.loaded &= Resolve(library, "SQLGetDiagRec", a.SQLGetDiagRec);
        a.loaded &= Resolve(library, "SQLRowCount", a.SQLRowCount);
        return a;
    }();
    return api;
}

// Has a static of its own, so asking for the installed drivers doesn't open the driver manager
// here.
const OdbcInstaller& Installer() {
    static const OdbcInstaller api = [] {
        OdbcInstaller a;
        void* library = ::dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_LOCAL);
        a.loaded = true;
        a.loaded &= Resolve(library, "SQLGetInstalledDrivers", a.SQLGetInstalledDrivers);
        a.loaded &= Resolve(library, "SQLConfigDataSource", a.SQLConfigDataSource);
        return a;
    }();
    return api;
}

// The SQLSTATE and message of the handle's first diagnostic record.
DbFehler Diagnose(SQLSMALLINT art, SQLHANDLE handle, SQLRETURN rc, const char* function) {
    DbFehler f;
    f.rc = rc;
    f.function = function;
    // An SQLSTATE has five characters; the sixth byte is the terminator.
    SQLCHAR state[6] = {};
    SQLCHAR text[256] = {};
    SQLINTEGER nativ = 0;
    SQLSMALLINT laenge = 0;
    // The null test must come first: Oeffnen also reports a driver manager that didn't load, and
    // then SQLGetDiagRec itself is null. Such an error carries only rc and function.
    if (handle != SQL_NULL_HANDLE &&
        SQL_SUCCEEDED(Manager().SQLGetDiagRec(art, handle, 1, state, &nativ, text, sizeof text, &laenge))) {
        f.sqlState = reinterpret_cast<const char*>(state);
        f.message = reinterpret_cast<const char*>(text);
    }
    return f;
}

// ODBC declares its input strings non-const. The pointer is valid only while s lives unchanged, so
// s must outlast the call it is passed to.
SQLCHAR* Sql(const std::string& s) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(s.c_str()));
}

// Buffers bound to stmt_ are members because the driver keeps their addresses between calls.
// Methods other than Oeffnen need an open that succeeded.
class OdbcConnection final : public DbConnection {
public:
    ~OdbcConnection() override { Release(); }

    // Acquires environment, connection and statement in that order and stops at the first failure.
    // What was acquired until then stays in the members for Release, which is why a failed
    // allocation sets its handle back to null.
    bool Oeffnen(const std::string& connection, DbFehler* fehler) {
        if (!Manager().loaded)
            return Report(Diagnose(SQL_HANDLE_ENV, SQL_NULL_HANDLE, SQL_ERROR, "SQLAllocEnv"), fehler);
        SQLRETURN rc = Manager().SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        if (!SQL_SUCCEEDED(rc)) {
            env_ = SQL_NULL_HENV;
            return Report(Diagnose(SQL_HANDLE_ENV, SQL_NULL_HANDLE, rc, "SQLAllocEnv"), fehler);
        }
        // ODBC requires the version to be set before a connection handle is allocated from the
        // environment.
        Manager().SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        rc = Manager().SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        if (!SQL_SUCCEEDED(rc)) {
            dbc_ = SQL_NULL_HDBC;
            // The diagnosis is read from the parent handle, since the handle that failed to
            // allocate has none.
            return Report(Diagnose(SQL_HANDLE_ENV, env_, rc, "SQLAllocConnect"), fehler);
        }
        SQLCHAR aus[1024];
        SQLSMALLINT auslaenge = 0;
        // With no window and SQL_DRIVER_NOPROMPT the driver can't ask for what is absent, so the
        // connection string must be complete.
        rc = Manager().SQLDriverConnect(dbc_, nullptr, Sql(connection), SQL_NTS, aus, sizeof aus, &auslaenge,
                                        SQL_DRIVER_NOPROMPT);
        if (!SQL_SUCCEEDED(rc))
            return Report(Diagnose(SQL_HANDLE_DBC, dbc_, rc, "SQLDriverConnect"), fehler);
        // Set before the statement is allocated, so that a failure there still leads to a
        // disconnect in Release.
        connected_ = true;
        rc = Manager().SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt_);
        if (!SQL_SUCCEEDED(rc)) {
            stmt_ = SQL_NULL_HSTMT;
            return Report(Diagnose(SQL_HANDLE_DBC, dbc_, rc, "SQLAllocStmt"), fehler);
        }
        return true;
    }

    bool Execute(const std::string& sql, DbFehler* fehler) override {
        // A cursor left open by an earlier query would make the next execution fail; closing when
        // none is open does no harm.
        Manager().SQLFreeStmt(stmt_, SQL_CLOSE);
        const SQLRETURN rc = Manager().SQLExecDirect(stmt_, Sql(sql), SQL_NTS);
        // SQL_NO_DATA: a statement that touched no row, e.g. an empty delete.
        if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
            return true;
        return Report(Diagnose(SQL_HANDLE_STMT, stmt_, rc, "SQLExecDirect"), fehler);
    }

    // Binds and prepares once; ZeileEinfuegen then only copies new values into the bound buffers
    // and executes again, without parsing the SQL for each row.
    bool PrepareInsert(const std::string& sql, const std::vector<DbParameter>& parameter,
                       DbFehler* fehler) override {
        Manager().SQLFreeStmt(stmt_, SQL_CLOSE);
        // Columns bound by an earlier query mean nothing to this statement.
        Manager().SQLFreeStmt(stmt_, SQL_UNBIND);
        if (!BindParameters(parameter, fehler))
            return false;
        const SQLRETURN rc = Manager().SQLPrepare(stmt_, Sql(sql), SQL_NTS);
        if (!SQL_SUCCEEDED(rc))
            return Report(Diagnose(SQL_HANDLE_STMT, stmt_, rc, "SQLPrepare"), fehler);
        return true;
    }

    bool BindParameters(const std::vector<DbParameter>& parameter, DbFehler* fehler) {
        // The old bindings must go before the vectors below are reassigned, or the driver would
        // keep addresses of released memory. From the loop on, these vectors must not be resized
        // until the next reset.
        Manager().SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
        parameter_ = parameter;
        numbers_.assign(parameter.size(), 0);
        bigints_.assign(parameter.size(), 0);
        texts_.assign(parameter.size(), {});
        lengths_.assign(parameter.size(), SQL_NTS);
        for (std::size_t i = 0; i < parameter.size(); ++i) {
            // ODBC counts parameter markers from 1, so parameter[0] belongs to the first question
            // mark.
            const auto nr = static_cast<SQLUSMALLINT>(i + 1);
            SQLRETURN rc;
            // Text takes precedence: a parameter marked both text and bigint is bound as text.
            if (!parameter[i].text && parameter[i].bigint) {
                lengths_[i] = 0;
                rc = Manager().SQLBindParameter(stmt_, nr, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                                &bigints_[i], 0, &lengths_[i]);
            } else if (parameter[i].text) {
                // One byte more than the declared size for the terminator: size 40 gives a 41-byte
                // buffer.
                texts_[i].assign(parameter[i].size + 1, '\0');
                rc = Manager().SQLBindParameter(stmt_, nr, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                                parameter[i].size, 0, texts_[i].data(),
                                                static_cast<SQLLEN>(texts_[i].size()), &lengths_[i]);
            } else {
                // Fixed-size types need no length; 0 replaces the SQL_NTS default, which applies
                // to strings.
                lengths_[i] = 0;
                rc = Manager().SQLBindParameter(stmt_, nr, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                                &numbers_[i], 0, &lengths_[i]);
            }
            if (!SQL_SUCCEEDED(rc))
                return Report(Diagnose(SQL_HANDLE_STMT, stmt_, rc, "SQLBindParameter"), fehler);
        }
        return true;
    }

    // Writes into the buffers in place, so the bindings remain valid. It stops at the shorter
    // list: surplus values are ignored, and a parameter without a value keeps what its buffer
    // held.
    void SetValues(const std::vector<DbValue>& werte) {
        for (std::size_t i = 0; i < parameter_.size() && i < werte.size(); ++i) {
            if (!parameter_[i].text && parameter_[i].bigint) {
                bigints_[i] = werte[i].bigint;
            } else if (parameter_[i].text) {
                // Text longer than declared is cut by bytes: 50 bytes for size 40 copy 40, and the
                // terminator goes to index 40, the last of the buffer.
                const std::size_t n = std::min(werte[i].text.size(), parameter_[i].size);
                std::memcpy(texts_[i].data(), werte[i].text.data(), n);
                texts_[i][n] = '\0';
                lengths_[i] = SQL_NTS;
            } else {
                numbers_[i] = werte[i].number;
            }
        }
    }

    // Needs PrepareInsert first, with the values in the order of its parameters.
    bool ZeileEinfuegen(const std::vector<DbValue>& werte, DbFehler* fehler) override {
        SetValues(werte);
        const SQLRETURN rc = Manager().SQLExecute(stmt_);
        // SQL_NO_DATA: an update or an insert that skips touched no row.
        if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
            return true;
        return Report(Diagnose(SQL_HANDLE_STMT, stmt_, rc, "SQLExecute"), fehler);
    }

    std::string DbmsName() override {
        char name[128] = {};
        SQLSMALLINT laenge = 0;
        if (!SQL_SUCCEEDED(Manager().SQLGetInfo(dbc_, SQL_DBMS_NAME, name, sizeof name, &laenge)))
            return {};
        return std::string(name, ::strnlen(name, sizeof name));
    }

    long long ChangedRows() override {
        // -1 is also what ODBC reports when the count isn't available, so callers see one value
        // for both cases.
        SQLLEN n = -1;
        if (!SQL_SUCCEEDED(Manager().SQLRowCount(stmt_, &n)))
            return -1;
        return static_cast<long long>(n);
    }

    bool Query(const std::string& sql, const std::vector<std::size_t>& puffer, DbFehler* fehler) override {
        Manager().SQLFreeStmt(stmt_, SQL_CLOSE);
        // The statement has no parameters of its own, so bindings of an earlier insert or
        // QueryWith are removed.
        Manager().SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
        parameter_.clear();
        return PrepareAndRun(sql, puffer, fehler);
    }

    bool QueryWith(const std::string& sql, const std::vector<DbParameter>& parameter,
                   const std::vector<DbValue>& werte, const std::vector<std::size_t>& puffer,
                   DbFehler* fehler) override {
        Manager().SQLFreeStmt(stmt_, SQL_CLOSE);
        if (!BindParameters(parameter, fehler))
            return false;
        // Values can be filled in before the prepare, because the driver reads the buffers only at
        // execution.
        SetValues(werte);
        return PrepareAndRun(sql, puffer, fehler);
    }

    // Shared end of Query and QueryWith: puffer gives one buffer size per result column, in column
    // order. The rows are then collected with Fetch.
    bool PrepareAndRun(const std::string& sql, const std::vector<std::size_t>& puffer, DbFehler* fehler) {
        // Must precede the reassignment of spalten_, whose old buffers may still be bound.
        Manager().SQLFreeStmt(stmt_, SQL_UNBIND);
        SQLRETURN rc = Manager().SQLPrepare(stmt_, Sql(sql), SQL_NTS);
        if (!SQL_SUCCEEDED(rc))
            return Report(Diagnose(SQL_HANDLE_STMT, stmt_, rc, "SQLPrepare"), fehler);
        spalten_.assign(puffer.size(), {});
        columnLengths_.assign(puffer.size(), 0);
        for (std::size_t i = 0; i < puffer.size(); ++i) {
            // The size includes the terminator: a buffer of 21 holds at most 20 bytes of text.
            spalten_[i].assign(puffer[i], '\0');
            rc = Manager().SQLBindCol(stmt_, static_cast<SQLUSMALLINT>(i + 1), SQL_C_CHAR, spalten_[i].data(),
                                      static_cast<SQLLEN>(puffer[i]), &columnLengths_[i]);
            if (!SQL_SUCCEEDED(rc))
                return Report(Diagnose(SQL_HANDLE_STMT, stmt_, rc, "SQLBindCol"), fehler);
        }
        rc = Manager().SQLExecute(stmt_);
        if (!SQL_SUCCEEDED(rc))
            return Report(Diagnose(SQL_HANDLE_STMT, stmt_, rc, "SQLExecute"), fehler);
        return true;
    }

    DbFetch Fetch(std::vector<std::string>& spalten, DbFehler* fehler) override {
        const SQLRETURN rc = Manager().SQLFetch(stmt_);
        if (rc == SQL_NO_DATA)
            return DbFetch::Ende;
        // SQL_SUCCESS_WITH_INFO counts as an error too, so a value cut off to fit its buffer is
        // reported instead of passed on shortened.
        if (rc != SQL_SUCCESS) {
            Report(Diagnose(SQL_HANDLE_STMT, stmt_, rc, "SQLFetch"), fehler);
            return DbFetch::Fehler;
        }
        spalten.resize(spalten_.size());
        for (std::size_t i = 0; i < spalten_.size(); ++i) {
            // For NULL the driver sets only the length indicator, and the buffer may still hold
            // the previous row's text. The caller gets an empty string, the same as for an empty
            // value.
            if (columnLengths_[i] == SQL_NULL_DATA)
                spalten[i].clear();
            else
                spalten[i].assign(spalten_[i].data(), ::strnlen(spalten_[i].data(), spalten_[i].size()));
        }
        return DbFetch::Zeile;
    }

    // False means that no transaction was started: inTransaction_ stays false, Commit then
    // succeeds without doing anything and Rollback does nothing.
    bool BeginTransaction() override {
        SQLUSMALLINT faehig = SQL_TC_NONE;
        if (!SQL_SUCCEEDED(Manager().SQLGetInfo(dbc_, SQL_TXN_CAPABLE, &faehig, sizeof faehig, nullptr)) ||
            faehig == SQL_TC_NONE)
            return false;
        // ODBC has no call to begin a transaction; with automatic commits off, the next statement
        // opens one.
        if (!SQL_SUCCEEDED(Manager().SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                                       reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
            return false;
        inTransaction_ = true;
        return true;
    }

    bool Commit(DbFehler* fehler) override {
        if (!inTransaction_)
            return true;
        Manager().SQLFreeStmt(stmt_, SQL_CLOSE);
        const SQLRETURN rc = Manager().SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT);
        // On failure inTransaction_ stays set, so Rollback or Release can still end the
        // transaction.
        if (!SQL_SUCCEEDED(rc))
            return Report(Diagnose(SQL_HANDLE_DBC, dbc_, rc, "SQLEndTran"), fehler);
        RestoreAutocommit();
        return true;
    }

    void Rollback() override {
        if (!inTransaction_)
            return;
        Manager().SQLFreeStmt(stmt_, SQL_CLOSE);
        Manager().SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        RestoreAutocommit();
    }

private:
    // Back to automatic commits once a transaction ended: a later statement
    // would otherwise open a transaction of its own that nothing ends, and
    // hold the database's lock against every other program.
    void RestoreAutocommit() {
        Manager().SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                    reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        inTransaction_ = false;
    }

    // Returns false in all cases, so a failing method can store the error and return in one
    // statement; fehler may be null.
    static bool Report(DbFehler f, DbFehler* fehler) {
        if (fehler)
            *fehler = std::move(f);
        return false;
    }

    // Closes the cursor, disconnects and frees, each only when allocated. A
    // transaction still open is rolled back: only Commit keeps rows.
    void Release() {
        // The order matters: the statement goes before its connection, and the transaction ends
        // before SQLDisconnect, which fails while one is open. The environment goes last.
        if (stmt_ != SQL_NULL_HSTMT) {
            Manager().SQLFreeStmt(stmt_, SQL_CLOSE);
            Manager().SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
            stmt_ = SQL_NULL_HSTMT;
        }
        Rollback();
        if (connected_)
            Manager().SQLDisconnect(dbc_);
        connected_ = false;
        if (dbc_ != SQL_NULL_HDBC)
            Manager().SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        dbc_ = SQL_NULL_HDBC;
        if (env_ != SQL_NULL_HENV)
            Manager().SQLFreeHandle(SQL_HANDLE_ENV, env_);
        env_ = SQL_NULL_HENV;
    }

    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
    bool connected_ = false;
    bool inTransaction_ = false;
    // The description of each bound parameter; SetValues uses it to choose the buffer. The four
    // vectors that follow run parallel to it, with one of numbers_, bigints_ and texts_ in use per
    // index.
    std::vector<DbParameter> parameter_;
    std::vector<SQLINTEGER> numbers_;
    std::vector<SQLBIGINT> bigints_;
    std::vector<std::vector<char>> texts_;
    std::vector<SQLLEN> lengths_;
    std::vector<std::vector<char>> spalten_;
    // Filled by the driver at each fetch with the column's length or SQL_NULL_DATA.
    std::vector<SQLLEN> columnLengths_;
};

// The driver list and the creation of a data source go through the installer, connections through
// the driver manager; either works when the other library is absent.
class UnixOdbc final : public DbSystem {
public:
    bool InstalledDrivers(std::vector<std::string>* treiber) override {
        char liste[1024] = {};
        WORD laenge = 0;
        // On failure treiber is left as it was.
        if (!Installer().loaded || !Installer().SQLGetInstalledDrivers(liste, sizeof liste, &laenge))
            return false;
        treiber->clear();
        const char* p = liste;
        const char* ende = liste + sizeof liste;
        while (p < ende && *p != '\0') {
            // The names stand one after the other, each zero-terminated, with an empty one at the
            // end: "A\0BC\0\0" gives A, then BC after a step of 2, and stops after a step of 3.
            // The length is bounded by the buffer's end.
            const std::size_t n = ::strnlen(p, static_cast<std::size_t>(ende - p));
            treiber->emplace_back(p, n);
            p += n + 1;
        }
        return true;
    }

    bool CreateDataSource(const std::string& treiber, const std::string& attribute) override {
        // The attributes travel as a list of zero-terminated pairs.
        std::string liste = attribute;
        // The string may already contain zeros between its pairs; the first one added ends the
        // last pair, the second ends the list.
        liste.push_back('\0');
        liste.push_back('\0');
        // No window is passed, so the driver shows no dialog.
        return Installer().loaded &&
               Installer().SQLConfigDataSource(nullptr, ODBC_ADD_DSN, treiber.c_str(), liste.c_str()) != 0;
    }

    std::unique_ptr<DbConnection> Connect(const std::string& connection, DbFehler* fehler) override {
        auto v = std::make_unique<OdbcConnection>();
        // On failure v is destroyed on return, and its destructor releases what Oeffnen had
        // acquired.
        if (!v->Oeffnen(connection, fehler))
            return nullptr;
        return v;
    }
};

} // namespace

// Creating the object opens no library; that waits for the first call that needs one.
DbSystem& PlatformDbSystem() {
    static UnixOdbc system;
    return system;
}

} // namespace kalvoran
