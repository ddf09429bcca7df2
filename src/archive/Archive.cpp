/*
 * Stores charge and call records in an SQL database and reads them back for periods, totals and
 * years. Open connects, settles the dialect and raises the schema step by step before an Archive
 * is handed out. Both import methods run through Import, which repeats ImportOnce after conflicts;
 * ImportOnce writes all records of a call in one transaction. A record is known by its identity
 * plus an occurrence number, so importing a file again finds the rows already there. Failures
 * return false, null or an empty optional, and nearly all put a readable German text into message.
 */
#include "archive/Archive.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <thread>
#include <tuple>
#include <type_traits>

#include "archive/ArchiveConnection.h"
#include "base/Clock.h"
#include "base/Win1252.h"

namespace kalvoran {

namespace {

// Limits in characters for the site and the source name; longer values are cut to them before they
// are bound.
constexpr std::size_t kStandortMax = 64;
constexpr std::size_t kSourceMax = 1024;
// How often a file's import is tried again after a conflict with another
// writer, and the first wait (doubled each time, with a random part so that
// the writers that collided do not meet again).
constexpr int kRetries = 5;
constexpr int kFirstBackoffMs = 50;

// These helpers come in pairs, a parameter description and its value: Number with Z, Gross (64
// bits) with G, TextParam with T. Descriptions and values of a statement must be listed in the
// same order and with matching kinds.
DbParameter Number() {
    return DbParameter{false, 0, false};
}
DbParameter Gross() {
    return DbParameter{false, 0, true};
}
DbParameter TextParam(std::size_t n) {
    return DbParameter{true, n, false};
}
DbValue Z(std::int32_t v) {
    DbValue w;
    w.number = v;
    return w;
}
DbValue G(std::int64_t v) {
    DbValue w;
    w.bigint = v;
    return w;
}
DbValue T(std::string v) {
    DbValue w;
    w.text = std::move(v);
    return w;
}

// Local time as text of 19 characters, such as "2024-05-07 09:03:00"; the import binds it to a
// parameter of just that width.
std::string Jetzt() {
    const LocalDateTime t = CurrentClock().Now();
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return puffer;
}

// Empty or non-numeric text gives 0, so an empty column reads as zero.
std::int64_t Int(const std::string& s) {
    return std::strtoll(s.c_str(), nullptr, 10);
}

// Only text is lowered, so teil must be given in lower case to match.
bool Enthaelt(const std::string& text, const char* teil) {
    return ToLower1252(text).find(teil) != std::string::npos;
}

// The identity values of a record after site and station, in the order the
// statements bind them.
void BindIdentity(const GebSatz& s, std::vector<DbValue>& w) {
    w.push_back(G(ArchiveTime(s.Jahr, s.Monat, s.Tag, s.Stunde, s.Minute)));
    w.push_back(Z(s.Port));
    w.push_back(Z(s.Msn));
    w.push_back(Z(s.Tln));
    w.push_back(G(s.Dauer));
    w.push_back(G(s.Betrag));
    w.push_back(T(NumberHex(s.Nummer)));
}
void BindIdentity(const AnrSatz& s, std::vector<DbValue>& w) {
    w.push_back(G(ArchiveTime(s.Jahr, s.Monat, s.Tag, s.Stunde, s.Minute)));
    w.push_back(Z(s.Port));
    w.push_back(Z(s.Msn));
    w.push_back(Z(s.Tln));
    w.push_back(G(s.Dauer));
    w.push_back(T(NumberHex(s.Nummer)));
}

// The identity's bytes, for counting equal records within one file.
template <class Satz> std::string Schluessel(const Satz& s) {
    std::uint8_t b[32] = {};
    // The project is cleared in a copy because it is no part of the identity: two charges that
    // differ only in their project share a key and are told apart by their occurrence number.
    Satz kopie = s;
    if constexpr (std::is_same_v<Satz, GebSatz>)
        kopie.Projekt = 0;
    kopie.Write(b);
    return std::string(reinterpret_cast<const char*>(b), Satz::kSize);
}

// Describes the identity in the order the values are bound: site, station, then what BindIdentity
// adds, then the occurrence. A change here needs the same change there and in the statements.
// Charges have the amount as an extra field. In UTF-8 one Windows-1252 character can take three
// bytes, as the euro sign does, hence the factor.
std::vector<DbParameter> IdentitaetsParameter(ArchiveKind kind, bool utf8) {
    const std::size_t faktor = utf8 ? 3 : 1;
    std::vector<DbParameter> p{
        TextParam(kStandortMax * faktor), Number(), Gross(), Number(), Number(), Number(), Gross()};
    if (kind == ArchiveKind::Charges)
        p.push_back(Gross());
    p.push_back(TextParam(24));
    p.push_back(Number());
    return p;
}

} // namespace

// Packs the time into one decimal number, YYYYMMDDhhmm, which sorts and compares like the time
// itself: 24, 12, 31, 23, 59 becomes 202412312359. Charges takes it apart again.
std::int64_t ArchiveTime(std::uint8_t jahr, std::uint8_t monat, std::uint8_t tag, std::uint8_t stunde,
                         std::uint8_t minute) {
    // Two-digit years turn at 50: 49 means 2049, 50 means 1950.
    const std::int64_t j = jahr < 50 ? 2000 + jahr : 1900 + jahr;
    return (((j * 100 + monat) * 100 + tag) * 100 + stunde) * 100 + minute;
}

// Unlike ArchiveTime this takes the full year: 2024, 3, 5 gives 202403050000.
std::int64_t DayStart(int jahr4, int monat, int tag) {
    return ((static_cast<std::int64_t>(jahr4) * 100 + monat) * 100 + tag) * 10000;
}

// Adds 23:59 to the day's start, the last minute a record of that day can carry: 202403052359.
std::int64_t DayEnd(int jahr4, int monat, int tag) {
    return DayStart(jahr4, monat, tag) + 2359;
}

// High half of the byte first, in capitals: 0x1F becomes "1F". NumberFromHex relies on both.
std::string NumberHex(const Rufnummer& nummer) {
    static const char ziffern[] = "0123456789ABCDEF";
    std::string s;
    for (const std::uint8_t b : nummer) {
        s += ziffern[b >> 4];
        s += ziffern[b & 0x0F];
    }
    return s;
}

// Accepts just the form NumberHex writes: two characters for each byte, digits and capital
// letters. Any other length or character gives false.
bool NumberFromHex(const std::string& hex, Rufnummer& nummer) {
    if (hex.size() != nummer.size() * 2)
        return false;
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < nummer.size(); ++i) {
        const int h = value(hex[2 * i]), l = value(hex[2 * i + 1]);
        if (h < 0 || l < 0)
            return false;
        nummer[i] = static_cast<std::uint8_t>(h * 16 + l);
    }
    return true;
}

