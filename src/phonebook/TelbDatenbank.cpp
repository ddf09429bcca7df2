#include "phonebook/TelbDatenbank.h"

#include <cstdio>

#include "base/FileDialog.h"
#include "base/MessageBox.h"
#include "base/NativePath.h"
#include "base/StringTable.h"
#include "base/Win1252.h"
#include "phonebook/Rufnummer.h"
#include "phonebook/Telefonbuch.h"
#include "settings/Grundeinst.h"

namespace kalvoran {
namespace {

constexpr char kSqlite3[] = "SQLite3";
constexpr std::size_t kSpalten = 12;
// Text sizes of the twelve columns in the order of TelbImpExpNames (after the
// table name): eight address fields, two numbers, Kwz, Kommentar.
constexpr std::size_t kGroessen[kSpalten] = {41, 41, 41, 41, 41, 41, 41, 41, 25, 25, 10, 128};
constexpr std::size_t kKwzSpalte = 10;
// Five digits and the terminator: the export writes the T9 bit as 32768 + Kwz.
constexpr std::size_t kKwzPuffer = 6;

bool EndetAufMdb(const std::string& beschreibung) {
    const std::size_t punkt = beschreibung.rfind('.');
    return punkt != std::string::npos && beschreibung.compare(punkt, 4, ".mdb") == 0;
}

DbTreiber AccessTreiber(const std::string& name) {
    return {DbTreiber::Access, name, name, "*.mdb", "mdb"};
}

DbTreiber SqliteTreiber(const std::string& name) {
    return {DbTreiber::SQLite3, name, "SQLite-Datenbank (*.db *.sqlite)", "*.db *.sqlite", "db"};
}

std::string Aufzaehlung(const std::vector<std::string>& spalten, std::size_t von, std::size_t bis) {
    std::string s;
    for (std::size_t i = von; i < bis; ++i) {
        if (i > von)
            s += ", ";
        s += spalten[i];
    }
    return s;
}

std::string CreateTelb(const TelbSqlNamen& n) {
    std::string s = "create table " + n.tabelle + "(";
    for (std::size_t i = 0; i < kSpalten; ++i) {
        if (i > 0)
            s += ", ";
        s += n.spalten[i] + " text(" + std::to_string(kGroessen[i]) + ")";
    }
    return s + ")";
}

// The SQLite3 driver keeps texts as UTF-8, which every other program that
// opens such a file expects; the program's texts are Windows-1252. This
// converts on the way in and out, and holds the limits in characters.
class Utf8Verbindung final : public DbVerbindung {
public:
    explicit Utf8Verbindung(std::unique_ptr<DbVerbindung> echt) : echt_(std::move(echt)) {}
    bool Ausfuehren(const std::string& sql, DbFehler* f) override {
        return Zurueck(echt_->Ausfuehren(Cp1252ToUtf8(sql), f), f);
    }
    bool EinfuegenVorbereiten(const std::string& sql, const std::vector<DbParameter>& p,
                              DbFehler* f) override {
        std::vector<DbParameter> weit = p;
        for (DbParameter& q : weit)
            q.groesse *= 3;
        return Zurueck(echt_->EinfuegenVorbereiten(Cp1252ToUtf8(sql), weit, f), f);
    }
    bool ZeileEinfuegen(const std::vector<DbWert>& w, DbFehler* f) override {
        std::vector<DbWert> u = w;
        for (DbWert& x : u)
            x.text = Cp1252ToUtf8(x.text);
        return Zurueck(echt_->ZeileEinfuegen(u, f), f);
    }
    bool Abfragen(const std::string& sql, const std::vector<std::size_t>& puffer, DbFehler* f) override {
        grenzen_.clear();
        std::vector<std::size_t> weit;
        for (const std::size_t p : puffer) {
            grenzen_.push_back(p - 1);
            weit.push_back((p - 1) * 3 + 1);
        }
        return Zurueck(echt_->Abfragen(Cp1252ToUtf8(sql), weit, f), f);
    }
    DbAbruf Holen(std::vector<std::string>& spalten, DbFehler* f) override {
        const DbAbruf a = echt_->Holen(spalten, f);
        if (a == DbAbruf::Fehler)
            Zurueck(false, f);
        if (a != DbAbruf::Zeile)
            return a;
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            spalten[i] = Utf8ToCp1252(spalten[i]);
            // What a buffer of the limit's size would have cut.
            if (i < grenzen_.size() && spalten[i].size() > grenzen_[i]) {
                *f = {SQL_SUCCESS_WITH_INFO_WERT, "SQLFetch", "01004", "String data, right truncated"};
                return DbAbruf::Fehler;
            }
        }
        return a;
    }
    bool TransaktionBeginnen() override { return echt_->TransaktionBeginnen(); }
    bool Bestaetigen(DbFehler* f) override { return Zurueck(echt_->Bestaetigen(f), f); }
    void Zuruecknehmen() override { echt_->Zuruecknehmen(); }

private:
    static constexpr int SQL_SUCCESS_WITH_INFO_WERT = 1;
    static bool Zurueck(bool ok, DbFehler* f) {
        if (!ok && f)
            f->meldung = Utf8ToCp1252(f->meldung);
        return ok;
    }
    std::unique_ptr<DbVerbindung> echt_;
    std::vector<std::size_t> grenzen_;
};

template <std::size_t N> std::string Feld(const char (&feld)[N]) {
    return std::string(FeldText(feld));
}

} // namespace

