/*
 * Prepares a private unixODBC configuration once per process and gives tests direct SQL access to
 * SQLite databases on top of it. SqlZeilen and ExecuteSql both open their connection through
 * Oeffnen, which runs the setup first, so their callers need not. FailAfterRows goes straight to
 * the platform's driver manager without that setup and wraps each connection it gets in a
 * MissingRow, which passes calls on to the real one apart from the insert chosen to fail.
 */
#include "OdbcTestEnvironment.h"

#include <glob.h>
#include <stdlib.h>

#include <fstream>

#include "phonebook/TelbDatenbank.h"

namespace kalvoran::test {

// The lambda initialises a function-local static, so the search, the temporary folder and the
// environment changes happen on the first call only; later calls return the remembered path, even
// an empty one.
std::string OdbcTestEnvironment() {
    static const std::string bibliothek = [] {
        std::string pfad;
        glob_t g{};
        if (glob("/usr/lib/*/odbc/libsqlite3odbc.so", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
            pfad = g.gl_pathv[0];
        else if (glob("/usr/lib/odbc/libsqlite3odbc.so", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
            pfad = g.gl_pathv[0];
        globfree(&g);
        // The server archive's driver, when installed; its tests fail
        // without it (PostgresServer says why).
        std::string postgres;
        glob_t pg{};
        if (glob("/usr/lib/*/odbc/psqlodbcw.so", 0, nullptr, &pg) == 0 && pg.gl_pathc > 0)
            postgres = pg.gl_pathv[0];
        globfree(&pg);
        // mkdtemp replaces the six X in place, so this must be a writable array and not a pointer
        // to a literal.
        char vorlage[] = "/tmp/kalvoran-odbc-XXXXXX";
        const char* dir = mkdtemp(vorlage);
        if (!dir)
            return std::string();
        const std::string d = dir;
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the variables below point at it.
        std::ofstream(d + "/odbcinst.ini")
            << "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" << pfad << "\n"
            << (postgres.empty()
                    ? std::string()
                    : "[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode)\nDriver=" +
                          postgres + "\n");
        std::ofstream(d + "/odbc.ini") << "";
        // ODBCINSTINI is a file name looked up inside the ODBCSYSINI folder, while ODBCINI takes a
        // full path. The final 1 replaces values inherited from the user's shell.
        setenv("ODBCSYSINI", d.c_str(), 1);
        setenv("ODBCINSTINI", "odbcinst.ini", 1);
        setenv("ODBCINI", (d + "/odbc.ini").c_str(), 1);
        return pfad;
    }();
    return bibliothek;
}

namespace {

std::unique_ptr<DbConnection> Oeffnen(const std::string& datenbank) {
    OdbcTestEnvironment();
    DbTreiber t;
    t.art = DbTreiber::SQLite3;
    t.name = "SQLite3";
    DbFehler f;
    return PlatformDbSystem().Connect(VerbindungsText(t, datenbank, true), &f);
}

class MissingRow final : public DbConnection {
public:
    MissingRow(std::unique_ptr<DbConnection> echt, int zeile) : real_(std::move(echt)), zeile_(zeile) {}
    bool Execute(const std::string& sql, DbFehler* f) override { return real_->Execute(sql, f); }
    bool PrepareInsert(const std::string& sql, const std::vector<DbParameter>& p, DbFehler* f) override {
        return real_->PrepareInsert(sql, p, f);
    }
    bool ZeileEinfuegen(const std::vector<DbValue>& w, DbFehler* f) override {
        // Counting happens before the comparison, so with zeile_ = 3 two rows reach the database,
        // the third fails without touching it, and a fourth would go through again. Preparing a
        // new insert or rolling back does not reset the count. f must not be null here.
        if (++counted_ == zeile_) {
            *f = {-1, "SQLExecute", "HY000", "disk I/O error"};
            return false;
        }
        return real_->ZeileEinfuegen(w, f);
    }
    bool Query(const std::string& sql, const std::vector<std::size_t>& p, DbFehler* f) override {
        return real_->Query(sql, p, f);
    }
    bool QueryWith(const std::string& sql, const std::vector<DbParameter>& p, const std::vector<DbValue>& w,
                   const std::vector<std::size_t>& b, DbFehler* f) override {
        return real_->QueryWith(sql, p, w, b, f);
    }
    long long ChangedRows() override { return real_->ChangedRows(); }
    std::string DbmsName() override { return real_->DbmsName(); }
    DbFetch Fetch(std::vector<std::string>& s, DbFehler* f) override { return real_->Fetch(s, f); }
    bool BeginTransaction() override { return real_->BeginTransaction(); }
    bool Commit(DbFehler* f) override { return real_->Commit(f); }
    void Rollback() override { real_->Rollback(); }

private:
    std::unique_ptr<DbConnection> real_;
    int zeile_;
    int counted_ = 0;
};

} // namespace

std::vector<std::string> SqlZeilen(const std::string& datenbank, const std::string& sql,
                                   std::size_t spalten) {
    std::vector<std::string> zeilen;
    auto db = Oeffnen(datenbank);
    if (!db)
        return {"<keine Verbindung>"};
    DbFehler f;
    if (!db->Query(sql, std::vector<std::size_t>(spalten, 256), &f))
        return {"<Fehler: " + f.message + ">"};
    std::vector<std::string> z;
    while (db->Fetch(z, &f) == DbFetch::Zeile) {
        std::string zeile;
        // The separator goes before each column but the first: "a", "" and "c" become "a||c".
        for (std::size_t i = 0; i < z.size(); ++i)
            zeile += (i ? "|" : "") + z[i];
        zeilen.push_back(zeile);
    }
    return zeilen;
}

void ExecuteSql(const std::string& datenbank, const std::string& sql) {
    auto db = Oeffnen(datenbank);
    DbFehler f;
    std::size_t von = 0;
    while (db && von < sql.size()) {
        // For "A;\nB" the first pass finds 1, runs "A" and goes on at 3; the second finds nothing,
        // runs "B" up to 4 and sets von to 6, which ends the loop. A trailing ";\n" therefore adds
        // no empty statement, and a semicolon without a line break after it does not split.
        std::size_t bis = sql.find(";\n", von);
        if (bis == std::string::npos)
            bis = sql.size();
        db->Execute(sql.substr(von, bis - von), &f);
        von = bis + 2;
    }
}

bool FailAfterRows::InstalledDrivers(std::vector<std::string>* t) {
    return PlatformDbSystem().InstalledDrivers(t);
}
bool FailAfterRows::CreateDataSource(const std::string& t, const std::string& a) {
    return PlatformDbSystem().CreateDataSource(t, a);
}
std::unique_ptr<DbConnection> FailAfterRows::Connect(const std::string& v, DbFehler* f) {
    auto echt = PlatformDbSystem().Connect(v, f);
    if (!echt)
        return nullptr;
    // Each connection gets its own MissingRow, so the insert count starts anew with every Connect.
    return std::make_unique<MissingRow>(std::move(echt), zeile_);
}

} // namespace kalvoran::test
