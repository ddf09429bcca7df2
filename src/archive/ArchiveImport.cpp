/*
 * Reads a data file, finds out whether it holds charges or calls, and hands its records to the
 * archive. The kind comes from the content, not from the file name.
 */
#include "archive/ArchiveImport.h"

#include <memory>
#include <span>

#include "data/AnrDaten.h"
#include "data/GebDaten.h"
#include "data/LoadDataFile.h"
#include "data/Message.h"
#include "data/ReadWholeFile.h"

namespace kalvoran {

bool ImportArchiveFile(Archive& archiv, const std::string& pfad, Station station, ArchiveFileResult* r) {
    *r = {};
    const DateiInhalt inhalt = ReadWholeFile(pfad);
    if (inhalt.Fehler) {
        r->message = MessageText(*inhalt.Fehler);
        return false;
    }
    auto geb = std::make_unique<GebDaten>();
    auto anr = std::make_unique<AnrDaten>();
    // Charges are tried first; only when the version stays unknown are the same bytes read again
    // as calls.
    LoadResult e = LoadDataFile(inhalt.Bytes, DatenArt::Charges, *geb, *anr);
    if (e.Version == DateiVersion::Unbekannt) {
        r->kind = ArchiveKind::Calls;
        e = LoadDataFile(inhalt.Bytes, DatenArt::Anrufe, *geb, *anr);
    }
    if (e.Version == DateiVersion::Unbekannt) {
        r->message = "Das File " + pfad + " ist kein Geb\xFChren- oder Anrufdatenfile; nichts archiviert.";
        return false;
    }
    // A file that states 120 records and yields 117 has 3 unreadable ones. The comparison keeps
    // the unsigned difference from wrapping.
    if (e.Beschaedigt && e.Angegeben > e.Uebernommen)
        r->unreadable = e.Angegeben - e.Uebernommen;
    bool ok = true;
    if (e.Uebernommen > 0) {
        ok = r->kind == ArchiveKind::Charges
                 ? archiv.ImportCharges(std::span<const GebSatz>(geb->Satz.data(), geb->Anzahl), station,
                                        pfad, &r->counts, &r->message)
                 : archiv.ImportCalls(std::span<const AnrSatz>(anr->Satz.data(), anr->Anzahl), station, pfad,
                                      &r->counts, &r->message);
    }
    // A failure of the archive comes before the damage report, so its message is kept.
    if (!ok)
        return false;
    // Reported only after the import: the result is false although the whole records are already
    // archived.
    if (e.Beschaedigt) {
        r->message = MessageText(DamagedMessage(e, pfad));
        return false;
    }
    return true;
}

} // namespace kalvoran
