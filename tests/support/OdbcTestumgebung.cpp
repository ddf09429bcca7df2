/*
 * Lets tests run SQL on SQLite files through the real ODBC driver, and lets them provoke a failed
 * insert at a chosen row. OdbcTestumgebung writes a driver list into a temporary folder and
 * directs unixODBC to it by environment variables; Oeffnen calls it before connecting, so
 * SqlZeilen and SqlAusfuehren work without further preparation. FehlerNachZeilen stands in for the
 * driver manager, without doing that setup itself, and hands out connections wrapped in
 * FehlendeZeile.
 */
#include "OdbcTestumgebung.h"

#include <glob.h>
#include <stdlib.h>

#include <fstream>

#include "phonebook/TelbDatenbank.h"

namespace kalvoran::test {

std::string OdbcTestumgebung() {
    // Initialising the static runs the lambda exactly once, also with several threads, so one
    // process has one configuration folder and the variables are not rewritten by later calls.
    static const std::string bibliothek = [] {
        // Stays empty when neither folder has the library; the driver list is still written then,
        // and the empty result tells the caller that the driver is absent.
        std::string pfad;
        glob_t g{};
        if (glob("/usr/lib/*/odbc/libsqlite3odbc.so", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
            pfad = g.gl_pathv[0];
        else if (glob("/usr/lib/odbc/libsqlite3odbc.so", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
            pfad = g.gl_pathv[0];
        // The path was copied into a std::string above, so it outlives the glob result released
        // here.
        globfree(&g);
        // The server archive's driver, when installed; its tests fail
        // without it (PostgresServer says why).
        std::string postgres;
        glob_t pg{};
        if (glob("/usr/lib/*/odbc/psqlodbcw.so", 0, nullptr, &pg) == 0 && pg.gl_pathc > 0)
            postgres = pg.gl_pathv[0];
        globfree(&pg);
        char vorlage[] = "/tmp/kalvoran-odbc-XXXXXX";
        const char* dir = mkdtemp(vorlage);
        if (!dir)
            return std::string();
        const std::string d = dir;
        std::ofstream(d + "/odbcinst.ini")
            << "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=" << pfad << "\n"
            << (postgres.empty()
                    ? std::string()
                    : "[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode)\nDriver=" +
                          postgres + "\n");
        // Writing an empty string still creates the file, so ODBCINI names an existing list
        // without any data source.
        std::ofstream(d + "/odbc.ini") << "";
        setenv("ODBCSYSINI", d.c_str(), 1);
        setenv("ODBCINSTINI", "odbcinst.ini", 1);
        // Unlike ODBCINSTINI, which is resolved inside the ODBCSYSINI folder, this variable needs
        // the whole path.
        setenv("ODBCINI", (d + "/odbc.ini").c_str(), 1);
        return pfad;
    }();
    return bibliothek;
}

namespace {

std::unique_ptr<DbVerbindung> Oeffnen(const std::string& datenbank) {
    OdbcTestumgebung();
    DbTreiber t;
    t.art = DbTreiber::SQLite3;
    t.name = "SQLite3";
    DbFehler f;
    return PlatformDbSystem().Verbinden(VerbindungsText(t, datenbank, true), &f);
}

// Owns the real connection and forwards to it; only ZeileEinfuegen behaves differently.
class FehlendeZeile final : public DbVerbindung {
public:
    FehlendeZeile(std::unique_ptr<DbVerbindung> echt, int zeile) : echt_(std::move(echt)), zeile_(zeile) {}
    bool Ausfuehren(const std::string& sql, DbFehler* f) override { return echt_->Ausfuehren(sql, f); }
    bool EinfuegenVorbereiten(const std::string& sql, const std::vector<DbParameter>& p,
                              DbFehler* f) override {
        return echt_->EinfuegenVorbereiten(sql, p, f);
    }
    bool ZeileEinfuegen(const std::vector<DbWert>& w, DbFehler* f) override {
        // The count runs over all rows inserted on this connection, across prepared statements and
        // transactions. With zeile_ = 1 the very first row fails and never reaches the driver; the
        // next one is passed on, because the count has moved past 1. A value of 0 lets the rows
        // through, since counting starts at 1.
        if (++gezaehlt_ == zeile_) {
            *f = {-1, "SQLExecute", "HY000", "disk I/O error"};
            return false;
        }
        return echt_->ZeileEinfuegen(w, f);
    }
    bool Abfragen(const std::string& sql, const std::vector<std::size_t>& p, DbFehler* f) override {
        return echt_->Abfragen(sql, p, f);
    }
    bool QueryWith(const std::string& sql, const std::vector<DbParameter>& p, const std::vector<DbWert>& w,
                   const std::vector<std::size_t>& b, DbFehler* f) override {
        return echt_->QueryWith(sql, p, w, b, f);
    }
    long long ChangedRows() override { return echt_->ChangedRows(); }
    std::string DbmsName() override { return echt_->DbmsName(); }
    DbAbruf Holen(std::vector<std::string>& s, DbFehler* f) override { return echt_->Holen(s, f); }
    bool TransaktionBeginnen() override { return echt_->TransaktionBeginnen(); }
    bool Bestaetigen(DbFehler* f) override { return echt_->Bestaetigen(f); }
    void Zuruecknehmen() override { echt_->Zuruecknehmen(); }

private:
    std::unique_ptr<DbVerbindung> echt_;
    int zeile_;
    int gezaehlt_ = 0;
};

} // namespace

std::vector<std::string> SqlZeilen(const std::string& datenbank, const std::string& sql,
                                   std::size_t spalten) {
    std::vector<std::string> zeilen;
    auto db = Oeffnen(datenbank);
    if (!db)
        return {"<keine Verbindung>"};
    DbFehler f;
    // The vector has one entry of 256 per column, so spalten has to match the number of columns
    // the query yields.
    if (!db->Abfragen(sql, std::vector<std::size_t>(spalten, 256), &f))
        return {"<Fehler: " + f.meldung + ">"};
    std::vector<std::string> z;
    while (db->Holen(z, &f) == DbAbruf::Zeile) {
        std::string zeile;
        for (std::size_t i = 0; i < z.size(); ++i)
            zeile += (i ? "|" : "") + z[i];
        zeilen.push_back(zeile);
    }
    return zeilen;
}

void SqlAusfuehren(const std::string& datenbank, const std::string& sql) {
    auto db = Oeffnen(datenbank);
    DbFehler f;
    std::size_t von = 0;
    while (db && von < sql.size()) {
        std::size_t bis = sql.find(";\n", von);
        if (bis == std::string::npos)
            bis = sql.size();
        db->Ausfuehren(sql.substr(von, bis - von), &f);
        // Steps over the two characters of ";\n". After the last statement bis equals sql.size(),
        // so von lands beyond the end and the loop stops.
        von = bis + 2;
    }
}

bool FehlerNachZeilen::InstallierteTreiber(std::vector<std::string>* t) {
    return PlatformDbSystem().InstallierteTreiber(t);
}
bool FehlerNachZeilen::DatenquelleAnlegen(const std::string& t, const std::string& a) {
    return PlatformDbSystem().DatenquelleAnlegen(t, a);
}
// A failed connect is reported as the driver manager reports it, with f filled by that call; a
// wrapper is made only around a real connection.
std::unique_ptr<DbVerbindung> FehlerNachZeilen::Verbinden(const std::string& v, DbFehler* f) {
    auto echt = PlatformDbSystem().Verbinden(v, f);
    if (!echt)
        return nullptr;
    return std::make_unique<FehlendeZeile>(std::move(echt), zeile_);
}

} // namespace kalvoran::test
