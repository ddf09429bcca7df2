/*
 * Copies the phone book to and from a database table through one of the installed drivers.
 * TelbDatenbankImport and TelbDatenbankExport ask for the path and show messages; the functions
 * they call build the SQL names, open the connection and run the statements without any dialog.
 * For SQLite the connection is wrapped, so the remaining code handles Windows-1252 texts whatever
 * the driver. An import fills a new phone book that takes the place of the current one only on
 * success, and an export runs in a single transaction. Errors travel back as text in message.
 */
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
// The column order is fixed in several places: kSizes, kKwzColumn, the z indices of the import,
// the w indices of the export and the question marks of its insert. A new or moved column has to
// be changed in all of them.
constexpr std::size_t kSpalten = 12;
// Text sizes of the twelve columns in the order of TelbImpExpNames (after the
// table name): eight address fields, two numbers, Kwz, Kommentar.
constexpr std::size_t kSizes[kSpalten] = {41, 41, 41, 41, 41, 41, 41, 41, 25, 25, 10, 128};
constexpr std::size_t kKwzColumn = 10;
// Five digits and the terminator: the export writes the T9 bit as 32768 + Kwz.
constexpr std::size_t kKwzPuffer = 6;

// Looks at the four characters from the last period on, so text may follow: "(*.mdb)" is accepted.
// In "(*.mdb, *.accdb)" the last period belongs to ".accdb", and the answer is false.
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

// Joins the names from von up to but not including bis; an empty range gives an empty text.
std::string Enumeration(const std::vector<std::string>& spalten, std::size_t von, std::size_t bis) {
    std::string s;
    for (std::size_t i = von; i < bis; ++i) {
        if (i > von)
            s += ", ";
        s += spalten[i];
    }
    return s;
}

// Names go into the statement as they are, so they must come from BuildTelbSqlNames. Every column
// is a text column, Kwz too, for example "text(41)" for the first.
std::string CreateTelb(const TelbSqlNames& n) {
    std::string s = "create table " + n.tabelle + "(";
    for (std::size_t i = 0; i < kSpalten; ++i) {
        if (i > 0)
            s += ", ";
        s += n.spalten[i] + " text(" + std::to_string(kSizes[i]) + ")";
    }
    return s + ")";
}

// The SQLite3 driver keeps texts as UTF-8, which every other program that
// opens such a file expects; the program's texts are Windows-1252. This
// converts on the way in and out, and holds the limits in characters.
class Utf8Connection final : public DbConnection {
public:
    explicit Utf8Connection(std::unique_ptr<DbConnection> echt) : real_(std::move(echt)) {}
    bool Execute(const std::string& sql, DbFehler* f) override {
        return ErrorTo1252(real_->Execute(Cp1252ToUtf8(sql), f), f);
    }
    bool PrepareInsert(const std::string& sql, const std::vector<DbParameter>& p, DbFehler* f) override {
        std::vector<DbParameter> weit = p;
        // A Windows-1252 character takes at most three bytes in UTF-8, as the euro sign does, so a
        // column of 41 characters needs up to 123 bytes.
        for (DbParameter& q : weit)
            q.size *= 3;
        return ErrorTo1252(real_->PrepareInsert(Cp1252ToUtf8(sql), weit, f), f);
    }
    bool ZeileEinfuegen(const std::vector<DbValue>& w, DbFehler* f) override {
        std::vector<DbValue> u = w;
        for (DbValue& x : u)
            x.text = Cp1252ToUtf8(x.text);
        return ErrorTo1252(real_->ZeileEinfuegen(u, f), f);
    }
    bool Query(const std::string& sql, const std::vector<std::size_t>& puffer, DbFehler* f) override {
        // The limits belong to the latest query, and Fetch checks its rows against them.
        limits_.clear();
        std::vector<std::size_t> weit;
        for (const std::size_t p : puffer) {
            // The sizes passed in count the terminator. A buffer of 41 means a limit of 40
            // characters and is widened to 40 * 3 + 1 = 121 bytes.
            limits_.push_back(p - 1);
            weit.push_back((p - 1) * 3 + 1);
        }
        return ErrorTo1252(real_->Query(Cp1252ToUtf8(sql), weit, f), f);
    }
    // The widened buffers can hold more characters than the caller allowed, so the length is
    // checked again after the conversion. With a limit of 40, a text of 41 characters turns the
    // row into an error.
    DbFetch Fetch(std::vector<std::string>& spalten, DbFehler* f) override {
        const DbFetch a = real_->Fetch(spalten, f);
        if (a == DbFetch::Fehler)
            ErrorTo1252(false, f);
        if (a != DbFetch::Zeile)
            return a;
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            spalten[i] = Utf8ToCp1252(spalten[i]);
            // What a buffer of the limit's size would have cut.
            if (i < limits_.size() && spalten[i].size() > limits_[i]) {
                *f = {SQL_SUCCESS_WITH_INFO_VALUE, "SQLFetch", "01004", "String data, right truncated"};
                return DbFetch::Fehler;
            }
        }
        return a;
    }
    bool BeginTransaction() override { return real_->BeginTransaction(); }
    bool Commit(DbFehler* f) override { return ErrorTo1252(real_->Commit(f), f); }
    void Rollback() override { real_->Rollback(); }