// Turns a driver error into a text the user can act on. The tests run from specific to general and
// the first match wins, so their order matters. SQLSTATE is checked along with the message text,
// so either one is enough to recognise many of the causes.
std::string ArchiveFehlerText(const DbFehler& f, const std::string& wo) {
    const std::string& m = f.message;
    const std::string& s = f.sqlState;
    // The server's causes first: they are what a site's administrator has to
    // change. The driver's own text follows, for the details.
    if (s == "28P01" || Enthaelt(m, "password authentication failed"))
        return "Das Archiv " + wo +
               " hat die Anmeldung abgelehnt: das Passwort ist falsch (ArchivPasswortDatei oder ~/.pgpass). "
               "(" +
               m + ")";
    if (Enthaelt(m, "no password supplied"))
        return "Das Archiv " + wo +
               " verlangt ein Passwort, aber weder ArchivPasswortDatei noch ~/.pgpass nennt eines. (" + m +
               ")";
    if (s == "3D000" || (Enthaelt(m, "database") && Enthaelt(m, "does not exist")))
        return "Die Datenbank des Archivs " + wo +
               " gibt es auf dem Server nicht; bitte anlegen (createdb) und \"kalvoran-cli archive init\" "
               "ausf\xFChren. (" +
               m + ")";
    if (Enthaelt(m, "role") && Enthaelt(m, "does not exist"))
        return "Den Benutzer des Archivs " + wo + " gibt es auf dem Server nicht (UID). (" + m + ")";
    if (s == "42501" || Enthaelt(m, "permission denied"))
        return "Der Benutzer des Archivs " + wo +
               " hat nicht die n\xF6tigen Rechte (Einf\xFCgen und \xC4ndern in charges und calls, zum "
               "Anlegen des Schemas CREATE); es wurde nichts gespeichert. (" +
               m + ")";
    // Has to stand before the test for lost connections: a failed connect can carry a state of
    // class 08 too, and would then be reported as a connection that broke off during an import.
    if (f.function == "SQLDriverConnect" &&
        (Enthaelt(m, "connection refused") || Enthaelt(m, "could not connect") ||
         Enthaelt(m, "could not translate host") || Enthaelt(m, "timeout") || Enthaelt(m, "no route")))
        return "Der Server des Archivs " + wo + " ist nicht erreichbar. (" + m + ")";
    if (s.rfind("08", 0) == 0 || s == "57P01" || s == "57P02" || s == "57P03" ||
        Enthaelt(m, "server closed the connection") || Enthaelt(m, "terminating connection") ||
        Enthaelt(m, "could not send") || (Enthaelt(m, "connection") && Enthaelt(m, "lost")))
        return "Die Verbindung zum Server des Archivs " + wo +
               " ist abgebrochen; die Datens\xE4tze dieses Files wurden nicht \xFC"
               "bernommen. (" +
               m + ")";
    if (Enthaelt(m, "locked") || Enthaelt(m, "busy"))
        return "Das Archiv " + wo +
               " ist von einem anderen Programm gesperrt; nach dem Warten wurde aufgegeben. Bitte sp\xE4ter "
               "noch "
               "einmal versuchen.";
    if (Enthaelt(m, "readonly") || Enthaelt(m, "read-only") || Enthaelt(m, "read only"))
        return "Das Archiv " + wo + " ist schreibgesch\xFCtzt; es wurde nichts gespeichert.";
    // A single common word is enough here, so this test comes after the more specific ones.
    if (Enthaelt(m, "full"))
        return "Das Archiv " + wo +
               " hat keinen Platz mehr (Datentr\xE4ger voll); es wurde nichts gespeichert.";
    if (f.function == "SQLDriverConnect")
        return "Keine Verbindung zum Archiv " + wo + ": " + m;
    return "Fehler im Archiv " + wo + " (" + f.function + ", SQLSTATE " + f.sqlState + "): " + m;
}

