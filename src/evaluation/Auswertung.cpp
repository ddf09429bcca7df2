/*
 * Filters the call records of a container into a list of rows, totals them, and produces the cell
 * texts, sort orders, statistics, status texts and selection tree shown for that list.
 * PrepareAuswertung resets the state, RunEvaluation then fills zeilen and summen, and the
 * remaining functions read what that run left in the shared Auswertung. Rows are record slots, not
 * copies, so they hold only for the container the run was given. The selection code in Auswahl
 * links tree and run: BuildTree hands the codes out and SelectionMatches interprets them. A
 * participant's code is its slot in TlnTabelle, which the runs fill until treeBuilt is set.
 */
#include "evaluation/Auswertung.h"

#include <cctype>

#include "base/FixedWidth.h"
#include "base/MergeSort.h"
#include "base/StringTable.h"
#include "base/Win1252.h"
#include "data/DatumsSchluessel.h"
#include "data/PortText.h"
#include "data/RufnummerText.h"
#include "data/ShortenRufnummer.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

namespace {

bool IstTlnCode(std::int32_t code) {
    return code >= 0 && code < static_cast<std::int32_t>(Auswertung::kTlnSlots);
}

// Works on the packed form, one digit per nibble: the first three nibbles must be 0, 1, 0, the
// same prefix InfoTipNummer looks for in the text.
bool IstProviderNummer(const Rufnummer& n) {
    return n[0] == 0x01 && n[1] <= 0x0F;
}

// Decides whether record i belongs to the selected tree item. The code ranges do not overlap: -1
// for all, 0 to 59 for table slots, 100 for no project, 101 to 1100 for projects 0 to 999, 1201 to
// 1204 for groups, 1300 for CityPlus, 1400 and up for providers. Gruppe must have been filled by
// AssignGroups first.
bool SelectionMatches(std::int32_t code, const GebDaten& d, std::size_t i, const Auswertung& a,
                      const Grundeinst& g) {
    using namespace auswahl;
    const GebSatz& s = d.Satz[i];
    if (code == kAll)
        return true;
    if (IstTlnCode(code))
        return s.Tln == a.TlnTabelle[static_cast<std::size_t>(code)];
    // Records without a project match here through the 0xFFFF that ProjektZuordnen writes.
    if (code == kOhneProjekt)
        return s.Projekt > 1000;
    if (code >= kProjekt && code <= kProjekt + 999)
        return s.Projekt == code - kProjekt;
    if (code > kGruppe && code <= kGruppe + 4)
        return d.Gruppe[i] == code - kGruppe;
    if (code == kCityPlus) {
        const std::string text = RufnummerText(s.Nummer);
        for (const std::string& c : g.CityPlusRnr) {
            if (!c.empty() && c == text)
                return true;
        }
        return false;
    }
    if (code == kProvider)
        return IstProviderNummer(s.Nummer);
    if (code >= kEinProvider && code < kEinProvider + static_cast<std::int32_t>(Grundeinst::kProviders)) {
        if (!IstProviderNummer(s.Nummer))
            return false;
        const std::string& p = g.Provider[static_cast<std::size_t>(code - kEinProvider)].Nummer;
        const std::string text = RufnummerText(s.Nummer);
        // The provider's Nummer is compared behind the "010", so "33" matches "01033...". The
        // length test must come first, because compare throws when its start lies past the end of
        // the text.
        return text.size() >= 3 && text.compare(3, p.size(), p) == 0;
    }
    return false; // a code no tree item carries
}

// Units are kept whole: the 16-bit wrap of the first design lost 65536
// units at a time.
std::uint32_t Einheiten(std::uint32_t betrag, std::uint16_t ptt) {
    // Rounds down to whole units. ptt must not be 0, which callers ensure by taking it from
    // PttFaktor.
    return betrag / ptt;
}

// Converts an amount to whole units and prices these with the participant's factor: 1000 at ptt
// 121 is 8 units, and at a factor of 150 that makes 1200. The product is formed in 64 bits and
// then cut to 32.
std::uint32_t Umbewertet(std::uint32_t betrag, std::uint16_t ptt, std::uint16_t faktor) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(Einheiten(betrag, ptt)) * faktor);
}

Summen::Timestamp TimestampOf(const GebSatz& s) {
    return {s.Tag, s.Monat, s.Jahr, s.Stunde, s.Minute};
}

