/*
 * Turns call records into the rows, cell texts, sort order, tree, status texts and print lines of
 * the call list. Preparing counts the repeats and then fills the rows; filling can be repeated
 * after a change of selection or form. A row is a record slot, so sorting reorders only l.zeilen
 * and the records stay where they are. Until the tree is built, filling also collects participants
 * in the shared table, whose places become the tree's selection codes, so the tree has to follow a
 * filling.
 */
#include "calllist/CallList.h"

#include <algorithm>

#include "base/FixedWidth.h"
#include "base/StringTable.h"
#include "base/Win1252.h"
#include "data/DatumsSchluessel.h"
#include "data/PortText.h"
#include "data/RufnummerText.h"
#include "data/ShortenRufnummer.h"
#include "print/PrintSources.h"

namespace kalvoran {

namespace {

std::size_t SatzAnzahl(const AnrDaten& d) {
    return std::min<std::size_t>(d.Anzahl, AnrDaten::kCapacity);
}

} // namespace

// Each record hands its count to the next later one with the same number text and drops to 0. With
// one number in slots 0, 3 and 5, slot 3 gets 1 + 1 = 2, then slot 5 gets 1 + 2 = 3. At most 150
// calls add up, which fits the 8-bit count.
void CountRepeats(AnrDaten& d) {
    const std::size_t n = SatzAnzahl(d);
    std::vector<std::string> texts(n);
    for (std::size_t i = 0; i < n; ++i) {
        d.Bezug[i].Wiederholungen = 1;
        texts[i] = RufnummerText(d.Satz[i].Nummer);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (d.Bezug[i].Wiederholungen == 0)
            continue;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (d.Bezug[j].Wiederholungen == 0 || texts[i] != texts[j])
                continue;
            d.Bezug[j].Wiederholungen =
                static_cast<std::uint8_t>(d.Bezug[j].Wiederholungen + d.Bezug[i].Wiederholungen);
            d.Bezug[i].Wiederholungen = 0;
            break;
        }
    }
}

// The counts must stand before FillCallList, which skips records with count 0 in the shortened
// form. l.shortened is not set here, so the caller chooses the form beforehand.
void PrepareCallList(CallList& l, AnrDaten& d) {
    AnrBezugInit(d);
    CountRepeats(d);
    l.a.SortAufsteigend.fill(0);
    l.a.TabelleLeeren();
    l.a.Auswahl = auswahl::kAll;
    FillCallList(l, d);
}

void FillCallList(CallList& l, AnrDaten& d) {
    l.zeilen.clear();
    l.summe = 0;
    if (d.Anzahl > AnrDaten::kCapacity)
        d.Anzahl = AnrDaten::kCapacity;
    const bool platz = l.a.Auswahl >= 0 && l.a.Auswahl < static_cast<std::int32_t>(Auswertung::kTlnSlots);
    // The counts span the calls to all participants, so they would not fit the rows of one; its
    // list takes the detailed form.
    if (l.a.Auswahl != auswahl::kAll) {
        l.shortened = false;
        l.shorteningPossible = false;
    } else {
        l.shorteningPossible = true;
    }
    for (std::size_t i = 0; i < d.Anzahl; ++i) {
        const AnrSatz& s = d.Satz[i];
        const std::uint8_t wdh = d.Bezug[i].Wiederholungen;
        if (l.shortened && wdh == 0)
            continue;
        if (s.Tln == 255)
            continue;
        if (platz && s.Tln != l.a.TlnTabelle[static_cast<std::size_t>(l.a.Auswahl)])
            continue;
        // 255 marks a free place, and a new participant takes the first one. When none is free the
        // participant gets no place, yet the call is still listed. Once the tree exists the table
        // stays as it is, because tree entries refer to its places.
        if (!l.a.treeBuilt) {
            auto& t = l.a.TlnTabelle;
            if (std::find(t.begin(), t.end(), s.Tln) == t.end())
                if (auto frei = std::find(t.begin(), t.end(), 255); frei != t.end())
                    *frei = s.Tln;
        }
        // Two numbers with 3 calls and 1 call give two rows and a sum of 3 + 1 = 4 in the
        // shortened form.
        l.summe += l.shortened ? wdh : 1;
        l.zeilen.push_back(static_cast<std::uint16_t>(i));
    }
}