std::string Archive::Fail(const DbFehler& f) const {
    return ArchiveFehlerText(f, target_.description);
}

// Text inside the program is Windows-1252; it is converted only for a dialect that stores UTF-8.
// The reading methods convert back by the same flag.
std::string Archive::Text(const std::string& cp1252) const {
    return target_.dialect->utf8 ? Cp1252ToUtf8(cp1252) : cp1252;
}

// Returns an archive whose schema is usable, or null with the reason in message. Reading never
// changes the schema; the other mode raises it to at least the requested version.
std::unique_ptr<Archive> Archive::Open(DbSystem& system, const ArchiveTarget& target, Mode mode,
                                       std::string* message, int version) {
    DbFehler f;
    // An embedded database gets the lock wait time in its connection string. For a server the
    // password is added only if one is set; otherwise the string goes out unchanged.
    const std::string connection =
        target.embedded           ? target.connection + ";Timeout=" + std::to_string(target.lockWaitMs)
        : target.password.empty() ? target.connection
                                  : WithPassword(target.connection, target.password);
    auto db = system.Connect(connection, &f);
    if (!db) {
        *message = ArchiveFehlerText(f, target.description);
        return nullptr;
    }
    // The caller's target is const, so the dialect is corrected in a copy. What the connected
    // product reports takes precedence; if it is not recognised, the target's own dialect stays.
    ArchiveTarget ziel = target;
    if (const ArchiveDialect* d = DialectOfProduct(db->DbmsName()))
        ziel.dialect = d;
    std::unique_ptr<Archive> a(new Archive(std::move(db), std::move(ziel)));
    int stand = 0;
    int fehlschlaege = 0;
    // Each round reads the version afresh and takes at most one step. From 0 to a wanted version 2
    // it runs Migrate(1), reads 1, runs Migrate(2), reads 2 and leaves the loop.
    for (;;) {
        const auto gelesen = a->StoredVersion(message);
        if (!gelesen)
            return nullptr;
        stand = *gelesen;
        // Checked before the mode is looked at, so a schema newer than this program is refused for
        // reading as well.
        if (stand > archive_sql::kSchemaVersion) {
            *message =
                "Das Archiv " + target.description + " hat die Schemaversion " + std::to_string(stand) +
                "; dieses Programm kennt nur die Versionen bis " +
                std::to_string(archive_sql::kSchemaVersion) +
                ". Das Archiv bleibt unver\xE4ndert; bitte eine neuere Version von Kalvoran verwenden.";
            return nullptr;
        }
        if (mode == Mode::Read && stand == 0) {
            *message = "Das Archiv " + target.description + " enth\xE4lt noch keine Datens\xE4tze.";
            return nullptr;
        }
        if (mode == Mode::Read || stand >= version)
            break;
        // Kept apart from message, which the version check after a failed step may overwrite; this
        // first cause is what the user should see in the end.
        std::string fehler;
        if (a->Migrate(stand + 1, &fehler))
            continue;
        // Another collector may have taken the same step at the same moment:
        // then its schema stands and this one goes on from there.
        // Two that collided both may have rolled back: a few more tries.
        const auto after = a->StoredVersion(message);
        if (!after)
            return nullptr;
        // Only failures without progress count. If another program has raised the version
        // meanwhile, the loop simply goes on; the third failure at an unchanged version gives up.
        if (*after <= stand && ++fehlschlaege >= 3) {
            *message = fehler;
            return nullptr;
        }
    }
    a->version_ = stand;
    return a;
}

