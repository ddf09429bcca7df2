/*
 * Builds the one-line notice about what the evaluation leaves out. EvaluationNotice joins two
 * independent parts with "; ": the count of records without a participant, and the active filters,
 * which are the period and the minimum amount. The period is named only if PeriodNarrowsRecords
 * finds a record that it really excludes.
 */
#include "evaluation/EvaluationNotice.h"

#include "base/StringTable.h"
#include "data/DatumsSchluessel.h"

namespace kalvoran {

std::size_t RecordsWithoutParticipant(const GebDaten& d) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < d.Anzahl; ++i)
        n += d.Satz[i].Tln == 255 ? 1 : 0;
    return n;
}

bool PeriodNarrowsRecords(const GebDaten& d) {
    // The year 255 marks a range the next run replaces by the data's own.
    if (d.VonDatum.Jahr == 255)
        return false;
    const std::uint16_t von = Tagesnummer(d.VonDatum.Jahr, d.VonDatum.Monat, d.VonDatum.Tag);
    const std::uint16_t bis = Tagesnummer(d.BisDatum.Jahr, d.BisDatum.Monat, d.BisDatum.Tag);
    const int vonMinute = d.VonStunde * 60 + d.VonMinute, bisMinute = d.BisStunde * 60 + d.BisMinute;
    for (std::size_t i = 0; i < d.Anzahl; ++i) {
        const GebSatz& s = d.Satz[i];
        // Records without a participant are left out anyway and counted separately, so they must
        // not make the period look narrower.
        if (s.Tln == 255)
            continue;
        const std::uint16_t tag = Tagesnummer(s.Jahr, s.Monat, s.Tag);
        const int minute = s.Stunde * 60 + s.Minute;
        // The time matters only on the first and last day, and both limits are inclusive. With an
        // end of 12:30 (minute 750), a record of that day at 12:31 is outside and one at 12:30 is
        // not.
        if (tag < von || tag > bis || (tag == von && minute < vonMinute) ||
            (tag == bis && minute > bisMinute))
            return true;
    }
    return false;
}

std::string EvaluationNotice(const GebDaten& d, const Grundeinst& g) {
    std::string t;
    const std::size_t ohne = RecordsWithoutParticipant(d);
    if (ohne == 1)
        t = "1 Datensatz ohne Teilnehmer nicht ausgewertet";
    else if (ohne > 1)
        t = FormatText("%u Datens\xE4tze ohne Teilnehmer nicht ausgewertet", static_cast<unsigned>(ohne));
    std::string filter;
    // Years are shown with two digits, so a stored 100 appears as 00.
    if (PeriodNarrowsRecords(d))
        filter = FormatText("%02d.%02d.%02d %d:%02d bis %02d.%02d.%02d %d:%02d", int(d.VonDatum.Tag),
                            int(d.VonDatum.Monat), int(d.VonDatum.Jahr % 100), int(d.VonStunde),
                            int(d.VonMinute), int(d.BisDatum.Tag), int(d.BisDatum.Monat),
                            int(d.BisDatum.Jahr % 100), int(d.BisStunde), int(d.BisMinute));
    // The amount is held in thousandths: 1500 gives "Mindestbetrag 1,500" and the currency. 0
    // means no minimum.
    if (d.MinBetrag > 0) {
        if (!filter.empty())
            filter += ", ";
        filter += FormatText("Mindestbetrag %u,%03u %s", static_cast<unsigned>(d.MinBetrag / 1000),
                             static_cast<unsigned>(d.MinBetrag % 1000), g.sCurrency.c_str());
    }
    if (!filter.empty()) {
        if (!t.empty())
            t += "; ";
        t += "Filter aktiv: " + filter;
    }
    return t;
}

} // namespace kalvoran
