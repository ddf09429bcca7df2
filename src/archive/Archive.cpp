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

constexpr std::size_t kStandortMax = 64;
constexpr std::size_t kSourceMax = 1024;
// How often a file's import is tried again after a conflict with another
// writer, and the first wait (doubled each time, with a random part so that
// the writers that collided do not meet again).
constexpr int kRetries = 5;
constexpr int kFirstBackoffMs = 50;

DbParameter Zahl() {
    return DbParameter{false, 0, false};
}
DbParameter Gross() {
    return DbParameter{false, 0, true};
}
DbParameter TextParam(std::size_t n) {
    return DbParameter{true, n, false};
}
DbWert Z(std::int32_t v) {
    DbWert w;
    w.zahl = v;
    return w;
}
DbWert G(std::int64_t v) {
    DbWert w;
    w.bigint = v;
    return w;
}
DbWert T(std::string v) {
    DbWert w;
    w.text = std::move(v);
    return w;
}

std::string Jetzt() {
    const LocalDateTime t = CurrentClock().Now();
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return puffer;
}

std::int64_t Int(const std::string& s) {
    return std::strtoll(s.c_str(), nullptr, 10);
}

bool Enthaelt(const std::string& text, const char* teil) {
    return ToLower1252(text).find(teil) != std::string::npos;
}

// The identity values of a record after site and station, in the order the
// statements bind them.
void BindIdentity(const GebSatz& s, std::vector<DbWert>& w) {
    w.push_back(G(ArchiveTime(s.Jahr, s.Monat, s.Tag, s.Stunde, s.Minute)));
    w.push_back(Z(s.Port));
    w.push_back(Z(s.Msn));
    w.push_back(Z(s.Tln));
    w.push_back(G(s.Dauer));
    w.push_back(G(s.Betrag));
    w.push_back(T(NumberHex(s.Nummer)));
}
void BindIdentity(const AnrSatz& s, std::vector<DbWert>& w) {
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
    Satz kopie = s;
    if constexpr (std::is_same_v<Satz, GebSatz>)
        kopie.Projekt = 0;
    kopie.Write(b);
    return std::string(reinterpret_cast<const char*>(b), Satz::kGroesse);
}

std::vector<DbParameter> IdentitaetsParameter(ArchiveKind kind, bool utf8) {
    const std::size_t faktor = utf8 ? 3 : 1;
    std::vector<DbParameter> p{
        TextParam(kStandortMax * faktor), Zahl(), Gross(), Zahl(), Zahl(), Zahl(), Gross()};
    if (kind == ArchiveKind::Charges)
        p.push_back(Gross());
    p.push_back(TextParam(24));
    p.push_back(Zahl());
    return p;
}

} // namespace

std::int64_t ArchiveTime(std::uint8_t jahr, std::uint8_t monat, std::uint8_t tag, std::uint8_t stunde,
                         std::uint8_t minute) {
    const std::int64_t j = jahr < 50 ? 2000 + jahr : 1900 + jahr;
    return (((j * 100 + monat) * 100 + tag) * 100 + stunde) * 100 + minute;
}

std::int64_t DayStart(int jahr4, int monat, int tag) {
    return ((static_cast<std::int64_t>(jahr4) * 100 + monat) * 100 + tag) * 10000;
}

std::int64_t DayEnd(int jahr4, int monat, int tag) {
    return DayStart(jahr4, monat, tag) + 2359;
}

std::string NumberHex(const Rufnummer& nummer) {
    static const char ziffern[] = "0123456789ABCDEF";
    std::string s;
    for (const std::uint8_t b : nummer) {
        s += ziffern[b >> 4];
        s += ziffern[b & 0x0F];
    }
    return s;
}

bool NumberFromHex(const std::string& hex, Rufnummer& nummer) {
    if (hex.size() != nummer.size() * 2)
        return false;
    auto wert = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < nummer.size(); ++i) {
        const int h = wert(hex[2 * i]), l = wert(hex[2 * i + 1]);
        if (h < 0 || l < 0)
            return false;
        nummer[i] = static_cast<std::uint8_t>(h * 16 + l);
    }
    return true;
}