// Three outcomes must be kept apart: no value means the query failed, 0 means there is no version
// table yet, and anything else is the stored version. Open migrates from 0 but stops when there is
// no value.
std::optional<int> Archive::StoredVersion(std::string* message) {
    bool vorhanden = false;
    if (!TableExists("schema_version", &vorhanden, message))
        return std::nullopt;
    if (!vorhanden)
        return 0;
    return ReadVersion(message);
}

// The return value tells whether the question could be answered, exists holds the answer. A result
// without a row means that the table does not exist.
bool Archive::TableExists(const char* name, bool* exists, std::string* message) {
    std::vector<std::vector<std::string>> zeilen;
    DbFehler f;
    if (!db_->QueryWith(target_.dialect->tableExists, {TextParam(64)}, {T(name)}, {32}, &f)) {
        *message = Fail(f);
        return false;
    }
    std::vector<std::string> spalten;
    const DbFetch r = db_->Fetch(spalten, &f);
    if (r == DbFetch::Fehler) {
        *message = Fail(f);
        return false;
    }
    *exists = r == DbFetch::Zeile && Int(spalten[0]) > 0;
    // To the end: an open cursor keeps a read lock that would stop writers.
    std::vector<std::string> rest;
    while (r == DbFetch::Zeile && db_->Fetch(rest, &f) == DbFetch::Zeile) {
    }
    return true;
}

std::optional<int> Archive::ReadVersion(std::string* message) {
    std::vector<std::vector<std::string>> zeilen;
    if (!Query(archive_sql::SchemaVersion(), {}, 1, &zeilen, message))
        return std::nullopt;
    // A version table without a value is an error and not version 0; otherwise Open would run the
    // first migration on an archive that already has tables.
    if (zeilen.empty() || zeilen[0][0].empty()) {
        *message = "Das Archiv " + target_.description +
                   " hat eine leere Versionstabelle; es wird nicht ver\xE4ndert.";
        return std::nullopt;
    }
    return static_cast<int>(Int(zeilen[0][0]));
}