std::string TlnText(const AuswertungSources& q, const char* format, std::uint8_t tln) {
    if (q.tlnBezeichnung)
        return q.tlnBezeichnung(format, tln);
    return TlnFormatText(format, tln);
}

} // namespace

// The selection goes back to kAll together with the table, since a slot code would otherwise point
// into an emptied slot. With treeBuilt false the next run may fill the table again.
void Auswertung::TabelleLeeren() {
    TlnTabelle.fill(255);
    treeBuilt = false;
    Auswahl = auswahl::kAll;
}

// Also keeps the divisor in Einheiten from being 0.
std::uint16_t PttFaktor(const Grundeinst& g) {
    return g.PTTFaktor == 0 ? 121 : g.PTTFaktor;
}

// An unlisted participant, or one whose group is above 4, falls into group 0. This keeps the index
// into groupUsed within its five flags; BuildTree offers only groups 1 to 4.
void AssignGroups(Auswertung& a, GebDaten& d, const AuswertungSources& q) {
    a.groupUsed.fill(false);
    for (std::size_t i = 0; i < d.Anzahl; ++i) {
        std::uint8_t gruppe = 0;
        if (q.tlnSuchen) {
            if (const auto t = q.tlnSuchen(d.Satz[i].Tln); t && t->Gruppe <= 4)
                gruppe = t->Gruppe;
        }
        d.Gruppe[i] = gruppe;
        a.groupUsed[gruppe] = true;
    }
}

// Rebuilds zeilen and summen from nothing in one pass over the container. The checks run from
// selection to amount to date to time, so a record the selection rejects never influences the
// returned flag.
bool RunEvaluation(Auswertung& a, GebDaten& d, const Grundeinst& g, const AuswertungSources& q,
                   bool ausserhalb) {
    a.zeilen.clear();
    // Year 255 is the mark PrepareAuswertung sets for a fresh opening. It is replaced here by the
    // first record's year and the minimum amounts are cleared, so later runs keep the filter the
    // user has set.
    if (d.VonDatum.Jahr == 255) {
        d.VonDatum.Jahr = d.Satz[0].Jahr;
        d.MinBetrag = 0;
        d.MinBetragDlg = 0;
    }
    const std::uint16_t von = Tagesnummer(d.VonDatum.Jahr, d.VonDatum.Monat, d.VonDatum.Tag);
    const std::uint16_t bis = Tagesnummer(d.BisDatum.Jahr, d.BisDatum.Monat, d.BisDatum.Tag);
    const int vonMinute = d.VonStunde * 60 + d.VonMinute;
    const int bisMinute = d.BisStunde * 60 + d.BisMinute;
    const std::uint16_t ptt = PttFaktor(g);
    a.summen = Summen{};
    a.Faktor = ptt;
    a.umbewertet = false;

    // The settlement factor is the same for every row of one participant.
    std::optional<AuswertungSources::Teilnehmer> gewaehlt;
    // Looked up once before the loop, and only when a single participant is selected. A free slot
    // (255) is not looked up; without a hit the amounts stay as recorded.
    if (IstTlnCode(a.Auswahl) && q.tlnSuchen && a.TlnTabelle[static_cast<std::size_t>(a.Auswahl)] != 255)
        gewaehlt = q.tlnSuchen(a.TlnTabelle[static_cast<std::size_t>(a.Auswahl)]);

    a.zeilen.reserve(d.Anzahl);
    for (std::size_t i = 0; i < d.Anzahl; ++i) {
        const GebSatz& s = d.Satz[i];
        // 255 marks a free slot in TlnTabelle, so a record carrying it could not be entered there.
        if (s.Tln == 255)
            continue;
        if (!SelectionMatches(a.Auswahl, d, i, a, g))
            continue;
        if (s.Betrag != kBetragUnbekannt && s.Betrag < d.MinBetrag) {
            ausserhalb = true;
            continue;
        }
        const std::uint16_t tag = Tagesnummer(s.Jahr, s.Monat, s.Tag);
        if (tag < von || tag > bis) {
            ausserhalb = true;
            continue;
        }
        // The clock times limit only the first and the last day. With a start of 08:30 (minute
        // 510), a call at 08:29 is dropped on the first day but kept on the following ones. Both
        // limits are inclusive, and a drop here leaves ausserhalb unchanged.
        const int minute = s.Stunde * 60 + s.Minute;
        if (tag == von && minute < vonMinute)
            continue;
        if (tag == bis && minute > bisMinute)
            continue;

        Summen& sum = a.summen;
        ++sum.Anzahl;
        sum.Dauer += s.Dauer;
        // A call of unknown amount still counts in Anzahl and Dauer; adding its 0xFFFFFFFF would
        // spoil the sum.
        if (s.Betrag != kBetragUnbekannt) {
            if (gewaehlt) {
                a.Faktor = gewaehlt->Verrechnungsfaktor;
                a.umbewertet = true;
                // Each row is rounded to units before it is added, which keeps the sum equal to
                // the cells: two calls of 200 at ptt 121 and factor 100 are 1 unit each and give
                // 200, whereas dividing their total of 400 would give 3 units and 300.
                sum.Betrag += Umbewertet(s.Betrag, ptt, a.Faktor);
            } else {
                sum.Betrag += s.Betrag;
            }
        }
        // First and last follow container order, not the smallest and largest date. Day 127 is the
        // "not yet set" mark, which StatusTexts tests too.
        if (sum.Erster.Tag == 127)
            sum.Erster = TimestampOf(s);
        sum.Letzter = TimestampOf(s);

        // Enters participants in order of first appearance. Slots fill without gaps, so the first
        // free one proves the participant is new. Once the tree exists the table must not change,
        // because its items carry slot numbers as codes. With all 60 slots taken, a further
        // participant gets none, but its row is still listed.
        if (!a.treeBuilt) {
            for (std::uint8_t& platz : a.TlnTabelle) {
                if (platz == s.Tln)
                    break;
                if (platz == 255) {
                    platz = s.Tln;
                    break;
                }
            }
        }
        a.zeilen.push_back(static_cast<std::uint16_t>(i));
    }
    return ausserhalb;
}

