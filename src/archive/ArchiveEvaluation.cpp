/*
 * Evaluates archived charge records in blocks that fit one GebDaten container and merges the rows
 * and sums of the blocks into one result. A block is opened, run with the minimum amount if there
 * is one, and run again when the wanted selection is not the current one; then its rows become
 * cell texts. Sorting waits until the last block is done, because a block knows only its own rows.
 */
#include "archive/ArchiveEvaluation.h"

#include <algorithm>
#include <memory>

#include "base/MergeSort.h"
#include "base/StringTable.h"
#include "base/Win1252.h"
#include "data/DatumsSchluessel.h"
#include "data/RufnummerText.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

namespace {

// Sorting compares the record, while the result carries only the texts, so both travel together.
// The record is a copy, as the next block overwrites the container.
struct Zeile {
    GebSatz satz;
    std::array<std::string, kSpalten> cells;
};

// The merge of SortRows, so an archive sorts as the evaluation does.
void Sortieren(std::vector<Zeile>& zeilen, const Auswertung& a, int spalte) {
    const std::size_t n = zeilen.size();
    if (n < 2 || spalte < 0 || spalte >= kSpalten)
        return;
    std::vector<std::string> texts;
    // Column 5 compares the number as it is shown; the texts are made once here rather than at
    // every comparison.
    if (spalte == 5) {
        texts.reserve(n);
        for (const Zeile& z : zeilen)
            texts.push_back(RufnummerText(z.satz.Nummer));
    }
    const bool ab = a.SortAufsteigend[static_cast<std::size_t>(spalte)] != 1;
    auto cmp = [&](std::size_t l, std::size_t r) {
        if (spalte == 5)
            return ab ? CompareNoCase1252(texts[r], texts[l]) : CompareNoCase1252(texts[l], texts[r]);
        return CompareRows(a, zeilen[l].satz, zeilen[r].satz, spalte);
    };
    // Positions are sorted, not rows. Each position occurs once, so each row can be moved out
    // below.
    std::vector<std::size_t> z(n);
    for (std::size_t i = 0; i < n; ++i)
        z[i] = i;
    MergeSortIndices(z, cmp);
    std::vector<Zeile> sortiert;
    sortiert.reserve(n);
    for (const std::size_t i : z)
        sortiert.push_back(std::move(zeilen[i]));
    zeilen.swap(sortiert);
}

bool Earlier(const GebSatz& a, const GebSatz& b) {
    return DatumsSchluessel(a) < DatumsSchluessel(b);
}

} // namespace

