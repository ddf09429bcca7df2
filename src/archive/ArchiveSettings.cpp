#include "archive/ArchiveSettings.h"

#include "base/HostName.h"
#include "base/NativePath.h"
#include "base/Win1252.h"
#include "data/Meldung.h"
#include "data/SaveChargesRange.h"
#include "settings/Grundeinst.h"
#include "settings/ProfileFile.h"

namespace kalvoran {

namespace {

constexpr char kSection[] = "Archiv";

// What a connection string may show in messages: every attribute but a
// password.
std::string WithoutPassword(const std::string& verbindung) {
    std::string aus;
    std::size_t start = 0;
    while (start <= verbindung.size()) {
        std::size_t ende = verbindung.find(';', start);
        if (ende == std::string::npos)
            ende = verbindung.size();
        const std::string teil = verbindung.substr(start, ende - start);
        const std::string name = ToLower1252(teil.substr(0, teil.find('=')));
        if (!teil.empty() && name != "pwd" && name != "password") {
            if (!aus.empty())
                aus += ';';
            aus += teil;
        }
        start = ende + 1;
    }
    return aus;
}

} // namespace

ArchiveSettings ReadArchiveSettings(const std::string& iniPath) {
    ProfileFile ini;
    ini.Load(iniPath);
    ArchiveSettings s;
    s.ArchivDsn = ini.GetString(kSection, "ArchivDsn", "", 1024);
    s.ArchivAutomatisch = ini.GetInt(kSection, "ArchivAutomatisch", 1) != 0;
    s.Standort = ini.GetString(kSection, "Standort", "", 64);
    if (s.Standort.empty())
        s.Standort = Utf8ToCp1252(platform::HostName());
    return s;
}

std::string ArchiveFile(const Grundeinst& g) {
    return g.WorkPath + "kalvoran-archiv.db";
}

std::optional<ArchiveTarget> ArchiveTargetFor(const ArchiveSettings& s, const Grundeinst& g, bool anlegen,
                                              std::string* meldung) {
    ArchiveTarget t;
    t.standort = s.Standort;
    if (!s.ArchivDsn.empty()) {
        // A bare name is a data source of odbc.ini.
        t.connection = s.ArchivDsn.find('=') == std::string::npos ? "DSN=" + s.ArchivDsn : s.ArchivDsn;
        t.description = "\"" + WithoutPassword(s.ArchivDsn) + "\"";
        t.dialect = &DialectFor(s.ArchivDsn);
        return t;
    }
    const std::string pfad = ArchiveFile(g);
    const std::string datei = NativePath(pfad);
    // An attribute ends at ";" and a braced value at "}": such a path would
    // hand the driver other attributes than the file's.
    if (datei.find_first_of(";{}") != std::string::npos) {
        *meldung = "Der Pfad des Archivs " + pfad +
                   " enth\xE4lt \";\", \"{\" oder \"}\" und kann nicht ge\xF6"
                   "ffnet werden; bitte WorkPath \xE4ndern.";
        return std::nullopt;
    }
    if (anlegen) {
        if (auto fehler = VerzeichnisAnlegen(g.WorkPath, pfad)) {
            *meldung = MeldungText(*fehler);
            return std::nullopt;
        }
    }
    t.description = pfad;
    // SyncPragma=FULL: a committed file's records survive a power loss.
    t.connection = "DRIVER={SQLite3};Database=" + datei + ";SyncPragma=FULL" + (anlegen ? "" : ";NoCreat=1");
    t.embedded = true;
    t.dialect = &SqliteDialect();
    return t;
}

} // namespace kalvoran
