/*
 * Copies the records of a saved download into the archive when the settings ask for it. Both entry
 * points run the same template, which reads the settings, resolves the target, opens the archive
 * for writing and imports. Each step runs only if the one before it succeeded, and one message
 * string is handed through them all to explain a failure in the result.
 */
#include "archive/ArchiveAfterSave.h"

#include "archive/ArchiveSettings.h"
#include "base/NativePath.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

namespace {

template <class Satz>
ArchiveAfterSave ArchiveSaved(const Grundeinst& g, std::span<const Satz> records, const std::string& pfad) {
    ArchiveAfterSave r;
    const ArchiveSettings s = ReadArchiveSettings(g.IniPath);
    if (!s.ArchivAutomatisch)
        return r;
    r.attempted = true;
    std::string m;
    bool ok = false;
    if (const auto ziel = ArchiveTargetFor(s, g, true, &m)) {
        if (auto archiv = Archive::Open(PlatformDbSystem(), *ziel, Archive::Mode::Write, &m)) {
            if constexpr (std::is_same_v<Satz, GebSatz>)
                ok = archiv->ImportCharges(records, Station::A, pfad, &r.counts, &m);
            else
                ok = archiv->ImportCalls(records, Station::A, pfad, &r.counts, &m);
        }
    }
    // Only a successful import sets ok, so a missing target, a failed open and a failed import all
    // end here.
    if (!ok)
        r.fehler = m + "\nDie Datens\xE4tze sind im File " + NativePath(pfad) +
                   " sicher; nachholen mit: kalvoran-cli archive import " + NativePath(pfad);
    return r;
}

} // namespace

ArchiveAfterSave ArchiveSavedCharges(const Grundeinst& g, std::span<const GebSatz> records,
                                     const std::string& pfad) {
    return ArchiveSaved(g, records, pfad);
}

ArchiveAfterSave ArchiveSavedCalls(const Grundeinst& g, std::span<const AnrSatz> records,
                                   const std::string& pfad) {
    return ArchiveSaved(g, records, pfad);
}

} // namespace kalvoran
