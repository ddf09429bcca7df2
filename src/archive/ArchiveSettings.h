#pragma once

#include <optional>
#include <string>

#include "archive/Archive.h"

namespace kalvoran {

struct Grundeinst;

// The settings of section "Archiv" of the ini file.
struct ArchiveSettings {
    // Another ODBC connection instead of the SQLite file in WorkPath.
    std::string ArchivDsn;
    // The automatic save after a download also fills the archive.
    bool ArchivAutomatisch = true;
    // The site stored with every record; the host name by default.
    std::string Standort;
    // A file private to the user (mode 0600) that holds the password of
    // ArchivDsn; the password itself is never in the ini file.
    std::string ArchivPasswortDatei;
};

ArchiveSettings ReadArchiveSettings(const std::string& iniPath);

// The embedded archive's file: kalvoran-archiv.db in WorkPath.
std::string ArchiveFile(const Grundeinst& g);

// Where the settings put the archive; nullopt with a German message when the
// file's path cannot go into a connection string. With `anlegen`, a missing
// SQLite file is created on connect (for writing); else it is not.
std::optional<ArchiveTarget> ArchiveTargetFor(const ArchiveSettings& s, const Grundeinst& g, bool anlegen,
                                              std::string* message);

} // namespace kalvoran