// Runs the statements of one schema step in one transaction, so that a failure leaves the archive
// at its previous version. A dialect without a migration lock goes straight to the statements.
bool Archive::Migrate(int version, std::string* message) {
    if (!db_->BeginTransaction()) {
        *message = "Das Archiv " + target_.description + " unterst\xFCtzt keine Transaktionen.";
        return false;
    }
    DbFehler f;
    if (target_.dialect->migrationLock) {
        if (!db_->Execute(target_.dialect->migrationLock, &f)) {
            db_->Rollback();
            *message = Fail(f);
            return false;
        }
        // Another program may have migrated while this one waited for the
        // lock: then there is nothing left to do.
        const auto v = StoredVersion(message);
        // The version is read again only under the lock, because the value Open saw may be
        // outdated by now. If the step is already done, the rollback ends the empty transaction
        // and the result is true; if reading failed, it is false and message is already set.
        if (!v || *v >= version) {
            db_->Rollback();
            return v.has_value();
        }
    }
    for (const std::string& sql : archive_sql::Migration(version, *target_.dialect)) {
        if (!db_->Execute(sql, &f)) {
            db_->Rollback();
            *message = Fail(f);
            return false;
        }
    }
    if (!db_->Commit(&f)) {
        db_->Rollback();
        *message = Fail(f);
        return false;
    }
    return true;
}

// Repeats the whole import as long as it fails through a conflict that the dialect lists in
// retryStates. Other errors return at once. ImportOnce rolls back and resets the counts, so a new
// attempt starts from nothing.
template <class Satz>
bool Archive::Import(ArchiveKind kind, std::span<const Satz> records, Station station,
                     const std::string& quelle, ArchiveCounts* counts, std::string* message) {
    // Clock and object address both go into the seed, so that writers starting at the same moment
    // are unlikely to draw the same waits.
    std::minstd_rand zufall(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                              reinterpret_cast<std::uintptr_t>(this)));
    for (int versuch = 0;; ++versuch) {
        // ImportOnce does not set this on every failure, for example when no transaction can
        // begin. Without the reset, the conflict of an earlier attempt would be taken for the
        // current one.
        letzterFehler_ = {};
        if (ImportOnce(kind, records, station, quelle, counts, message))
            return true;
        bool konflikt = false;
        // The list may contain null entries, which are skipped.
        for (const char* state : target_.dialect->retryStates)
            konflikt = konflikt || (state && letzterFehler_.sqlState == state);
        if (!konflikt)
            return false;
        if (versuch == kRetries) {
            *message += " (" + std::to_string(kRetries + 1) +
                        " Versuche, jedes Mal im Konflikt mit einem anderen Schreiber; bitte sp\xE4ter mit "
                        "\"kalvoran-cli archive import\" nachholen.)";
            return false;
        }
        // The waits are 50, 100, 200, 400 and 800 ms, each with 0 to 49 ms added. With the first
        // attempt that makes six tries.
        const int warten = (kFirstBackoffMs << versuch) + static_cast<int>(zufall() % kFirstBackoffMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(warten));
    }
}

