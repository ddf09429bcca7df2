/*
 * Turns the "Archiv" section of the ini file into a target the archive can connect to. The
 * settings are read first and then resolved: a configured ArchivDsn leads to a server connection,
 * optionally with a password from a file, and an empty one to the SQLite file in WorkPath. Each
 * failing step ends the resolving with nullopt, its reason going through *message.
 */
#include "archive/ArchiveSettings.h"

#include "archive/ArchiveConnection.h"
#include "base/HostName.h"
#include "base/NativePath.h"
#include "base/PrivateFile.h"
#include "base/Win1252.h"
#include "data/Message.h"
#include "data/SaveChargesRange.h"
#include "settings/Grundeinst.h"
#include "settings/ProfileFile.h"

namespace kalvoran {

namespace {

constexpr char kSection[] = "Archiv";

} // namespace

ArchiveSettings ReadArchiveSettings(const std::string& iniPath) {
    ProfileFile ini;
    ini.Load(iniPath);
    ArchiveSettings s;
    s.ArchivDsn = ini.GetString(kSection, "ArchivDsn", "", 1024);
    // A missing key counts as 1, so automatic archiving is on unless the ini file says 0.
    s.ArchivAutomatisch = ini.GetInt(kSection, "ArchivAutomatisch", 1) != 0;
    s.Standort = ini.GetString(kSection, "Standort", "", 64);
    s.ArchivPasswortDatei = ini.GetString(kSection, "ArchivPasswortDatei", "", 1024);
    // An empty entry is treated like a missing one, so records are not stored under a blank site.
    if (s.Standort.empty())
        s.Standort = Utf8ToCp1252(platform::HostName());
    return s;
}

std::string ArchiveFile(const Grundeinst& g) {
    // The name is appended as it is, so WorkPath has to end in a separator already.
    return g.WorkPath + "kalvoran-archiv.db";
}

std::optional<ArchiveTarget> ArchiveTargetFor(const ArchiveSettings& s, const Grundeinst& g, bool anlegen,
                                              std::string* message) {
    ArchiveTarget t;
    t.standort = s.Standort;
    if (!s.ArchivDsn.empty()) {
        const auto connection = ServerConnection(s.ArchivDsn, message);
        if (!connection)
            return std::nullopt;
        // The connection string is converted to UTF-8, while the description keeps the
        // Windows-1252 text.
        t.connection = Cp1252ToUtf8(*connection);
        t.description = "\"" + *connection + "\"";
        t.dialect = &DialectFor(s.ArchivDsn);
        if (!s.ArchivPasswortDatei.empty()) {
            const std::string datei = NativePath(s.ArchivPasswortDatei);
            std::string inhalt;
            if (!platform::ReadPrivateFile(datei, &inhalt, message))
                return std::nullopt;
            const auto passwort = PasswordOfFile(inhalt, s.ArchivPasswortDatei, message);
            if (!passwort)
                return std::nullopt;
            t.password = *passwort;
        }
        return t;
    }
    const std::string pfad = ArchiveFile(g);
    const std::string datei = NativePath(pfad);
    // An attribute ends at ";" and a braced value at "}": such a path would
    // hand the driver other attributes than the file's.
    if (datei.find_first_of(";{}") != std::string::npos) {
        *message = "Der Pfad des Archivs " + pfad +
                   " enth\xE4lt \";\", \"{\" oder \"}\" und kann nicht ge\xF6"
                   "ffnet werden; bitte WorkPath \xE4ndern.";
        return std::nullopt;
    }
    // Only a writing caller creates the directory; opening for reading leaves the disk as it is.
    if (anlegen) {
        if (auto fehler = CreateDirectory(g.WorkPath, pfad)) {
            *message = MessageText(*fehler);
            return std::nullopt;
        }
    }
    // Without `anlegen`, NoCreat=1 makes a missing file an error instead of a new, empty database.
    t.description = pfad;
    // SyncPragma=FULL: a committed file's records survive a power loss.
    t.connection = "DRIVER={SQLite3};Database=" + datei + ";SyncPragma=FULL" + (anlegen ? "" : ";NoCreat=1");
    t.embedded = true;
    t.dialect = &SqliteDialect();
    return t;
}

} // namespace kalvoran