// Formats on demand from the record, so nothing has to be refreshed after a sort. A row past the
// end or an unknown column gives an empty text.
std::string CellText(const Auswertung& a, const GebDaten& d, const Grundeinst& g, const AuswertungSources& q,
                     std::size_t zeile, int spalte) {
    if (zeile >= a.zeilen.size())
        return {};
    const GebSatz& s = d.Satz[a.zeilen[zeile]];
    const std::uint16_t ptt = PttFaktor(g);
    switch (spalte) {
    case 0:
        return PortText(s.Port, s.Msn);
    case 1:
        if (s.Tln == 0)
            return " NN";
        return TlnText(q, " %2X", s.Tln);
    case 2: {
        if (s.Projekt >= 1000)
            return {};
        if (q.projektName)
            return q.projektName(s.Projekt);
        std::string t;
        AppendNumber(t, s.Projekt, 3);
        return t;
    }
    case 3:
        return DateTimeText(s);
    // Hours, minutes and seconds as h.mm:ss: 3725 seconds become 1, 02 and 05, shown as 1.02:05.
    case 4: {
        std::string t;
        AppendNumber(t, s.Dauer / 3600, 2);
        t += '.';
        AppendNumber(t, (s.Dauer / 60) % 60, 2, '0');
        t += ':';
        AppendNumber(t, s.Dauer % 60, 2, '0');
        return t;
    }
    case 5: {
        std::string text = RufnummerText(s.Nummer);
        const int kuerzen = ShortenDigits(g.ShortenRufnummer);
        // The phone book is asked with the full number; shortening comes afterwards, as a
        // shortened number could not be looked up.
        if (a.TelbAnzeige && q.nummerNachschlagen && !text.empty()) {
            if (auto name = q.nummerNachschlagen(text))
                return ShortenName(*name, text, kuerzen);
        }
        return ShortenRufnummer(text, kuerzen);
    }
    case 6: {
        if (s.Betrag == kBetragUnbekannt)
            return "keine Info";
        // Faktor and umbewertet date from the last run, while Auswahl may have changed since.
        // Re-rating therefore also requires that a participant is still selected.
        const std::uint32_t b =
            a.umbewertet && IstTlnCode(a.Auswahl) ? Umbewertet(s.Betrag, ptt, a.Faktor) : s.Betrag;
        std::string t;
        // Amounts are in thousandths: 12345 is written as 12,345.
        AppendNumber(t, b / 1000, 4);
        t += ',';
        AppendNumber(t, b % 1000, 3, '0');
        t += ' ';
        t += AsCString(g.sCurrency);
        return t;
    }
    case 7: {
        if (s.Betrag == kBetragUnbekannt)
            return "0";
        std::string t;
        // Units come from the recorded amount, even when column 6 shows a re-rated one.
        AppendNumber(t, Einheiten(s.Betrag, ptt), 4);
        return t;
    }
    default:
        return {};
    }
}