// One attempt: numbers and sorts the records, inserts them in blocks, then updates the projects of
// charges that were already stored. All of it lies in one transaction. The counts are meaningful
// only when it returns true.
template <class Satz>
bool Archive::ImportOnce(ArchiveKind kind, std::span<const Satz> records, Station station,
                         const std::string& quelle, ArchiveCounts* counts, std::string* message) {
    constexpr bool geb = std::is_same_v<Satz, GebSatz>;
    *counts = {};
    if (records.empty())
        return true;
    const bool utf8 = target_.dialect->utf8;
    // Cut first and converted afterwards: in Windows-1252 a character is one byte, so the cut
    // cannot split a UTF-8 sequence.
    const std::string standort = Text(target_.standort.substr(0, kStandortMax));
    const std::string datei = Text(quelle.substr(0, kSourceMax));
    const std::string wann = Jetzt();

    // The description of one row: identity, project for charges only, source, import time. The
    // values further down are pushed in the same order.
    std::vector<DbParameter> parameter = IdentitaetsParameter(kind, utf8);
    if (geb)
        parameter.push_back(Number());
    parameter.push_back(TextParam(kSourceMax * (utf8 ? 3 : 1)));
    parameter.push_back(TextParam(19));

    if (!db_->BeginTransaction()) {
        *message = "Das Archiv " + target_.description + " unterst\xFCtzt keine Transaktionen.";
        return false;
    }
    DbFehler f;
    // Ends a failed attempt. The error is also kept in letzterFehler_, where Import looks for a
    // state worth a retry.
    auto abbrechen = [&] {
        db_->Rollback();
        letzterFehler_ = f;
        *message = Fail(f);
        return false;
    };
    // Occurrences are counted in the file's order; the rows then go in one
    // order every writer shares (time, identity, occurrence), so that two
    // writers of the same records wait for each other but never deadlock.
    struct Row {
        std::int64_t time;
        std::string key;
        std::int32_t occurrence;
        // Sorting breaks up the file's order; this leads back to the record.
        std::size_t index;
    };
    std::vector<Row> zeilen;
    zeilen.reserve(records.size());
    std::map<std::string, std::int32_t> gezaehlt;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Satz& s = records[i];
        std::string k = Schluessel(s);
        // Three equal records get 1, 2 and 3 and are all kept. The same file imported again yields
        // the same numbers, so its rows are recognised as present and not added a second time.
        const std::int32_t vorkommen = ++gezaehlt[k];
        zeilen.push_back(
            {ArchiveTime(s.Jahr, s.Monat, s.Tag, s.Stunde, s.Minute), std::move(k), vorkommen, i});
    }
    std::sort(zeilen.begin(), zeilen.end(), [](const Row& a, const Row& b) {
        return std::tie(a.time, a.key, a.occurrence) < std::tie(b.time, b.key, b.occurrence);
    });
    // Records that may be there already, for the project's update: of a
    // statement that skipped some, all of its rows (the update changes no
    // row that the statement inserted, which has the file's project).
    std::vector<std::pair<std::size_t, std::int32_t>> schonDa; // record, occurrence
    std::vector<DbValue> werte;
    // At least one row per statement: with a step of 0 the loop below would never advance.
    const std::size_t jeInsert = std::max(1u, target_.dialect->insertRows);
    std::size_t vorbereitet = 0;
    for (std::size_t start = 0; start < zeilen.size(); start += jeInsert) {
        const std::size_t anzahl = std::min(jeInsert, zeilen.size() - start);
        // The statement depends on the number of rows and is prepared again only when that
        // changes. With 25 rows in blocks of 10, the blocks are 10, 10 and 5, which takes two
        // preparations.
        if (anzahl != vorbereitet) {
            std::vector<DbParameter> p;
            p.reserve(parameter.size() * anzahl);
            for (std::size_t r = 0; r < anzahl; ++r)
                p.insert(p.end(), parameter.begin(), parameter.end());
            if (!db_->PrepareInsert(archive_sql::Insert(kind, *target_.dialect, anzahl), p, &f))
                return abbrechen();
            vorbereitet = anzahl;
        }
        werte.clear();
        for (std::size_t r = start; r < start + anzahl; ++r) {
            const Satz& s = records[zeilen[r].index];
            werte.push_back(T(standort));
            werte.push_back(Z(static_cast<std::int32_t>(station)));
            BindIdentity(s, werte);
            werte.push_back(Z(zeilen[r].occurrence));
            if constexpr (geb)
                werte.push_back(Z(s.Projekt));
            werte.push_back(T(datei));
            werte.push_back(T(wann));
        }
        if (!db_->ZeileEinfuegen(werte, &f))
            return abbrechen();
        const long long n = db_->ChangedRows();
        // The counts and the choice of rows for the project update rest on this number, so a
        // driver that reports none, or more than were sent, ends the import.
        if (n < 0 || static_cast<unsigned long long>(n) > anzahl) {
            f = {-1, "SQLRowCount", "", "der Treiber meldet die eingef\xFCgten Zeilen nicht"};
            return abbrechen();
        }
        // If 10 rows were sent and 7 inserted, 7 count as new and 3 as already present.
        counts->neu += static_cast<std::size_t>(n);
        counts->vorhanden += anzahl - static_cast<std::size_t>(n);
        if (static_cast<std::size_t>(n) < anzahl) {
            for (std::size_t r = start; r < start + anzahl; ++r)
                schonDa.emplace_back(zeilen[r].index, zeilen[r].occurrence);
        }
    }
    if constexpr (geb) {
        // The project is the one field the user edits: a file saved after
        // the edit carries the newer one.
        if (!schonDa.empty()) {
            // The new project comes first, then the identity with the occurrence, then the project
            // once more.
            std::vector<DbParameter> p{Number()};
            for (const DbParameter& x : IdentitaetsParameter(kind, utf8))
                p.push_back(x);
            p.push_back(Number());
            if (!db_->PrepareInsert(archive_sql::UpdateProject(), p, &f))
                return abbrechen();
            for (const auto& [i, vorkommen] : schonDa) {
                const GebSatz& s = records[i];
                werte.clear();
                werte.push_back(Z(s.Projekt));
                werte.push_back(T(standort));
                werte.push_back(Z(static_cast<std::int32_t>(station)));
                BindIdentity(s, werte);
                werte.push_back(Z(vorkommen));
                // The second project value belongs to the comparison that leaves rows with the
                // same project untouched; so projekte counts only real changes.
                werte.push_back(Z(s.Projekt));
                if (!db_->ZeileEinfuegen(werte, &f))
                    return abbrechen();
                if (db_->ChangedRows() > 0)
                    ++counts->projekte;
            }
        }
    }
    // Inserts and project updates become visible together here, so a file is taken over whole or
    // not at all.
    if (!db_->Commit(&f))
        return abbrechen();
    return true;
}