std::string ArchiveFehlerText(const DbFehler& f, const std::string& wo) {
    const std::string& m = f.meldung;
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
    if (f.funktion == "SQLDriverConnect" &&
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
    if (Enthaelt(m, "full"))
        return "Das Archiv " + wo +
               " hat keinen Platz mehr (Datentr\xE4ger voll); es wurde nichts gespeichert.";
    if (f.funktion == "SQLDriverConnect")
        return "Keine Verbindung zum Archiv " + wo + ": " + m;
    return "Fehler im Archiv " + wo + " (" + f.funktion + ", SQLSTATE " + f.sqlState + "): " + m;
}

std::string Archive::Fail(const DbFehler& f) const {
    return ArchiveFehlerText(f, target_.description);
}

std::string Archive::Text(const std::string& cp1252) const {
    return target_.dialect->utf8 ? Cp1252ToUtf8(cp1252) : cp1252;
}

std::unique_ptr<Archive> Archive::Open(DbSystem& system, const ArchiveTarget& target, Mode mode,
                                       std::string* meldung, int version) {
    DbFehler f;
    const std::string verbindung =
        target.embedded           ? target.connection + ";Timeout=" + std::to_string(target.lockWaitMs)
        : target.password.empty() ? target.connection
                                  : WithPassword(target.connection, target.password);
    auto db = system.Verbinden(verbindung, &f);
    if (!db) {
        *meldung = ArchiveFehlerText(f, target.description);
        return nullptr;
    }
    ArchiveTarget ziel = target;
    if (const ArchiveDialect* d = DialectOfProduct(db->DbmsName()))
        ziel.dialect = d;
    std::unique_ptr<Archive> a(new Archive(std::move(db), std::move(ziel)));
    int stand = 0;
    int fehlschlaege = 0;
    for (;;) {
        const auto gelesen = a->StoredVersion(meldung);
        if (!gelesen)
            return nullptr;
        stand = *gelesen;
        if (stand > archive_sql::kSchemaVersion) {
            *meldung =
                "Das Archiv " + target.description + " hat die Schemaversion " + std::to_string(stand) +
                "; dieses Programm kennt nur die Versionen bis " +
                std::to_string(archive_sql::kSchemaVersion) +
                ". Das Archiv bleibt unver\xE4ndert; bitte eine neuere Version von Kalvoran verwenden.";
            return nullptr;
        }
        if (mode == Mode::Read && stand == 0) {
            *meldung = "Das Archiv " + target.description + " enth\xE4lt noch keine Datens\xE4tze.";
            return nullptr;
        }
        if (mode == Mode::Read || stand >= version)
            break;
        std::string fehler;
        if (a->Migrate(stand + 1, &fehler))
            continue;
        // Another collector may have taken the same step at the same moment:
        // then its schema stands and this one goes on from there.
        // Two that collided both may have rolled back: a few more tries.
        const auto danach = a->StoredVersion(meldung);
        if (!danach)
            return nullptr;
        if (*danach <= stand && ++fehlschlaege >= 3) {
            *meldung = fehler;
            return nullptr;
        }
    }
    a->version_ = stand;
    return a;
}

std::optional<int> Archive::StoredVersion(std::string* meldung) {
    bool vorhanden = false;
    if (!TableExists("schema_version", &vorhanden, meldung))
        return std::nullopt;
    if (!vorhanden)
        return 0;
    return ReadVersion(meldung);
}

bool Archive::TableExists(const char* name, bool* exists, std::string* meldung) {
    std::vector<std::vector<std::string>> zeilen;
    DbFehler f;
    if (!db_->QueryWith(target_.dialect->tableExists, {TextParam(64)}, {T(name)}, {32}, &f)) {
        *meldung = Fail(f);
        return false;
    }
    std::vector<std::string> spalten;
    const DbAbruf r = db_->Holen(spalten, &f);
    if (r == DbAbruf::Fehler) {
        *meldung = Fail(f);
        return false;
    }
    *exists = r == DbAbruf::Zeile && Int(spalten[0]) > 0;
    // To the end: an open cursor keeps a read lock that would stop writers.
    std::vector<std::string> rest;
    while (r == DbAbruf::Zeile && db_->Holen(rest, &f) == DbAbruf::Zeile) {
    }
    return true;
}

std::optional<int> Archive::ReadVersion(std::string* meldung) {
    std::vector<std::vector<std::string>> zeilen;
    if (!Query(archive_sql::SchemaVersion(), {}, 1, &zeilen, meldung))
        return std::nullopt;
    if (zeilen.empty() || zeilen[0][0].empty()) {
        *meldung = "Das Archiv " + target_.description +
                   " hat eine leere Versionstabelle; es wird nicht ver\xE4ndert.";
        return std::nullopt;
    }
    return static_cast<int>(Int(zeilen[0][0]));
}

bool Archive::Migrate(int version, std::string* meldung) {
    if (!db_->TransaktionBeginnen()) {
        *meldung = "Das Archiv " + target_.description + " unterst\xFCtzt keine Transaktionen.";
        return false;
    }
    DbFehler f;
    if (target_.dialect->migrationLock) {
        if (!db_->Ausfuehren(target_.dialect->migrationLock, &f)) {
            db_->Zuruecknehmen();
            *meldung = Fail(f);
            return false;
        }
        // Another program may have migrated while this one waited for the
        // lock: then there is nothing left to do.
        const auto v = StoredVersion(meldung);
        if (!v || *v >= version) {
            db_->Zuruecknehmen();
            return v.has_value();
        }
    }
    for (const std::string& sql : archive_sql::Migration(version, *target_.dialect)) {
        if (!db_->Ausfuehren(sql, &f)) {
            db_->Zuruecknehmen();
            *meldung = Fail(f);
            return false;
        }
    }
    if (!db_->Bestaetigen(&f)) {
        db_->Zuruecknehmen();
        *meldung = Fail(f);
        return false;
    }
    return true;
}

template <class Satz>
bool Archive::Import(ArchiveKind kind, std::span<const Satz> saetze, Station station,
                     const std::string& quelle, ArchiveCounts* counts, std::string* meldung) {
    std::minstd_rand zufall(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                              reinterpret_cast<std::uintptr_t>(this)));
    for (int versuch = 0;; ++versuch) {
        letzterFehler_ = {};
        if (ImportOnce(kind, saetze, station, quelle, counts, meldung))
            return true;
        bool konflikt = false;
        for (const char* state : target_.dialect->retryStates)
            konflikt = konflikt || (state && letzterFehler_.sqlState == state);
        if (!konflikt)
            return false;
        if (versuch == kRetries) {
            *meldung += " (" + std::to_string(kRetries + 1) +
                        " Versuche, jedes Mal im Konflikt mit einem anderen Schreiber; bitte sp\xE4ter mit "
                        "\"kalvoran-cli archive import\" nachholen.)";
            return false;
        }
        const int warten = (kFirstBackoffMs << versuch) + static_cast<int>(zufall() % kFirstBackoffMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(warten));
    }
}