std::int32_t CompareRows(const Auswertung& a, const GebSatz& x, const GebSatz& y, int spalte) {
    const bool ab = spalte >= 0 && spalte < 10 && a.SortAufsteigend[static_cast<std::size_t>(spalte)] != 1;
    // The unsigned difference is read as signed, so its sign is right only for values less than
    // 2^31 apart. An unknown amount (0xFFFFFFFF) thereby acts as -1: against 500 it gives -501 and
    // counts as the smaller.
    auto diff = [](std::uint32_t u, std::uint32_t v) { return static_cast<std::int32_t>(u - v); };
    std::int32_t r = 0;
    switch (spalte) {
    case 0:
        r = diff(x.Port, y.Port);
        if (r == 0 && x.Msn < 10)
            r = diff(x.Msn, y.Msn);
        break;
    case 1:
        // Swapping the operands leaves equal participants at 0 in both directions.
        return ab ? diff(y.Tln, x.Tln) : diff(x.Tln, y.Tln);
    case 2:
        r = diff(x.Projekt, y.Projekt);
        break;
    case 3:
        r = diff(DatumsSchluessel(x), DatumsSchluessel(y));
        break;
    case 4:
        r = diff(x.Dauer, y.Dauer);
        break;
    case 5: {
        const std::string tx = RufnummerText(x.Nummer), ty = RufnummerText(y.Nummer);
        return ab ? CompareNoCase1252(ty, tx) : CompareNoCase1252(tx, ty);
    }
    case 6:
        r = diff(x.Betrag, y.Betrag);
        break;
    default:
        r = 0;
        break;
    }
    return ab ? ~r : r;
}

// Reorders zeilen only; the records stay where they are, and summen needs no update.
void SortRows(Auswertung& a, const GebDaten& d, int spalte) {
    std::vector<std::uint16_t>& z = a.zeilen;
    const std::size_t n = z.size();
    if (n < 2)
        return;
    std::vector<std::string> texts;
    if (spalte == 5) {
        // The number texts are built once per row instead of at each comparison. They are indexed
        // by record slot, not by row position, hence the size of the whole container.
        texts.resize(GebDaten::kCapacity);
        for (std::uint16_t i : z)
            texts[i] = RufnummerText(d.Satz[i].Nummer);
    }
    const bool ab = spalte >= 0 && spalte < 10 && a.SortAufsteigend[static_cast<std::size_t>(spalte)] != 1;
    auto cmp = [&](std::uint16_t l, std::uint16_t r) {
        // Must order column 5 as CompareRows does, which builds its texts itself.
        if (spalte == 5)
            return ab ? CompareNoCase1252(texts[r], texts[l]) : CompareNoCase1252(texts[l], texts[r]);
        return CompareRows(a, d.Satz[l], d.Satz[r], spalte);
    };
    MergeSortIndices(z, cmp);
}

// Sorts with the current flag before inverting it, so the flag names the next click's direction.
// Column 3 with flag 0 sorts descending, the flag becomes 1 and 131 (3 + 128) is returned; the
// next click sorts ascending and returns 3. The column must be a valid index, as it is not checked
// here.
std::uint16_t HeaderClick(Auswertung& a, const GebDaten& d, int spalte) {
    SortRows(a, d, spalte);
    std::uint8_t& flag = a.SortAufsteigend[static_cast<std::size_t>(spalte)];
    flag = flag == 1 ? 0 : 1;
    return static_cast<std::uint16_t>(spalte + (flag == 1 ? 128 : 0));
}

void ResortRows(Auswertung& a, const GebDaten& d, std::uint16_t tlnGebSort) {
    const int spalte = tlnGebSort & 0x0F;
    if (spalte >= kSpalten)
        return;
    std::uint8_t& flag = a.SortAufsteigend[static_cast<std::size_t>(spalte)];
    // The flag is only borrowed for the sort and put back afterwards, otherwise the next header
    // click would go the wrong way.
    const std::uint8_t naechste = flag;
    // SortRows sorts the way the flag names; the last sort went the other way.
    flag = (tlnGebSort & 0x80) ? 0 : 1;
    SortRows(a, d, spalte);
    flag = naechste;
}