bool Archive::ImportCharges(std::span<const GebSatz> records, Station station, const std::string& quelle,
                            ArchiveCounts* counts, std::string* message) {
    return Import(ArchiveKind::Charges, records, station, quelle, counts, message);
}

bool Archive::ImportCalls(std::span<const AnrSatz> records, Station station, const std::string& quelle,
                          ArchiveCounts* counts, std::string* message) {
    return Import(ArchiveKind::Calls, records, station, quelle, counts, message);
}

// Runs a query and collects all rows as text. Numbers are bound before texts, so the statement
// must have its placeholders in that order. Earlier content of zeilen is dropped once the query
// has run; after a failed fetch it may hold part of the rows.
bool Archive::Query(const std::string& sql, const std::vector<std::int64_t>& zahlen, std::size_t spalten,
                    std::vector<std::vector<std::string>>* zeilen, std::string* message,
                    const std::vector<std::string>& texts) {
    std::vector<DbParameter> p(zahlen.size(), Gross());
    std::vector<DbValue> w;
    for (const std::int64_t z : zahlen)
        w.push_back(G(z));
    for (const std::string& t : texts) {
        p.push_back(TextParam(kStandortMax * 3));
        w.push_back(T(Text(t.substr(0, kStandortMax))));
    }
    DbFehler f;
    // A site of 64 characters takes up to three bytes each in UTF-8.
    if (!db_->QueryWith(sql, p, w, std::vector<std::size_t>(spalten, kStandortMax * 3 + 1), &f)) {
        *message = Fail(f);
        return false;
    }
    zeilen->clear();
    std::vector<std::string> zeile;
    for (;;) {
        const DbFetch r = db_->Fetch(zeile, &f);
        if (r == DbFetch::Ende)
            return true;
        if (r == DbFetch::Fehler) {
            *message = Fail(f);
            return false;
        }
        zeilen->push_back(zeile);
    }
}