private:
    static constexpr int SQL_SUCCESS_WITH_INFO_VALUE = 1;
    // Hands ok through unchanged so that it can enclose each driver call; the message is converted
    // only after a failure, when the driver has filled it.
    static bool ErrorTo1252(bool ok, DbFehler* f) {
        if (!ok && f)
            f->message = Utf8ToCp1252(f->message);
        return ok;
    }
    std::unique_ptr<DbConnection> real_;
    std::vector<std::size_t> limits_;
};

template <std::size_t N> std::string Field(const char (&field)[N]) {
    return std::string(FieldText(field));
}

} // namespace

// An Access driver goes before SQLite3 whatever the order of the list. Among several Access
// drivers the last one wins, and with neither kind the result keeps the type None.
DbTreiber TreiberWaehlen(const std::vector<std::string>& installiert) {
    DbTreiber gefunden;
    bool sqlite = false;
    for (const std::string& d : installiert) {
        if (EndetAufMdb(d))
            gefunden = AccessTreiber(d);
        else if (d == kSqlite3)
            sqlite = true;
    }
    if (gefunden.art == DbTreiber::None && sqlite)
        gefunden = SqliteTreiber(kSqlite3);
    return gefunden;
}

// The name must match an installed driver exactly, including case; without a match a default
// DbTreiber comes back.
DbTreiber DriverByName(const std::vector<std::string>& installiert, const std::string& name) {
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

// The wrapper takes over the real connection. It depends on the type and not on the name, so a
// driver that DriverByName classed as SQLite gets it too. A failed connect returns null with the
// reason in fehler.
std::unique_ptr<DbConnection> DatenbankOeffnen(DbSystem& system, const DbTreiber& treiber,
                                               const std::string& pfad, bool anlegen, DbFehler* fehler) {
    auto db = system.Connect(VerbindungsText(treiber, pfad, anlegen), fehler);
    if (db && treiber.art == DbTreiber::SQLite3)
        return std::make_unique<Utf8Connection>(std::move(db));
    return db;
}

// The slot is cleared first, so a failed driver query leaves no earlier choice behind. The result
// is the type as a number.
int DatenbankTreiberSuchen(DbSystem& system, DbTreiber& slot) {
    slot = {};
    std::vector<std::string> installiert;
    if (!system.InstalledDrivers(&installiert))
        return 0;
    slot = TreiberWaehlen(installiert);
    return slot.art;
}

std::string VerbindungsText(const DbTreiber& treiber, const std::string& pfad, bool anlegen) {
    // The driver opens the file itself: it needs the file system's name, not
    // the program's Windows-1252 text.
    const std::string datei = NativePath(pfad);
    // NoCreat=1 tells the SQLite driver not to make a new file, so an import from a path that does
    // not exist fails instead of reading an empty database.
    if (treiber.art == DbTreiber::SQLite3)
        return "Database=" + datei + (anlegen ? "" : ";NoCreat=1") + ";DRIVER={" + treiber.name + "}";
    return "DBQ=" + datei + ";DRIVER={" + treiber.name + "}";
}

// Only Access needs the file made beforehand; for SQLite the connection opened with anlegen set
// does it. An existing file is kept, and the export then works inside it.
bool CreateDatabase(DbSystem& system, const DbTreiber& treiber, const std::string& pfad) {
    if (treiber.art != DbTreiber::Access || FileExists(pfad, 0, 0))
        return true;
    return system.CreateDataSource(treiber.name, "CREATE_DB=" + NativePath(pfad) + " General");
}

// In the connection string ";" ends a value and "}" closes a braced one, so a path with either
// would be split into other settings. An empty result means that the path can be used.
std::string DatenbankPfadPruefen(const std::string& pfad) {
    if (pfad.find(';') != std::string::npos || pfad.find('}') != std::string::npos)
        return FormatId(40361, pfad.c_str());
    return {};
}

bool BuildTelbSqlNames(const TelbImpExpNames& namen, TelbSqlNames* sql, std::string* message) {
    sql->spalten.assign(kSpalten, {});
    for (std::size_t i = 0; i < TelbImpExpNames::kCount; ++i) {
        // Name 0 is the table and name i belongs to column i - 1, so name 1 lands in spalten[0].
        std::string& ziel = i == 0 ? sql->tabelle : sql->spalten[i - 1];
        if (!SqlName(namen.names[i], &ziel)) {
            *message = FormatId(40360, namen.names[i].c_str());
            return false;
        }
    }
    return true;
}

// Reads leading digits, five at most, and stops at the first other character: "005" gives 5, "12a"
// gives 12, and a text without leading digits gives 0. Five digits can still exceed 16 bits, so
// "70000" gives 0 rather than a wrapped value.
std::uint16_t KwzAusText(const std::string& text) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < text.size() && i < kKwzPuffer - 1; ++i) {
        if (text[i] < '0' || text[i] > '9')
            break;
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
    }
    return value > 0xFFFF ? 0 : static_cast<std::uint16_t>(value);
}