ArchiveEvaluation EvaluateArchive(const std::vector<GebSatz>& records, const Grundeinst& g,
                                  const AuswertungSources& q, const ArchiveSelection& s) {
    ArchiveEvaluation e;
    std::vector<Zeile> zeilen;
    auto d = std::make_unique<GebDaten>();
    Auswertung sortierung;
    SortFromSetting(sortierung, g.TlnGebSort);
    for (std::size_t start = 0; start < records.size(); start += GebDaten::kCapacity) {
        // With a capacity of 2000, 4500 records make blocks of 2000, 2000 and 500. n is at least
        // 1, so the earliest and latest record below exist.
        const std::size_t n = std::min(GebDaten::kCapacity, records.size() - start);
        d->Leeren();
        std::copy_n(records.begin() + static_cast<std::ptrdiff_t>(start), n, d->Satz.begin());
        d->Anzahl = static_cast<std::uint16_t>(n);
        // The part's whole range, as a load sets it: the period was chosen
        // when the records were fetched.
        const auto [erster, letzter] = std::minmax_element(d->Satz.begin(), d->Satz.begin() + n, Earlier);
        d->VonDatum = {erster->Jahr, erster->Monat, erster->Tag};
        d->BisDatum = {letzter->Jahr, letzter->Monat, letzter->Tag};
        Auswertung a;
        AuswertungOeffnen(a, *d, g, q);
        if (s.ohneTelefonbuch)
            a.TelbAnzeige = false;
        bool ausserhalb = false;
        if (s.minBetrag != 0) {
            d->MinBetrag = d->MinBetragDlg = s.minBetrag;
            ausserhalb = RunEvaluation(a, *d, g, q, false);
        }
        std::int32_t code = s.auswahl;
        if (s.tln) {
            // The selection code of a participant is the position in this block's own table, so it
            // is looked up anew each time: it may be 3 in one block and 7 in the next.
            const auto it = std::find(a.TlnTabelle.begin(), a.TlnTabelle.end(), *s.tln);
            if (it == a.TlnTabelle.end())
                continue; // the participant made no call in this part
            code = static_cast<std::int32_t>(it - a.TlnTabelle.begin());
            e.tlnGefunden = true;
        }
        // The second run is saved when the block already stands on this selection.
        if (code != a.Auswahl) {
            a.Auswahl = code;
            a.treeBuilt = true;
            ausserhalb = RunEvaluation(a, *d, g, q, ausserhalb);
        }
        e.ausserhalb = e.ausserhalb || ausserhalb;
        if (a.zeilen.empty())
            continue;
        e.anzahl += a.summen.Anzahl;
        e.betrag += a.summen.Betrag;
        e.dauer += a.summen.Dauer;
        // Day 127 marks a time not yet set. The first block with rows fixes erster and each later
        // one replaces letzter, which is right only for records in time order.
        if (e.erster.Tag == 127)
            e.erster = a.summen.Erster;
        e.letzter = a.summen.Letzter;
        for (std::size_t z = 0; z < a.zeilen.size(); ++z) {
            Zeile zeile{d->Satz[a.zeilen[z]], {}};
            for (int sp = 0; sp < kSpalten; ++sp)
                zeile.cells[static_cast<std::size_t>(sp)] = CellText(a, *d, g, q, z, sp);
            zeilen.push_back(std::move(zeile));
        }
    }
    // The first sort and its inverted flag, then a header click.
    const int erste = g.TlnGebSort & 0x0F;
    if (erste < kSpalten) {
        Sortieren(zeilen, sortierung, erste);
        // Flipped after the sort, so that choosing the same column next without a direction
        // reverses the order.
        std::uint8_t& flag = sortierung.SortAufsteigend[static_cast<std::size_t>(erste)];
        flag = flag == 1 ? 0 : 1;
    }
    if (s.sortColumn) {
        std::uint8_t& flag = sortierung.SortAufsteigend[static_cast<std::size_t>(*s.sortColumn)];
        // A direction given by the caller overrides the flipped flag; a negative one leaves it as
        // it is.
        if (s.sortDirection >= 0)
            flag = s.sortDirection == 1 ? 1 : 0;
        Sortieren(zeilen, sortierung, *s.sortColumn);
    }
    e.zeilen.reserve(zeilen.size());
    for (Zeile& z : zeilen)
        e.zeilen.push_back(std::move(z.cells));
    return e;
}

std::array<std::string, 3> ArchiveStatusTexts(const ArchiveEvaluation& e, const Grundeinst& g) {
    std::array<std::string, 3> t;
    t[0] = FormatId(40008, static_cast<int>(e.anzahl));
    // With no row at all the time is still unset and the middle text stays empty.
    if (e.erster.Tag != 127) {
        const Summen::Timestamp &a = e.erster, &l = e.letzter;
        t[1] = FormatId(40007, int(a.Tag), int(a.Monat), int(a.Jahr), int(a.Stunde), int(a.Minute),
                        int(l.Tag), int(l.Monat), int(l.Jahr), int(l.Stunde), int(l.Minute));
    }
    // The amount counts thousandths of the currency: 12345 is passed as 12 and 345.
    t[2] = FormatId(40009, static_cast<int>(e.betrag / 1000), static_cast<int>(e.betrag % 1000),
                    g.sCurrency.c_str(), static_cast<int>(e.betrag / PttFaktor(g)));
    return t;
}

} // namespace kalvoran
