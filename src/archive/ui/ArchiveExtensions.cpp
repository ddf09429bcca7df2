/*
 * Connects the archive to the user interface: a menu command that loads archived charges into
 * memory, and a hook that archives the charges in memory. RegisterArchive installs both in the
 * registry, bound to one charge container. The command loops over choosing a period, opening the
 * archive and loading, until something is loaded, the user gives up or an error ends it. The hook
 * speaks up only when archiving fails.
 */
#include "archive/ui/ArchiveExtensions.h"

#include <span>

#include "archive/ArchiveAfterSave.h"
#include "archive/ArchiveLoad.h"
#include "archive/ArchiveSettings.h"
#include "archive/ui/ArchivOeffnenDlg.h"
#include "base/Clock.h"
#include "base/MessageBox.h"
#include "data/GebDaten.h"
#include "settings/Grundeinst.h"
#include "shell/MenuCommands.h"
#include "shell/ui/Registry.h"

namespace kalvoran {

namespace {

// The end date maps to the end of its day, so that the last day chosen belongs to the period.
std::int64_t ArchiveTimeOf(QDate d, bool ende) {
    return ende ? DayEnd(d.year(), d.month(), d.day()) : DayStart(d.year(), d.month(), d.day());
}

void ArchiveAfterAutosave(const GebDaten& d) {
    // Only the first Anzahl entries of Satz are passed on; entries beyond that count are not
    // records to archive.
    const ArchiveAfterSave r = ArchiveSavedCharges(
        Settings(), std::span<const GebSatz>(d.Satz.data(), d.Anzahl), Settings().GebFile);
    if (r.fehler)
        ShowMessageBox("Das Archiv konnte die Geb\xFChrendaten nicht \xFC"
                       "bernehmen:\n" +
                           *r.fehler,
                       "Info", MB_OK | MB_ICONINFORMATION);
}

} // namespace

void OpenFromArchive(const Registry& e, QWidget* owner, GebDaten& geb) {
    const LocalDateTime jetzt = CurrentClock().Now();
    auto [von, bis] = ArchivOeffnenDlg::LetzterMonat(QDate(jetzt.year, jetzt.month, jetzt.day));
    for (;;) {
        const auto gewaehlt = ArchivOeffnenDlg::Waehlen(owner, von, bis);
        if (!gewaehlt)
            return;
        // The choice replaces the default, so another round opens the dialog with the dates last
        // entered.
        std::tie(von, bis) = *gewaehlt;
        std::string m;
        // Passing false keeps a mere look into the archive from creating one. If no target
        // results, Open is skipped and `m` already holds the reason shown below.
        const auto ziel = ArchiveTargetFor(ReadArchiveSettings(Settings().IniPath), Settings(), false, &m);
        std::unique_ptr<Archive> archiv;
        if (ziel)
            archiv = Archive::Open(PlatformDbSystem(), *ziel, Archive::Mode::Read, &m);
        if (!archiv) {
            ShowMessageBox(m, "Fehler", MB_OK | MB_ICONERROR);
            return;
        }
        // Loading replaces the records in memory: unsaved ones are offered first.
        if (const auto& anbieten = e.saveBeforeReplacing; anbieten && !anbieten(owner, false))
            return;
        // This comes after the archive has been opened and the save offer answered, so a failed
        // connection or a refusal leaves `geb` as it was.
        const ArchiveLoadResult r =
            LoadArchivePeriod(*archiv, ArchiveTimeOf(von, false), ArchiveTimeOf(bis, true), geb);
        switch (r.kind) {
        case ArchiveLoadResult::Kind::Loaded:
            e.OpenWindow(RegistryWindow::Gebuehrenerfassung, owner);
            return;
        case ArchiveLoadResult::Kind::Empty:
            if (ShowMessageBox("Das Archiv enth\xE4lt in diesem Zeitraum keine Geb\xFChrendatens\xE4tze.\n"
                               "Einen anderen Zeitraum w\xE4hlen?",
                               "Info", MB_YESNO | MB_ICONINFORMATION) != IDYES)
                return;
            // Leaves only the switch; the loop then asks for a period again.
            break;
        case ArchiveLoadResult::Kind::TooMany:
            if (ShowMessageBox(r.message + "\n\nEinen k\xFCrzeren Zeitraum w\xE4hlen?", "Info",
                               MB_YESNO | MB_ICONINFORMATION) != IDYES)
                return;
            break;
        case ArchiveLoadResult::Kind::Failed:
            ShowMessageBox(r.message, "Fehler", MB_OK | MB_ICONERROR);
            return;
        }
    }
}

// Both functions keep references, so the registry and the container must outlive every call made
// through them.
void RegisterArchive(Registry& e, GebDaten& geb) {
    e.commands[command::AusDemArchivOeffnen] = [&e, &geb](QWidget* owner) { OpenFromArchive(e, owner, geb); };
    e.archiveCharges = [&geb] { ArchiveAfterAutosave(geb); };
}

} // namespace kalvoran