// Reads the charges of a period as records, binding the two limits first and then one text for
// each site. It fetches row by row itself, because its columns need different buffer sizes and
// each row is converted directly.
bool Archive::Charges(std::int64_t von, std::int64_t bis, std::vector<ArchivedCharge>* out,
                      std::string* message, const std::vector<std::string>& standorte) {
    DbFehler f;
    std::vector<DbParameter> p{Gross(), Gross()};
    std::vector<DbValue> w{G(von), G(bis)};
    for (const std::string& s : standorte) {
        p.push_back(TextParam(kStandortMax * 3));
        w.push_back(T(Text(s.substr(0, kStandortMax))));
    }
    // Ten columns: nine short ones, and last the site, which needs up to 192 bytes in UTF-8 and
    // one more for the end.
    std::vector<std::size_t> puffer(10, 32);
    puffer[9] = kStandortMax * 3 + 1;
    if (!db_->QueryWith(archive_sql::ChargesInPeriod(standorte.size()), p, w, puffer, &f)) {
        *message = Fail(f);
        return false;
    }
    out->clear();
    std::vector<std::string> z;
    for (;;) {
        const DbFetch r = db_->Fetch(z, &f);
        if (r == DbFetch::Ende)
            return true;
        if (r == DbFetch::Fehler) {
            *message = Fail(f);
            return false;
        }
        ArchivedCharge c;
        GebSatz& s = c.satz;
        const std::int64_t time = Int(z[0]);
        // Undoes ArchiveTime two digits at a time: 202412312359 gives minute 59, hour 23, day 31,
        // month 12 and, without the century, year 24.
        s.Minute = static_cast<std::uint8_t>(time % 100);
        s.Stunde = static_cast<std::uint8_t>(time / 100 % 100);
        s.Tag = static_cast<std::uint8_t>(time / 10000 % 100);
        s.Monat = static_cast<std::uint8_t>(time / 1000000 % 100);
        s.Jahr = static_cast<std::uint8_t>(time / 100000000 % 100);
        s.Port = static_cast<std::uint8_t>(Int(z[1]));
        s.Msn = static_cast<std::uint8_t>(Int(z[2]));
        s.Tln = static_cast<std::uint8_t>(Int(z[3]));
        s.Dauer = static_cast<std::uint32_t>(Int(z[4]));
        s.Betrag = static_cast<std::uint32_t>(Int(z[5]));
        NumberFromHex(z[6], s.Nummer);
        s.Projekt = static_cast<std::uint16_t>(Int(z[7]));
        // Only 1 stands for station B; any other value is read as A.
        c.station = Int(z[8]) == 1 ? Station::B : Station::A;
        c.site = target_.dialect->utf8 ? Utf8ToCp1252(z[9]) : z[9];
        out->push_back(c);
    }
}

// A result without rows counts as 0, so false always means that the query failed.
bool Archive::Count(ArchiveKind kind, std::int64_t von, std::int64_t bis, std::uint64_t* anzahl,
                    std::string* message) {
    std::vector<std::vector<std::string>> z;
    if (!Query(archive_sql::CountInPeriod(kind), {von, bis}, 1, &z, message))
        return false;
    *anzahl = z.empty() ? 0 : static_cast<std::uint64_t>(Int(z[0][0]));
    return true;
}

// Expects five columns: the group's name as text, converted back to Windows-1252 where needed, and
// four numbers. The tariff value and the period are bound ahead of the sites, as Query requires.
bool Archive::Totals(const std::string& key, std::uint16_t ptt, std::int64_t von, std::int64_t bis,
                     std::vector<ArchiveTotal>* out, std::string* message,
                     const std::vector<std::string>& standorte) {
    std::vector<std::vector<std::string>> z;
    if (!Query(archive_sql::ChargeTotals(key, standorte.size()), {ptt, von, bis}, 5, &z, message, standorte))
        return false;
    out->clear();
    for (const auto& r : z) {
        out->push_back({target_.dialect->utf8 ? Utf8ToCp1252(r[0]) : r[0],
                        static_cast<std::uint64_t>(Int(r[1])), static_cast<std::uint64_t>(Int(r[2])),
                        static_cast<std::uint64_t>(Int(r[3])), static_cast<std::uint64_t>(Int(r[4]))});
    }
    return true;
}

// Each row holds the year, the station and three numbers that are passed on in column order; the
// station is decoded as in Charges.
bool Archive::Years(ArchiveKind kind, std::vector<ArchiveYear>* out, std::string* message) {
    std::vector<std::vector<std::string>> z;
    if (!Query(archive_sql::YearsAndStations(kind), {}, 5, &z, message))
        return false;
    out->clear();
    for (const auto& r : z) {
        out->push_back({static_cast<int>(Int(r[0])), Int(r[1]) == 1 ? Station::B : Station::A,
                        static_cast<std::uint64_t>(Int(r[2])), Int(r[3]), Int(r[4])});
    }
    return true;
}

// The size is optional information: a dialect without a size query and a failed query both give no
// value, and the error text is dropped.
std::optional<std::uint64_t> Archive::Size() {
    if (!target_.dialect->sizeQuery)
        return std::nullopt;
    std::vector<std::vector<std::string>> z;
    std::string m;
    if (!Query(target_.dialect->sizeQuery, {}, 1, &z, &m) || z.empty())
        return std::nullopt;
    return static_cast<std::uint64_t>(Int(z[0][0]));
}

} // namespace kalvoran