// Sets the flag so that the next sort repeats the stored one: 131 gives column 3 the flag 0, and
// FirstSort then sorts it descending. A column number of 8 or more leaves all flags at 0.
void SortFromSetting(Auswertung& a, std::uint16_t tlnGebSort) {
    a.SortAufsteigend.fill(0);
    const int spalte = tlnGebSort & 0x0F;
    if (spalte < kSpalten)
        a.SortAufsteigend[static_cast<std::size_t>(spalte)] = (tlnGebSort & 0x80) ? 0 : 1;
}

// Has to precede the first run: the run consumes the year mark, tests the groups and fills the
// emptied table.
void PrepareAuswertung(Auswertung& a, GebDaten& d, const Grundeinst& g, const AuswertungSources& q) {
    d.VonDatum.Jahr = 255;
    GebBezugInit(d);
    SortFromSetting(a, g.TlnGebSort);
    a.TelbAnzeige = true;
    AssignGroups(a, d, q);
    a.TabelleLeeren();
}

bool AuswertungOeffnen(Auswertung& a, GebDaten& d, const Grundeinst& g, const AuswertungSources& q) {
    PrepareAuswertung(a, d, g, q);
    return RunEvaluation(a, d, g, q, false);
}

// Goes through HeaderClick, so the flag is already turned for the user's first click on that
// column.
int FirstSort(Auswertung& a, const GebDaten& d, const Grundeinst& g) {
    const int spalte = g.TlnGebSort & 0x0F;
    if (spalte >= kSpalten)
        return -1;
    HeaderClick(a, d, spalte);
    return spalte;
}

// Adds up the listed rows only, so selection and filter apply. Amounts are the recorded ones
// without re-rating, and unknown ones are left out while duration and count still include the
// call. Once 60 participants are held, rows of further ones are skipped.
std::vector<TlnStatistik> BuildStatistics(const Auswertung& a, const GebDaten& d) {
    std::vector<TlnStatistik> e;
    e.reserve(Auswertung::kTlnSlots);
    for (std::uint16_t i : a.zeilen) {
        const GebSatz& s = d.Satz[i];
        TlnStatistik* t = nullptr;
        for (TlnStatistik& x : e) {
            if (x.Tln == s.Tln) {
                t = &x;
                break;
            }
        }
        if (!t) {
            if (e.size() >= Auswertung::kTlnSlots)
                continue;
            e.push_back({s.Tln, true, 0, 0, 0});
            t = &e.back();
        }
        if (s.Betrag != kBetragUnbekannt)
            t->Betrag += s.Betrag;
        t->Dauer += s.Dauer;
        ++t->Anzahl;
    }
    // A plain exchange sort is enough for at most 60 entries; each participant occurs once, so
    // there are no ties.
    for (std::size_t i = 0; i < e.size(); ++i) {
        for (std::size_t j = i + 1; j < e.size(); ++j) {
            if (e[j].Tln < e[i].Tln)
                std::swap(e[i], e[j]);
        }
    }
    return e;
}

// The second text stays empty when the run listed no row.
std::array<std::string, 3> StatusTexts(const Auswertung& a, const Grundeinst& g) {
    const Summen& s = a.summen;
    std::array<std::string, 3> t;
    t[0] = FormatId(40008, static_cast<int>(s.Anzahl));
    // With no row there is no period; the old run's dates would name another
    // selection's.
    if (s.Erster.Tag != 127) {
        const Summen::Timestamp &e = s.Erster, &l = s.Letzter;
        t[1] = FormatId(40007, int(e.Tag), int(e.Monat), int(e.Jahr), int(e.Stunde), int(e.Minute),
                        int(l.Tag), int(l.Monat), int(l.Jahr), int(l.Stunde), int(l.Minute));
    }
    // 12345 is passed as 12 and 345. The units are computed from the total, not by adding up the
    // rows' units.
    t[2] = FormatId(40009, static_cast<int>(s.Betrag / 1000), static_cast<int>(s.Betrag % 1000),
                    g.sCurrency.c_str(), static_cast<int>(Einheiten(s.Betrag, PttFaktor(g))));
    return t;
}