DbTreiber& DatenbankTreiber() {
    static DbTreiber slot;
    return slot;
}

DbTreiber TreiberWaehlen(const std::vector<std::string>& installiert) {
    DbTreiber gefunden;
    bool sqlite = false;
    for (const std::string& d : installiert) {
        if (EndetAufMdb(d))
            gefunden = AccessTreiber(d);
        else if (d == kSqlite3)
            sqlite = true;
    }
    if (gefunden.art == DbTreiber::Keiner && sqlite)
        gefunden = SqliteTreiber(kSqlite3);
    return gefunden;
}

DbTreiber TreiberNachName(const std::vector<std::string>& installiert, const std::string& name) {
    for (const std::string& d : installiert) {
        if (d != name)
            continue;
        if (EndetAufMdb(d))
            return AccessTreiber(d);
        DbTreiber t = SqliteTreiber(d);
        // Another file driver: named as the user gave it, addressed like the
        // SQLite3 one when it is one of its kind, else like Access.
        if (ToLower1252(d).find("sqlite") == std::string::npos)
            t = AccessTreiber(d);
        return t;
    }
    return {};
}

std::unique_ptr<DbVerbindung> DatenbankOeffnen(DbSystem& system, const DbTreiber& treiber,
                                               const std::string& pfad, bool anlegen, DbFehler* fehler) {
    auto db = system.Verbinden(VerbindungsText(treiber, pfad, anlegen), fehler);
    if (db && treiber.art == DbTreiber::SQLite3)
        return std::make_unique<Utf8Verbindung>(std::move(db));
    return db;
}

int DatenbankTreiberSuchen(DbSystem& system) {
    DbTreiber& slot = DatenbankTreiber();
    slot = {};
    std::vector<std::string> installiert;
    if (!system.InstallierteTreiber(&installiert))
        return 0;
    slot = TreiberWaehlen(installiert);
    return slot.art;
}

std::string VerbindungsText(const DbTreiber& treiber, const std::string& pfad, bool anlegen) {
    // The driver opens the file itself: it needs the file system's name, not
    // the program's Windows-1252 text.
    const std::string datei = NativePath(pfad);
    if (treiber.art == DbTreiber::SQLite3)
        return "Database=" + datei + (anlegen ? "" : ";NoCreat=1") + ";DRIVER={" + treiber.name + "}";
    return "DBQ=" + datei + ";DRIVER={" + treiber.name + "}";
}

bool DatenbankAnlegen(DbSystem& system, const DbTreiber& treiber, const std::string& pfad) {
    if (treiber.art != DbTreiber::Access || FileExists(pfad, 0, 0))
        return true;
    return system.DatenquelleAnlegen(treiber.name, "CREATE_DB=" + NativePath(pfad) + " General");
}

std::string DatenbankPfadPruefen(const std::string& pfad) {
    if (pfad.find(';') != std::string::npos || pfad.find('}') != std::string::npos)
        return FormatId(40361, pfad.c_str());
    return {};
}

