#include "archive/ArchiveLoad.h"

#include <algorithm>
#include <cstring>

#include "base/StringTable.h"
#include "data/DateiFormat.h"
#include "data/GebDaten.h"

namespace kalvoran {

namespace {

std::string Tag(std::int64_t z) {
    return FormatText("%02d.%02d.%04d", int(z / 10000 % 100), int(z / 1000000 % 100), int(z / 100000000));
}

} // namespace

ArchiveLoadResult LoadArchivePeriod(Archive& archiv, std::int64_t von, std::int64_t bis, GebDaten& d) {
    ArchiveLoadResult r;
    // Counted first: a year of records is not fetched only to be refused.
    if (!archiv.Count(ArchiveKind::Charges, von, bis, &r.anzahl, &r.message))
        return r;
    if (r.anzahl == 0) {
        r.kind = ArchiveLoadResult::Kind::Empty;
        return r;
    }
    if (r.anzahl > GebDaten::kCapacity) {
        r.kind = ArchiveLoadResult::Kind::TooMany;
        r.message =
            FormatText("Vom %s bis %s enth\xE4lt das Archiv %llu Geb\xFChrendatens\xE4tze; die "
                       "Geb\xFChrenerfassung fasst h\xF6"
                       "chstens 2000.\n\nBitte einen k\xFCrzeren Zeitraum w\xE4hlen oder den Bericht der "
                       "Kommandozeile verwenden:\nkalvoran-cli archive report --from %s --to %s --by tln",
                       Tag(von).c_str(), Tag(bis).c_str(), static_cast<unsigned long long>(r.anzahl),
                       Tag(von).c_str(), Tag(bis).c_str());
        return r;
    }
    std::vector<ArchivedCharge> records;
    if (!archiv.Charges(von, bis, &records, &r.message))
        return r;
    if (records.size() > GebDaten::kCapacity) { // written between the count and the fetch
        r.kind = ArchiveLoadResult::Kind::TooMany;
        r.anzahl = records.size();
        return r;
    }
    d.Leeren();
    for (std::size_t i = 0; i < records.size(); ++i)
        d.Satz[i] = records[i].satz;
    d.Anzahl = static_cast<std::uint16_t>(records.size());
    const GebSatz& erster = d.Satz[0];
    const GebSatz& letzter = d.Satz[d.Anzahl - 1];
    d.VonDatum = {erster.Jahr, erster.Monat, erster.Tag};
    d.BisDatum = {letzter.Jahr, letzter.Monat, letzter.Tag};
    std::memcpy(d.Kennung.data(), kGebKennung, sizeof kGebKennung);
    GebBezugInit(d);
    // The records now in memory are archived ones, not the downloaded ones;
    // whether the last download was saved and read back is still unknown.
    d.marks.unsaved = false;
    d.marks.cutShort.reset();
    r.kind = ArchiveLoadResult::Kind::Loaded;
    return r;
}

} // namespace kalvoran