// The path is checked before the file is created, because CreateDatabase puts it into a driver
// string as well.
std::unique_ptr<DbConnection> OpenForExport(DbSystem& system, const DbTreiber& treiber,
                                            const std::string& pfad, std::string* message) {
    if (std::string reason = DatenbankPfadPruefen(pfad); !reason.empty()) {
        *message = reason;
        return nullptr;
    }
    if (!CreateDatabase(system, treiber, pfad))
        return nullptr;
    DbFehler f;
    auto db = DatenbankOeffnen(system, treiber, pfad, true, &f);
    if (!db)
        *message = DbFehlerText(f);
    return db;
}

// Returns 0 and leaves neu untouched when names, path, connection or query fail. Once the query
// has run the result is 1, even if reading stops early; message then holds the reason and neu the
// rows read so far.
int TelbDatenbankImportieren(DbSystem& system, const DbTreiber& treiber, const std::string& pfad,
                             const TelbImpExpNames& namen, std::unique_ptr<Telefonbuch>* neu,
                             std::string* message) {
    message->clear();
    TelbSqlNames n;
    if (!BuildTelbSqlNames(namen, &n, message))
        return 0;
    if (std::string reason = DatenbankPfadPruefen(pfad); !reason.empty()) {
        *message = reason;
        return 0;
    }
    DbFehler f;
    auto db = DatenbankOeffnen(system, treiber, pfad, false, &f);
    if (!db) {
        *message = DbFehlerText(f);
        return 0;
    }
    std::vector<std::size_t> puffer(std::begin(kSizes), std::end(kSizes));
    // This column is read with a smaller buffer than its table width of 10, in step with the five
    // digits that KwzAusText evaluates.
    puffer[kKwzColumn] = kKwzPuffer;
    // Each column qualified by its table: SQLite takes a bare quoted name that
    // names no column for a text literal and would import that text.
    std::vector<std::string> qualifiziert;
    for (const std::string& s : n.spalten)
        qualifiziert.push_back(n.tabelle + "." + s);
    const std::string select = "SELECT " + Enumeration(qualifiziert, 0, kSpalten) + " FROM " + n.tabelle;
    if (!db->Query(select, puffer, &f)) {
        *message = DbFehlerText(f);
        return 0;
    }
    // The query ran: from here on the rows replace the phone book.
    auto buch = std::make_unique<Telefonbuch>();
    // The new book starts with the placeholder as its only entry. The first accepted row
    // overwrites it, and if no row is accepted it remains.
    buch->EintragAnhaengen()->PlatzhalterSetzen();
    buch->Geladen = 1;
    bool erste = true;
    std::vector<std::string> z;
    for (;;) {
        const DbFetch a = db->Fetch(z, &f);
        if (a == DbFetch::Ende)
            break;
        // A fetch error ends the reading but does not discard the rows already taken over.
        if (a == DbFetch::Fehler) {
            *message = DbFehlerText(f);
            break;
        }
        TelbDatensatz s;
        SetField(s.Bezeichnung, z[0]);
        SetField(s.Firma, z[1]);
        SetField(s.Abteilung, z[2]);
        SetField(s.Name, z[3]);
        SetField(s.Vorname, z[4]);
        SetField(s.Strasse, z[5]);
        SetField(s.Plz, z[6]);
        SetField(s.Ort, z[7]);
        // Tables kept by people hold "089 / 123-45" and "+49 ...".
        SetField(s.Telefonnummer, NormaliseRufnummer(z[8]));
        SetField(s.Faxnummer, NormaliseRufnummer(z[9]));
        s.KwzWort = KwzAusText(z[10]);
        SetField(s.Kommentar, z[11]);
        // Rows without a name or a number are skipped before an entry is appended, so they leave
        // no gap and do not use up the placeholder. The test looks at the number as the table
        // holds it, before normalising.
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

// Returns 1 only after the commit. Each earlier return releases the connection and with it the
// open transaction.
int TelbDatenbankExportieren(DbSystem& system, const DbTreiber& treiber, const std::string& pfad,
                             const TelbImpExpNames& namen, const Telefonbuch& buch, std::string* message) {
    message->clear();
    TelbSqlNames n;
    if (!BuildTelbSqlNames(namen, &n, message))
        return 0;
    auto db = OpenForExport(system, treiber, pfad, message);
    if (!db)
        return 0;
    DbFehler f;
    // Until the commit the old table stands; releasing the connection
    // without it rolls everything back.
    db->BeginTransaction();
    const std::string create = CreateTelb(n);
    // A failed create is taken to mean that the table exists, so it is dropped and created again.
    // If the drop fails too, the second create is not tried, and the message comes from the last
    // statement run.
    if (!db->Execute(create, &f) &&
        (!db->Execute("drop table " + n.tabelle, &f) || !db->Execute(create, &f))) {
        *message = DbFehlerText(f);
        return 0;
    }
    std::vector<DbParameter> parameter;
    for (const std::size_t g : kSizes)
        parameter.push_back({true, g});
    const std::string insert = "INSERT INTO " + n.tabelle + " (" + Enumeration(n.spalten, 0, kSpalten) +
                               ") VALUES(?,?,?,?,?,?,?,?,?,?,?,?)";
    if (!db->PrepareInsert(insert, parameter, &f)) {
        *message = DbFehlerText(f);
        return 0;
    }
    // One set of values serves all rows; each pass sets all twelve texts, so nothing carries over
    // from the entry before.
    std::vector<DbValue> w(kSpalten);
    for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
        const TelbDatensatz& s = e->Satz();
        w[0].text = Field(s.Bezeichnung);
        w[1].text = Field(s.Firma);
        w[2].text = Field(s.Abteilung);
        w[3].text = Field(s.Name);
        w[4].text = Field(s.Vorname);
        w[5].text = Field(s.Strasse);
        w[6].text = Field(s.Plz);
        w[7].text = Field(s.Ort);
        w[8].text = Field(s.Telefonnummer);
        w[9].text = Field(s.Faxnummer);
        char kwz[8];
        // Writes the whole word, T9 bit included, with at least three digits: speed dial 5 becomes
        // "005", and with the T9 bit 32768 + 5 becomes "32773". KwzAusText turns both back into
        // the same word.
        std::snprintf(kwz, sizeof kwz, "%03d", static_cast<int>(s.KwzWort));
        w[10].text = kwz;
        w[11].text = Field(s.Kommentar);
        if (!db->ZeileEinfuegen(w, &f)) {
            *message = DbFehlerText(f);
            return 0;
        }
    }
    if (!db->Commit(&f)) {
        *message = DbFehlerText(f);
        return 0;
    }
    return 1;
}

// Returns 0 on cancel and leaves pfad as it was. A chosen path is cut to 255 characters.
int DatenbankDialog(void* owner, bool oeffnen, std::string* pfad, const DbTreiber& treiber) {
    FileDialogRequest r;
    r.owner = owner;
    r.save = !oeffnen;
    r.filters = {{treiber.dateityp, treiber.muster}};
    r.defaultExtension = treiber.extension;
    r.initialDirectory = Settings().WorkPath;
    r.mustExist = oeffnen;
    std::string gewaehlt;
    if (!CurrentFileDialogService().Run(r, &gewaehlt))
        return 0;
    *pfad = gewaehlt.substr(0, 255);
    return 1;
}

namespace {

// An empty text means there is nothing to report, so callers can pass message on without checking
// it.
void DbBox(const std::string& text) {
    if (!text.empty())
        ShowMessageBox(text, LoadStr(40081), MB_OK | MB_ICONINFORMATION);
}

} // namespace

int TelbDatenbankImport(void* owner, DbSystem& system, PhoneBookSlot& telefonbuch, const DbTreiber& treiber) {
    std::string pfad;
    if (treiber.art == DbTreiber::None || !DatenbankDialog(owner, true, &pfad, treiber))
        return 0;
    std::unique_ptr<Telefonbuch> neu;
    std::string message;
    const int ok = TelbDatenbankImportieren(system, treiber, pfad, ReadTelbImpExpNames(Settings().IniPath),
                                            &neu, &message);
    // Shown before the result is tested, because a successful import can carry a message too, when
    // reading stopped at a faulty row.
    DbBox(message);
    if (ok != 1)
        return 0;
    // Reached only after success, so a cancelled or failed import keeps both the current phone
    // book and its Telbook setting.
    Settings().Telbook.clear();
    telefonbuch.Replace(std::move(neu));
    return 1;
}

// The phone book is only read here. Cancelling the dialog or having no driver returns 0 without a
// message.
int TelbDatenbankExport(void* owner, DbSystem& system, const Telefonbuch& buch, const DbTreiber& treiber) {
    std::string pfad;
    if (treiber.art == DbTreiber::None || !DatenbankDialog(owner, false, &pfad, treiber))
        return 0;
    std::string message;
    const int ok = TelbDatenbankExportieren(system, treiber, pfad, ReadTelbImpExpNames(Settings().IniPath),
                                            buch, &message);
    DbBox(message);
    return ok;
}

} // namespace kalvoran