bool TelbSqlNamenBilden(const TelbImpExpNames& namen, TelbSqlNamen* sql, std::string* meldung) {
    sql->spalten.assign(kSpalten, {});
    for (std::size_t i = 0; i < TelbImpExpNames::kCount; ++i) {
        std::string& ziel = i == 0 ? sql->tabelle : sql->spalten[i - 1];
        if (!SqlName(namen.names[i], &ziel)) {
            *meldung = FormatId(40360, namen.names[i].c_str());
            return false;
        }
    }
    return true;
}

std::uint16_t KwzAusText(const std::string& text) {
    std::uint32_t wert = 0;
    for (std::size_t i = 0; i < text.size() && i < kKwzPuffer - 1; ++i) {
        if (text[i] < '0' || text[i] > '9')
            break;
        wert = wert * 10 + static_cast<std::uint32_t>(text[i] - '0');
    }
    return wert > 0xFFFF ? 0 : static_cast<std::uint16_t>(wert);
}

int TelbDatenbankImportieren(DbSystem& system, const DbTreiber& treiber, const std::string& pfad,
                             const TelbImpExpNames& namen, std::unique_ptr<Telefonbuch>* neu,
                             std::string* meldung) {
    meldung->clear();
    TelbSqlNamen n;
    if (!TelbSqlNamenBilden(namen, &n, meldung))
        return 0;
    if (std::string grund = DatenbankPfadPruefen(pfad); !grund.empty()) {
        *meldung = grund;
        return 0;
    }
    DbFehler f;
    auto db = DatenbankOeffnen(system, treiber, pfad, false, &f);
    if (!db) {
        *meldung = DbFehlerText(f);
        return 0;
    }
    std::vector<std::size_t> puffer(std::begin(kGroessen), std::end(kGroessen));
    puffer[kKwzSpalte] = kKwzPuffer;
    // Each column qualified by its table: SQLite takes a bare quoted name that
    // names no column for a text literal and would import that text.
    std::vector<std::string> qualifiziert;
    for (const std::string& s : n.spalten)
        qualifiziert.push_back(n.tabelle + "." + s);
    const std::string select = "SELECT " + Aufzaehlung(qualifiziert, 0, kSpalten) + " FROM " + n.tabelle;
    if (!db->Abfragen(select, puffer, &f)) {
        *meldung = DbFehlerText(f);
        return 0;
    }
    // The query ran: from here on the rows replace the phone book.
    auto buch = std::make_unique<Telefonbuch>();
    buch->EintragAnhaengen()->PlatzhalterSetzen();
    buch->Geladen = 1;
    bool erste = true;
    std::vector<std::string> z;
    for (;;) {
        const DbAbruf a = db->Holen(z, &f);
        if (a == DbAbruf::Ende)
            break;
        if (a == DbAbruf::Fehler) {
            *meldung = DbFehlerText(f);
            break;
        }
        TelbDatensatz s;
        FeldSetzen(s.Bezeichnung, z[0]);
        FeldSetzen(s.Firma, z[1]);
        FeldSetzen(s.Abteilung, z[2]);
        FeldSetzen(s.Name, z[3]);
        FeldSetzen(s.Vorname, z[4]);
        FeldSetzen(s.Strasse, z[5]);
        FeldSetzen(s.Plz, z[6]);
        FeldSetzen(s.Ort, z[7]);
        // Tables kept by people hold "089 / 123-45" and "+49 ...".
        FeldSetzen(s.Telefonnummer, NormaliseRufnummer(z[8]));
        FeldSetzen(s.Faxnummer, NormaliseRufnummer(z[9]));
        s.KwzWort = KwzAusText(z[10]);
        FeldSetzen(s.Kommentar, z[11]);
        if (z[3].empty() || z[8].empty())
            continue;
        TelbEintrag* e = erste ? buch->Erster() : buch->EintragAnhaengen();
        if (!e) // the list is full
            break;
        erste = false;
        e->DatensatzUebernehmen(s);
    }
    *neu = std::move(buch);
    return 1;
}