template <class Satz>
bool Archive::ImportOnce(ArchiveKind kind, std::span<const Satz> saetze, Station station,
                         const std::string& quelle, ArchiveCounts* counts, std::string* meldung) {
    constexpr bool geb = std::is_same_v<Satz, GebSatz>;
    *counts = {};
    if (saetze.empty())
        return true;
    const bool utf8 = target_.dialect->utf8;
    const std::string standort = Text(target_.standort.substr(0, kStandortMax));
    const std::string datei = Text(quelle.substr(0, kSourceMax));
    const std::string wann = Jetzt();

    std::vector<DbParameter> parameter = IdentitaetsParameter(kind, utf8);
    if (geb)
        parameter.push_back(Zahl());
    parameter.push_back(TextParam(kSourceMax * (utf8 ? 3 : 1)));
    parameter.push_back(TextParam(19));

    if (!db_->TransaktionBeginnen()) {
        *meldung = "Das Archiv " + target_.description + " unterst\xFCtzt keine Transaktionen.";
        return false;
    }
    DbFehler f;
    auto abbrechen = [&] {
        db_->Zuruecknehmen();
        letzterFehler_ = f;
        *meldung = Fail(f);
        return false;
    };
    // Occurrences are counted in the file's order; the rows then go in one
    // order every writer shares (time, identity, occurrence), so that two
    // writers of the same records wait for each other but never deadlock.
    struct Row {
        std::int64_t time;
        std::string key;
        std::int32_t occurrence;
        std::size_t index;
    };
    std::vector<Row> zeilen;
    zeilen.reserve(saetze.size());
    std::map<std::string, std::int32_t> gezaehlt;
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        const Satz& s = saetze[i];
        std::string k = Schluessel(s);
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
    std::vector<DbWert> werte;
    const std::size_t jeInsert = std::max(1u, target_.dialect->insertRows);
    std::size_t vorbereitet = 0;
    for (std::size_t start = 0; start < zeilen.size(); start += jeInsert) {
        const std::size_t anzahl = std::min(jeInsert, zeilen.size() - start);
        if (anzahl != vorbereitet) {
            std::vector<DbParameter> p;
            p.reserve(parameter.size() * anzahl);
            for (std::size_t r = 0; r < anzahl; ++r)
                p.insert(p.end(), parameter.begin(), parameter.end());
            if (!db_->EinfuegenVorbereiten(archive_sql::Insert(kind, *target_.dialect, anzahl), p, &f))
                return abbrechen();
            vorbereitet = anzahl;
        }
        werte.clear();
        for (std::size_t r = start; r < start + anzahl; ++r) {
            const Satz& s = saetze[zeilen[r].index];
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
        if (n < 0 || static_cast<unsigned long long>(n) > anzahl) {
            f = {-1, "SQLRowCount", "", "der Treiber meldet die eingef\xFCgten Zeilen nicht"};
            return abbrechen();
        }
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
            std::vector<DbParameter> p{Zahl()};
            for (const DbParameter& x : IdentitaetsParameter(kind, utf8))
                p.push_back(x);
            p.push_back(Zahl());
            if (!db_->EinfuegenVorbereiten(archive_sql::UpdateProject(), p, &f))
                return abbrechen();
            for (const auto& [i, vorkommen] : schonDa) {
                const GebSatz& s = saetze[i];
                werte.clear();
                werte.push_back(Z(s.Projekt));
                werte.push_back(T(standort));
                werte.push_back(Z(static_cast<std::int32_t>(station)));
                BindIdentity(s, werte);
                werte.push_back(Z(vorkommen));
                werte.push_back(Z(s.Projekt));
                if (!db_->ZeileEinfuegen(werte, &f))
                    return abbrechen();
                if (db_->ChangedRows() > 0)
                    ++counts->projekte;
            }
        }
    }
    if (!db_->Bestaetigen(&f))
        return abbrechen();
    return true;
}