std::string CallTlnText(const AnrSatz& s, const AuswertungSources& q) {
    if (s.Tln == 0xAA)
        return "AVA";
    return q.tlnBezeichnung ? q.tlnBezeichnung("Tln %2X", s.Tln) : TlnFormatText("Tln %2X", s.Tln);
}

// An empty number is answered before any look-up. nummerNachschlagen is tried only when
// nummerNachschlagenPuffer is not set; without a name the number itself is shortened.
std::string CallNumberText(const AnrSatz& s, const AuswertungSources& q) {
    const std::string text = RufnummerText(s.Nummer);
    if (text.empty())
        return LoadStr(40107);
    // Shown as the look-up leaves the number: a local number the phone book
    // does not know keeps the own area code the look-up put in front.
    if (q.nummerNachschlagenPuffer) {
        const AuswertungSources::LookedUp r = q.nummerNachschlagenPuffer(text);
        return r.gefunden ? ShortenName(r.text, text) : ShortenRufnummer(r.text);
    }
    if (q.nummerNachschlagen)
        if (auto name = q.nummerNachschlagen(text))
            return ShortenName(*name, text);
    return ShortenRufnummer(text);
}

std::string CallCellText(const CallList& l, const AnrDaten& d, const AuswertungSources& q, std::size_t zeile,
                         int spalte) {
    if (zeile >= l.zeilen.size() || l.zeilen[zeile] >= SatzAnzahl(d))
        return {};
    const std::size_t i = l.zeilen[zeile];
    const AnrSatz& s = d.Satz[i];
    switch (spalte) {
    case 0:
        return PortText(s.Port, s.Msn);
    case 1:
        if (s.Tln == 0xAA)
            return "AVA";
        return q.tlnBezeichnung ? q.tlnBezeichnung("%2X", s.Tln) : TlnFormatText("%2X", s.Tln);
    case 2:
        return DateTimeText(s);
    // 3725 seconds give 3725 / 3600 = 1 hour, 62 % 60 = 2 minutes and 5 seconds, shown as 1.02:05.
    // A 16-bit duration stays below 19 hours, so % 256 changes nothing.
    case 3: {
        std::string t;
        AppendNumber(t, (s.Dauer / 3600) % 256, 2);
        t += '.';
        AppendNumber(t, s.Dauer / 60 % 60, 2, '0');
        t += ':';
        AppendNumber(t, s.Dauer % 60, 2, '0');
        return t;
    }
    case 4:
        return CallNumberText(s, q);
    case 5: {
        std::string t;
        AppendNumber(t, l.shortened ? d.Bezug[i].Wiederholungen : 1u, 3, '0');
        return t;
    }
    default:
        return {};
    }
}

int CompareCalls(const AnrDaten& d, std::uint16_t ia, std::uint16_t ib, int spalte, bool asc) {
    const AnrSatz& a = d.Satz[ia];
    const AnrSatz& b = d.Satz[ib];
    auto richtung = [asc](long long x, long long y) {
        return static_cast<int>(asc ? (x > y) - (x < y) : (y > x) - (y < x));
    };
    switch (spalte) {
    case 0: {
        const int diff = a.Port == b.Port && a.Msn < 10 ? a.Msn - b.Msn : a.Port - b.Port;
        return asc ? diff : -diff - 1;
    }
    case 1:
        return richtung(a.Tln, b.Tln);
    case 2:
        return richtung(DatumsSchluessel(a), DatumsSchluessel(b));
    case 3:
        return richtung(a.Dauer, b.Dauer);
    // Compares the number text, not the name CallNumberText may show, so rows with phone book
    // names stand in number order.
    case 4: {
        const std::string ta = RufnummerText(a.Nummer), tb = RufnummerText(b.Nummer);
        return asc ? CompareNoCase1252(ta, tb) : CompareNoCase1252(tb, ta);
    }
    case 5:
        return richtung(d.Bezug[ia].Wiederholungen, d.Bezug[ib].Wiederholungen);
    default:
        return 0;
    }
}

// The flags start at 0, so the first click on the date column puts the newest call on top and the
// second the oldest. A refill restores record order but leaves the flags as they are.
void CallHeaderClick(CallList& l, const AnrDaten& d, int spalte) {
    if (spalte < 0 || spalte > 5)
        return;
    auto& flag = l.a.SortAufsteigend[static_cast<std::size_t>(spalte)];
    const bool asc = flag != 0;
    std::stable_sort(l.zeilen.begin(), l.zeilen.end(), [&](std::uint16_t x, std::uint16_t y) {
        return CompareCalls(d, x, y, spalte, asc) < 0;
    });
    flag = asc ? 0 : 1;
}