int TelbDatenbankExportieren(DbSystem& system, const DbTreiber& treiber, const std::string& pfad,
                             const TelbImpExpNames& namen, const Telefonbuch& buch, std::string* meldung) {
    meldung->clear();
    TelbSqlNamen n;
    if (!TelbSqlNamenBilden(namen, &n, meldung))
        return 0;
    if (std::string grund = DatenbankPfadPruefen(pfad); !grund.empty()) {
        *meldung = grund;
        return 0;
    }
    if (!DatenbankAnlegen(system, treiber, pfad))
        return 0;
    DbFehler f;
    auto db = DatenbankOeffnen(system, treiber, pfad, true, &f);
    if (!db) {
        *meldung = DbFehlerText(f);
        return 0;
    }
    // Until the commit the old table stands; releasing the connection
    // without it rolls everything back.
    db->TransaktionBeginnen();
    const std::string create = CreateTelb(n);
    if (!db->Ausfuehren(create, &f) &&
        (!db->Ausfuehren("drop table " + n.tabelle, &f) || !db->Ausfuehren(create, &f))) {
        *meldung = DbFehlerText(f);
        return 0;
    }
    std::vector<DbParameter> parameter;
    for (const std::size_t g : kGroessen)
        parameter.push_back({true, g});
    const std::string insert = "INSERT INTO " + n.tabelle + " (" + Aufzaehlung(n.spalten, 0, kSpalten) +
                               ") VALUES(?,?,?,?,?,?,?,?,?,?,?,?)";
    if (!db->EinfuegenVorbereiten(insert, parameter, &f)) {
        *meldung = DbFehlerText(f);
        return 0;
    }
    std::vector<DbWert> w(kSpalten);
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        const TelbDatensatz& s = e->Satz();
        w[0].text = Feld(s.Bezeichnung);
        w[1].text = Feld(s.Firma);
        w[2].text = Feld(s.Abteilung);
        w[3].text = Feld(s.Name);
        w[4].text = Feld(s.Vorname);
        w[5].text = Feld(s.Strasse);
        w[6].text = Feld(s.Plz);
        w[7].text = Feld(s.Ort);
        w[8].text = Feld(s.Telefonnummer);
        w[9].text = Feld(s.Faxnummer);
        char kwz[8];
        std::snprintf(kwz, sizeof kwz, "%03d", static_cast<int>(s.KwzWort));
        w[10].text = kwz;
        w[11].text = Feld(s.Kommentar);
        if (!db->ZeileEinfuegen(w, &f)) {
            *meldung = DbFehlerText(f);
            return 0;
        }
    }
    if (!db->Bestaetigen(&f)) {
        *meldung = DbFehlerText(f);
        return 0;
    }
    return 1;
}

int DatenbankDialog(void* owner, bool oeffnen, std::string* pfad, const DbTreiber& treiber) {
    FileDialogRequest r;
    r.owner = owner;
    r.save = !oeffnen;
    r.filters = {{treiber.dateityp, treiber.muster}};
    r.defaultExtension = treiber.endung;
    r.initialDirectory = Settings().WorkPath;
    r.mustExist = oeffnen;
    std::string gewaehlt;
    if (!CurrentFileDialogService().Run(r, &gewaehlt))
        return 0;
    *pfad = gewaehlt.substr(0, 255);
    return 1;
}

namespace {

void DbBox(const std::string& text) {
    if (!text.empty())
        ShowMessageBox(text, LoadStr(40081), MB_OK | MB_ICONINFORMATION);
}

} // namespace

int TelbDatenbankImport(void* owner, DbSystem& system, PhoneBookSlot& telefonbuch) {
    const DbTreiber& treiber = DatenbankTreiber();
    std::string pfad;
    if (treiber.art == DbTreiber::Keiner || !DatenbankDialog(owner, true, &pfad, treiber))
        return 0;
    std::unique_ptr<Telefonbuch> neu;
    std::string meldung;
    const int ok = TelbDatenbankImportieren(system, treiber, pfad, ReadTelbImpExpNames(Settings().IniPath),
                                            &neu, &meldung);
    DbBox(meldung);
    if (ok != 1)
        return 0;
    Settings().Telbook.clear();
    telefonbuch.Replace(std::move(neu));
    return 1;
}

int TelbDatenbankExport(void* owner, DbSystem& system, const Telefonbuch& buch) {
    const DbTreiber& treiber = DatenbankTreiber();
    std::string pfad;
    if (treiber.art == DbTreiber::Keiner || !DatenbankDialog(owner, false, &pfad, treiber))
        return 0;
    std::string meldung;
    const int ok = TelbDatenbankExportieren(system, treiber, pfad, ReadTelbImpExpNames(Settings().IniPath),
                                            buch, &meldung);
    DbBox(meldung);
    return ok;
}

} // namespace kalvoran