bool Archive::ImportCharges(std::span<const GebSatz> saetze, Station station, const std::string& quelle,
                            ArchiveCounts* counts, std::string* meldung) {
    return Import(ArchiveKind::Charges, saetze, station, quelle, counts, meldung);
}

bool Archive::ImportCalls(std::span<const AnrSatz> saetze, Station station, const std::string& quelle,
                          ArchiveCounts* counts, std::string* meldung) {
    return Import(ArchiveKind::Calls, saetze, station, quelle, counts, meldung);
}

bool Archive::Query(const std::string& sql, const std::vector<std::int64_t>& zahlen, std::size_t spalten,
                    std::vector<std::vector<std::string>>* zeilen, std::string* meldung,
                    const std::vector<std::string>& texte) {
    std::vector<DbParameter> p(zahlen.size(), Gross());
    std::vector<DbWert> w;
    for (const std::int64_t z : zahlen)
        w.push_back(G(z));
    for (const std::string& t : texte) {
        p.push_back(TextParam(kStandortMax * 3));
        w.push_back(T(Text(t.substr(0, kStandortMax))));
    }
    DbFehler f;
    // A site of 64 characters takes up to three bytes each in UTF-8.
    if (!db_->QueryWith(sql, p, w, std::vector<std::size_t>(spalten, kStandortMax * 3 + 1), &f)) {
        *meldung = Fail(f);
        return false;
    }
    zeilen->clear();
    std::vector<std::string> zeile;
    for (;;) {
        const DbAbruf r = db_->Holen(zeile, &f);
        if (r == DbAbruf::Ende)
            return true;
        if (r == DbAbruf::Fehler) {
            *meldung = Fail(f);
            return false;
        }
        zeilen->push_back(zeile);
    }
}