// Parents are given as positions in the returned list, so items must only ever be appended. Each
// folder's index is taken from size() just before it is pushed.
std::vector<BaumEintrag> BuildTree(const Auswertung& a, const Grundeinst& g, const AuswertungSources& q) {
    std::vector<BaumEintrag> b;
    b.push_back({-1, "Alles", auswahl::kAll, 0});
    b.push_back({0, "Teilnehmer", auswahl::kAll, 1});
    const int tlnOrdner = 1;
    for (std::size_t i = 0; i < a.TlnTabelle.size(); ++i) {
        const std::uint8_t tln = a.TlnTabelle[i];
        if (tln == 255)
            continue;
        // The slot index is the item's code, so the table has to stay as it is for as long as the
        // tree is used.
        b.push_back(
            {tlnOrdner, tln == 0 ? "Tln NN" : TlnText(q, "Tln %2X", tln), static_cast<std::int32_t>(i), 2});
    }
    if (a.groupUsed[1] || a.groupUsed[2] || a.groupUsed[3] || a.groupUsed[4]) {
        const int ordner = static_cast<int>(b.size());
        b.push_back({0, "Gruppen", auswahl::kAll, 1});
        for (int gr = 1; gr <= 4; ++gr) {
            if (a.groupUsed[static_cast<std::size_t>(gr)])
                b.push_back({ordner, FormatText("Gruppe %d", gr), auswahl::kGruppe + gr, 3});
        }
    }
    for (const std::string& c : g.CityPlusRnr) {
        if (!c.empty()) {
            b.push_back({0, "CityPlus", auswahl::kCityPlus, 1});
            break;
        }
    }
    bool provider = false;
    for (const ProviderEintrag& p : g.Provider)
        provider = provider || !p.Name.empty();
    if (provider) {
        const int ordner = static_cast<int>(b.size());
        b.push_back({0, "Provider", auswahl::kProvider, 1});
        // The code uses the index in the settings, so skipping unnamed entries does not shift the
        // providers behind them.
        for (std::size_t k = 0; k < g.Provider.size(); ++k) {
            if (!g.Provider[k].Name.empty())
                b.push_back(
                    {ordner, g.Provider[k].Name, auswahl::kEinProvider + static_cast<std::int32_t>(k), 4});
        }
    }
    if (q.projekte) {
        const auto projekte = q.projekte();
        if (!projekte.empty()) {
            const int ordner = static_cast<int>(b.size());
            b.push_back({0, "Projekte", auswahl::kAll, 1});
            for (const auto& p : projekte) {
                // SelectionMatches accepts project codes only up to kProjekt + 999.
                if (p.Nummer < 1000)
                    b.push_back({ordner, p.Name, auswahl::kProjekt + p.Nummer, 4});
            }
            b.push_back({ordner, "Ohne Projekt", auswahl::kOhneProjekt, 4});
        }
    }
    return b;
}

std::string InfoTipNummer(const std::string& text) {
    // Drops five characters after the prefix test: "0103312345" leaves "12345", while "010331"
    // leaves "1", which is too short and gives an empty text. The size check keeps substr from
    // starting past the end.
    std::string rest = text.rfind("010", 0) == 0 ? (text.size() > 5 ? text.substr(5) : std::string()) : text;
    return rest.size() >= 3 ? rest : std::string();
}

bool SameRufnummer(const Rufnummer& x, const Rufnummer& y) {
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i] != y[i])
            return false;
        // The bytes are already known to be equal here, so the end mark sits at the same place in
        // both numbers; what follows it is ignored. Without a mark the whole buffer has to match.
        if ((x[i] >> 4) == 0xF || (x[i] & 0x0F) == 0x0F)
            return true;
    }
    return true;
}

// Anything that is not a number below 1000 removes the project, including blank input. "42" gives
// 42, "1000" and "4 2" give 0xFFFF. A slot past the end changes nothing.
void ProjektZuordnen(GebDaten& d, std::size_t satz, const std::string& eingabe, bool alle) {
    if (satz >= d.Anzahl)
        return;
    std::uint16_t projekt = 0xFFFF;
    std::size_t a = eingabe.find_first_not_of(' '), e = eingabe.find_last_not_of(' ');
    if (a != std::string::npos) {
        const std::string ziffern = eingabe.substr(a, e - a + 1);
        // Six digits at most keep stoul from overflowing and throwing.
        bool number = ziffern.size() <= 6;
        for (char c : ziffern)
            number = number && std::isdigit(static_cast<unsigned char>(c));
        if (number) {
            const unsigned long value = std::stoul(ziffern);
            if (value < 1000)
                projekt = static_cast<std::uint16_t>(value);
        }
    }
    d.Satz[satz].Projekt = projekt;
    if (!alle)
        return;
    for (std::size_t i = 0; i < d.Anzahl; ++i) {
        if (i != satz && d.Satz[i].Tln < 255 && SameRufnummer(d.Satz[i].Nummer, d.Satz[satz].Nummer))
            d.Satz[i].Projekt = projekt;
    }
}

} // namespace kalvoran