std::array<std::string, 3> CallStatusTexts(const CallList& l) {
    std::array<std::string, 3> t;
    if (l.a.Auswahl == auswahl::kAll)
        t[0] = "Liste : Alles";
    else if (l.a.Auswahl >= 0 && l.a.Auswahl < static_cast<std::int32_t>(Auswertung::kTlnSlots))
        t[0] = FormatId(40012, static_cast<unsigned>(l.a.TlnTabelle[static_cast<std::size_t>(l.a.Auswahl)]));
    t[2] = FormatId(40013, static_cast<int>(l.summe));
    return t;
}

std::vector<BaumEintrag> BuildCallTree(const CallList& l, const AuswertungSources& q) {
    std::vector<BaumEintrag> b;
    b.push_back({-1, "Alles", auswahl::kAll, 0});
    b.push_back({0, "Teilnehmer", auswahl::kAll, 1});
    // Participants are sorted apart, so the two fixed entries keep positions 0 and 1, which the
    // parent values name. The code is the place in the table, not the participant number.
    std::vector<BaumEintrag> tln;
    for (std::size_t i = 0; i < Auswertung::kTlnSlots; ++i) {
        const std::uint8_t n = l.a.TlnTabelle[i];
        if (n == 255)
            continue;
        AnrSatz s;
        s.Tln = n;
        tln.push_back({1, CallTlnText(s, q), static_cast<std::int32_t>(i), 2});
    }
    std::stable_sort(tln.begin(), tln.end(), [](const BaumEintrag& x, const BaumEintrag& y) {
        return CompareNoCase1252(x.text, y.text) < 0;
    });
    b.insert(b.end(), tln.begin(), tln.end());
    return b;
}

// Looks through all records whatever the selection; an empty number matches the other calls
// without one. Tln 0x15, Tag 7, Monat 3, Jahr 24 at 9:05 gives "15", "07.03.24" and "9:05" in
// tabbed columns.
std::vector<std::string> CallerLines(const AnrDaten& d, std::size_t satz) {
    std::vector<std::string> zeilen;
    if (satz >= SatzAnzahl(d))
        return zeilen;
    const std::string nummer = RufnummerText(d.Satz[satz].Nummer);
    for (std::size_t i = 0; i < SatzAnzahl(d); ++i) {
        const AnrSatz& s = d.Satz[i];
        if (RufnummerText(s.Nummer) != nummer)
            continue;
        const std::string tln = s.Tln == 0xAA ? std::string("AVA") : FormatText("%2X", s.Tln);
        zeilen.push_back(FormatText(" %-3s\t%02d.%02d.%02d\t%2d:%02d", tln.c_str(), s.Tag, s.Monat, s.Jahr,
                                    s.Stunde, s.Minute));
    }
    return zeilen;
}

// Keeps references to the list and the records, so both must outlive the print source.
CallListPrint::CallListPrint(const CallList& l, const AnrDaten& d, AuswertungSources q)
    : l_(l), d_(d), q_(std::move(q)) {}

PageHead CallListPrint::Head(int) {
    PageHead k;
    k.texts.push_back({0, 0, 0, " "});
    AddUnderlinedLine(k, 1, LoadStr(40096));
    k.texts.push_back({3, 0, 0, " "});
    k.zeilen = 4;
    return k;
}

// Texts within their widths give 1 + 12 + 3 + 15 + 3 + 24 + 3 + 3 = 64 characters before
// CutToLineBuffer fits the line to chars.
std::string CallListPrint::Zeile(std::size_t i, int chars) {
    if (i >= l_.zeilen.size() || l_.zeilen[i] >= SatzAnzahl(d_))
        return {};
    const std::size_t satz = l_.zeilen[i];
    const AnrSatz& s = d_.Satz[satz];
    const unsigned anzahl = l_.shortened ? d_.Bezug[satz].Wiederholungen : 1u;
    // " %12s | %02d.%02d.%02d  %2d:%02d | %24s | %3d", by hand
    std::string z(1, ' ');
    AppendRight(z, CallTlnText(s, q_), 12);
    z += " | ";
    AppendDateTime(z, s, true, "  ");
    z += " | ";
    AppendRight(z, CallNumberText(s, q_), 24);
    z += " | ";
    AppendNumber(z, anzahl, 3);
    return CutToLineBuffer(z, chars);
}

} // namespace kalvoran
