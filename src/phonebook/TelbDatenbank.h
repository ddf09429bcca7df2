#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Datenbank.h"
#include "settings/SettingsFile.h"

namespace kalvoran {

class PhoneBookSlot;
class Telefonbuch;

// The database driver the exchanges use, found once at start-up.
struct DbTreiber {
    enum Art { None = 0, SQLite3 = 1, Access = 2 };
    int art = None;
    // The driver's description as the installer lists it.
    std::string name;
    // The file dialog's one file type: its text and its patterns.
    std::string dateityp;
    std::string muster;
    // The default extension of a new database file.
    std::string extension;
};

// The driver for the installed ones: the last whose description ends in
// ".mdb" (an Access driver), otherwise "SQLite3", otherwise none.
DbTreiber TreiberWaehlen(const std::vector<std::string>& installiert);

// The installed driver of exactly that name (another driver than the probe's
// choice); None when none is installed by that name.
DbTreiber DriverByName(const std::vector<std::string>& installiert, const std::string& name);

// Fills `slot` (the program's driver, empty until the probe found one) from
// the installed drivers: 2 = an Access driver, 1 = the SQLite3 driver, 0 =
// none (the database commands stay greyed).
int DatenbankTreiberSuchen(DbSystem& system, DbTreiber& slot);

// The connection string for a database file. Access drivers take the path as
// DBQ, the SQLite3 driver as Database. With `anlegen` false, a driver that
// would create a missing file on connect is told not to.
std::string VerbindungsText(const DbTreiber& treiber, const std::string& pfad, bool anlegen);

// Connects to the database file (see VerbindungsText). With the SQLite3
// driver texts travel as UTF-8, converted from and to Windows-1252 on the way.
std::unique_ptr<DbConnection> DatenbankOeffnen(DbSystem& system, const DbTreiber& treiber,
                                               const std::string& pfad, bool anlegen, DbFehler* fehler);

// Creates a database file that does not exist yet where the driver needs the
// installer for it (Access: "CREATE_DB=%s General"); drivers that create the
// file on connect need nothing. False when that failed.
bool CreateDatabase(DbSystem& system, const DbTreiber& treiber, const std::string& pfad);

// Why a database path cannot go into a connection string (a ";" would start
// another attribute), or empty when it can.
std::string DatenbankPfadPruefen(const std::string& pfad);

// The database file an export writes to: the path checked, the file created
// where the driver needs that, the connection opened for writing. Null with
// the reason in `message` (empty when the driver's installer failed).
std::unique_ptr<DbConnection> OpenForExport(DbSystem& system, const DbTreiber& treiber,
                                            const std::string& pfad, std::string* message);

// The twelve column names and the table name quoted as SQL identifiers; false
// with the message when one of them cannot be one.
struct TelbSqlNames {
    std::string tabelle;
    std::vector<std::string> spalten;
};
bool BuildTelbSqlNames(const TelbImpExpNames& namen, TelbSqlNames* sql, std::string* message);

// Reads the table into a new phone book. 1 when the query ran: `neu` holds
// the rows read (the placeholder when there were none), and `message` the
// error box's text when a fetch stopped it early. 0 with the box's text (or
// a message) when nothing was read; the program's phone book is not touched
// either way - the caller replaces it with `neu`.
int TelbDatenbankImportieren(DbSystem& system, const DbTreiber& treiber, const std::string& pfad,
                             const TelbImpExpNames& namen, std::unique_ptr<Telefonbuch>* neu,
                             std::string* message);

// Writes every entry into the table, replacing a table of that name. Drop,
// create and the inserts form one transaction where the driver has them, so
// a failed export leaves the old table as it was. 1 = all entries written;
// 0 with the error box's text in `message` (empty when the database could
// not be created: the Part's silent end).
int TelbDatenbankExportieren(DbSystem& system, const DbTreiber& treiber, const std::string& pfad,
                             const TelbImpExpNames& namen, const Telefonbuch& buch, std::string* message);

// The open (import) or save (export) dialog with the driver's one file type,
// starting in WorkPath. 1 with the chosen path, 0 when cancelled.
int DatenbankDialog(void* owner, bool oeffnen, std::string* pfad, const DbTreiber& treiber);

// Commands 40250 and 40251 of both phone book views: the dialog, the exchange
// with the names of section "TelbImpExpNames", the box of a failure. The
// import returns 1 when it replaced the program's phone book (Telbook is then
// empty); the export 1 when every entry was written.
int TelbDatenbankImport(void* owner, DbSystem& system, PhoneBookSlot& telefonbuch, const DbTreiber& treiber);
int TelbDatenbankExport(void* owner, DbSystem& system, const Telefonbuch& buch, const DbTreiber& treiber);

// The leading decimal number of an imported Kwz text, T9 bit included (up to
// five digits, as the export writes them); 0 when there is none or it is no
// KwzWort.
std::uint16_t KwzAusText(const std::string& text);

} // namespace kalvoran