bool Archive::Charges(std::int64_t von, std::int64_t bis, std::vector<ArchivedCharge>* out,
                      std::string* meldung, const std::vector<std::string>& standorte) {
    DbFehler f;
    std::vector<DbParameter> p{Gross(), Gross()};
    std::vector<DbWert> w{G(von), G(bis)};
    for (const std::string& s : standorte) {
        p.push_back(TextParam(kStandortMax * 3));
        w.push_back(T(Text(s.substr(0, kStandortMax))));
    }
    std::vector<std::size_t> puffer(10, 32);
    puffer[9] = kStandortMax * 3 + 1;
    if (!db_->QueryWith(archive_sql::ChargesInPeriod(standorte.size()), p, w, puffer, &f)) {
        *meldung = Fail(f);
        return false;
    }
    out->clear();
    std::vector<std::string> z;
    for (;;) {
        const DbAbruf r = db_->Holen(z, &f);
        if (r == DbAbruf::Ende)
            return true;
        if (r == DbAbruf::Fehler) {
            *meldung = Fail(f);
            return false;
        }
        ArchivedCharge c;
        GebSatz& s = c.satz;
        const std::int64_t zeit = Int(z[0]);
        s.Minute = static_cast<std::uint8_t>(zeit % 100);
        s.Stunde = static_cast<std::uint8_t>(zeit / 100 % 100);
        s.Tag = static_cast<std::uint8_t>(zeit / 10000 % 100);
        s.Monat = static_cast<std::uint8_t>(zeit / 1000000 % 100);
        s.Jahr = static_cast<std::uint8_t>(zeit / 100000000 % 100);
        s.Port = static_cast<std::uint8_t>(Int(z[1]));
        s.Msn = static_cast<std::uint8_t>(Int(z[2]));
        s.Tln = static_cast<std::uint8_t>(Int(z[3]));
        s.Dauer = static_cast<std::uint32_t>(Int(z[4]));
        s.Betrag = static_cast<std::uint32_t>(Int(z[5]));
        NumberFromHex(z[6], s.Nummer);
        s.Projekt = static_cast<std::uint16_t>(Int(z[7]));
        c.station = Int(z[8]) == 1 ? Station::B : Station::A;
        c.site = target_.dialect->utf8 ? Utf8ToCp1252(z[9]) : z[9];
        out->push_back(c);
    }
}

bool Archive::Count(ArchiveKind kind, std::int64_t von, std::int64_t bis, std::uint64_t* anzahl,
                    std::string* meldung) {
    std::vector<std::vector<std::string>> z;
    if (!Query(archive_sql::CountInPeriod(kind), {von, bis}, 1, &z, meldung))
        return false;
    *anzahl = z.empty() ? 0 : static_cast<std::uint64_t>(Int(z[0][0]));
    return true;
}

bool Archive::Totals(const std::string& key, std::uint16_t ptt, std::int64_t von, std::int64_t bis,
                     std::vector<ArchiveTotal>* out, std::string* meldung,
                     const std::vector<std::string>& standorte) {
    std::vector<std::vector<std::string>> z;
    if (!Query(archive_sql::ChargeTotals(key, standorte.size()), {ptt, von, bis}, 5, &z, meldung, standorte))
        return false;
    out->clear();
    for (const auto& r : z) {
        out->push_back({target_.dialect->utf8 ? Utf8ToCp1252(r[0]) : r[0],
                        static_cast<std::uint64_t>(Int(r[1])), static_cast<std::uint64_t>(Int(r[2])),
                        static_cast<std::uint64_t>(Int(r[3])), static_cast<std::uint64_t>(Int(r[4]))});
    }
    return true;
}

bool Archive::Years(ArchiveKind kind, std::vector<ArchiveYear>* out, std::string* meldung) {
    std::vector<std::vector<std::string>> z;
    if (!Query(archive_sql::YearsAndStations(kind), {}, 5, &z, meldung))
        return false;
    out->clear();
    for (const auto& r : z) {
        out->push_back({static_cast<int>(Int(r[0])), Int(r[1]) == 1 ? Station::B : Station::A,
                        static_cast<std::uint64_t>(Int(r[2])), Int(r[3]), Int(r[4])});
    }
    return true;
}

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
