/*
 * Turns call records and a text mask into the pieces of a printout. The records of a command are
 * first filtered into elements and totals. The mask is then split into lines: header lines are
 * expanded at once, while the line and closing templates go unexpanded into the PrintContext for
 * later calls of ExpandMask. Every expansion takes its values from that shared context and the
 * look-ups, so Page, Tln, the factors and the totals must be set before the head is read, and
 * `current` before a template with call fields is expanded.
 */
#include "print/PrintMask.h"

#include <cstdio>
#include <cstring>

#include "base/Clock.h"
#include "data/ReadWholeFile.h"
#include "data/RufnummerText.h"
#include "data/ShortenRufnummer.h"
#include "evaluation/Auswertung.h"
#include "evaluation/AuswertungSources.h"
#include "lists/Avon.h"
#include "lists/IntTln.h"

namespace kalvoran {

// Index 2 belongs to no command. An unknown command gives -1, so the result needs a check before
// it indexes anything.
int MaskIndex(int command) {
    switch (command) {
    case printcommand::kTlnCalls:
        return 0;
    case printcommand::kTlnPrivate:
        return 1;
    case printcommand::kSumPrivate:
        return 3;
    case printcommand::kSumCalls:
        return 4;
    default:
        return -1;
    }
}

bool OneParticipant(int command) {
    return command == printcommand::kTlnCalls || command == printcommand::kTlnPrivate;
}

namespace {

bool Private(const GebSatz& s) {
    return s.Nummer[0] == 0xE0;
}

void Timestamp(PrintTime& z, const GebSatz& s) {
    z = {true, s.Tag, s.Monat, s.Jahr, s.Stunde, s.Minute};
}

// First and last follow the order in which records arrive, not their dates: the first record sets
// Erster once, and every record overwrites Letzter.
void Count(PrintSums& summen, const GebSatz& s) {
    summen.Betrag += s.Betrag;
    summen.Dauer += s.Dauer;
    ++summen.Anzahl;
    if (!summen.Erster.gesetzt)
        Timestamp(summen.Erster, s);
    Timestamp(summen.Letzter, s);
}

// The buffer bounds the result: snprintf cuts at 255 characters. Arguments are taken by value, so
// a string has to be passed as c_str().
std::string Fmt(const char* format, auto... werte) {
    char text[256];
    std::snprintf(text, sizeof text, format, werte...);
    return text;
}

std::string TimestampText(const PrintTime& z) {
    if (!z.gesetzt)
        return "??.??.?? ??:??";
    return Fmt("%02d.%02d.%02d %2d:%02d", z.Tag, z.Monat, z.Jahr, z.Stunde, z.Minute);
}

// A call's duration keeps its hours in 8 bits; the totals of many calls
// keep all of them (279 hours must not print as 23).
std::string DauerText(std::uint32_t dauer, bool summe = false) {
    if (dauer == 0)
        return "00:00:00";
    const unsigned stunden = summe ? dauer / 3600 : static_cast<std::uint8_t>(dauer / 3600);
    // 3725 seconds give "01:02:05". The width of two is a minimum, so a total of 279 hours prints
    // with all three digits.
    return Fmt("%02u:%02d:%02d", stunden, static_cast<int>(dauer / 60 % 60), static_cast<int>(dauer % 60));
}

std::string SystemJetzt() {
    const LocalDateTime t = CurrentClock().Now();
    return Fmt("%02d.%02d.%04d %02d:%02d", t.day, t.month, t.year, t.hour, t.minute);
}

// Keywords in no particular order: none of them is the beginning of another.
constexpr const char* kSchluessel[] = {
    "abt",  "uabt", "sachg", "name", "nst",    "von", "bis", "date",  "page",  "betr",   "einh",   "dauer",
    "hour", "min",  "mon",   "tag",  "tgespr", "rnr", "ort", "gbetr", "geinh", "ggespr", "gdauer", "lz"};

std::string Field(const PrintContext& k, const PrintLookups& q, std::string_view wort) {
    const GebSatz* e = k.current;
    // A factor of 0 falls back to 121, since the units below are found by dividing by it.
    const std::uint16_t ptt = k.PttFaktor ? k.PttFaktor : 121;
    if (wort == "abt" || wort == "uabt" || wort == "sachg") {
        if (k.Tln == 0)
            return {};
        const auto& f = wort == "abt" ? q.abteilung : wort == "uabt" ? q.unterabteilung : q.sachgebiet;
        return f ? f(k.Tln) : std::string();
    }
    if (wort == "name") {
        std::optional<std::string> name = q.tlnName ? q.tlnName(k.Tln) : std::nullopt;
        // Pads to 12 characters but does not cut a longer name. An unlisted participant 0x21
        // becomes "Tln 21". The c_str() of that temporary stays valid because it lives until the
        // whole return expression is done.
        return Fmt("%-12s", name ? name->c_str() : Fmt("Tln %2X", k.Tln).c_str());
    }
    if (wort == "nst")
        return k.Tln == 255 ? std::string() : Fmt("%02X", k.Tln);
    if (wort == "von")
        return TimestampText(k.summen.Erster);
    if (wort == "bis")
        return TimestampText(k.summen.Letzter);
    if (wort == "date")
        return k.jetzt ? k.jetzt() : SystemJetzt();
    if (wort == "page")
        return Fmt("%d", k.Page);
    if (wort == "gbetr")
        return Fmt("%4d,%03d", static_cast<std::uint16_t>(k.summen.Betrag / 1000),
                   static_cast<int>(k.summen.Betrag % 1000));
    if (wort == "geinh")
        return Fmt("%4u", static_cast<unsigned>(k.Faktor ? k.summen.Betrag / k.Faktor : 0));
    if (wort == "ggespr")
        return Fmt("%4d", k.summen.Anzahl);
    if (wort == "gdauer")
        return DauerText(k.summen.Dauer, true);
    if (wort == "lz")
        return {};
    // The fields above work without a record and so suit header and closing lines; those below
    // read the current call and stay empty without one.
    if (!e)
        return {};
    if (wort == "betr") {
        if (e->Betrag == 0)
            return "  0,00";
        std::uint32_t betrag = e->Betrag;
        // With a different factor the amount is converted by whole units, dropping the remainder:
        // 400 at 121 is 3 units, and at a Faktor of 150 gives 450, printed as "  0,450". Equal
        // factors skip this, so the amount stays exact.
        if (k.Faktor != ptt)
            betrag = static_cast<std::uint32_t>(static_cast<std::uint16_t>(betrag / ptt)) * k.Faktor;
        return Fmt("%3d,%03d", static_cast<std::uint16_t>(betrag / 1000), static_cast<int>(betrag % 1000));
    }
    if (wort == "einh")
        return Fmt("%4d", static_cast<std::uint16_t>(e->Betrag / ptt));
    if (wort == "dauer")
        return DauerText(e->Dauer);
    if (wort == "hour")
        return Fmt("%2d", e->Stunde);
    if (wort == "min")
        return Fmt("%02d", e->Minute);
    if (wort == "mon")
        return Fmt("%02d", e->Monat);
    if (wort == "tag")
        return Fmt("%02d", e->Tag);
    // In a per-participant summary Projekt holds the number of calls counted by CollectPrintData.
    if (wort == "tgespr")
        return Fmt("%4d", e->Projekt);
    if (wort == "rnr") {
        std::string text = ShortenRufnummer(RufnummerText(e->Nummer));
        // 13 characters plus the dots make exactly 16, which keeps the column width.
        if (text.size() > 16)
            text = text.substr(0, 13) + "...";
        return Fmt("%-16s", text.c_str());
    }
    if (wort == "ort") {
        const std::string text = RufnummerText(e->Nummer);
        std::string ort;
        // Only a number text with a leading 0 and at least three characters is looked up;
        // otherwise the column is filled with blanks.
        if (text.size() >= 3 && text[0] == '0' && q.ort)
            ort = q.ort(text).substr(0, 15);
        return Fmt("%-15s", ort.c_str());
    }
    return {};
}

} // namespace

PrintData CollectPrintData(const GebDaten& d, int command, std::uint8_t tln) {
    PrintData daten;
    const bool einer = OneParticipant(command);
    const bool privat = command == printcommand::kTlnPrivate || command == printcommand::kSumPrivate;
    // Maps a participant to the position of its summary in `elements`, -1 while it has none.
    // Summaries therefore stand in the order of each participant's first matching call.
    std::array<int, 256> platz;
    platz.fill(-1);
    for (std::size_t i = 0; i < d.Anzahl && i < GebDaten::kCapacity; ++i) {
        const GebSatz& s = d.Satz[i];
        // An unknown amount is a marker value and would spoil the sums if added.
        if (s.Betrag == kBetragUnbekannt || Private(s) != privat)
            continue;
        if (einer) {
            if (s.Tln != tln)
                continue;
            daten.elements.push_back(s);
        } else {
            if (s.Tln == 255)
                continue;
            if (platz[s.Tln] < 0) {
                platz[s.Tln] = static_cast<int>(daten.elements.size());
                GebSatz summe;
                summe.Tln = s.Tln;
                summe.Projekt = 0;
                summe.Nummer.fill(0xFF);
                daten.elements.push_back(summe);
            }
            // Taken by index after the push_back above, which may move the elements and would
            // invalidate an earlier reference.
            GebSatz& summe = daten.elements[static_cast<std::size_t>(platz[s.Tln])];
            summe.Betrag += s.Betrag;
            summe.Dauer += s.Dauer;
            ++summe.Projekt;
        }
        // Reached only by records that passed the filters, so the totals match the elements
        // exactly.
        Count(daten.summen, s);
    }
    return daten;
}

// The functions hold references to the lists, not copies, so the lists must outlive the returned
// look-ups.
PrintLookups ProgramPrintLookups(const ProgramLists& listen) {
    PrintLookups q;
    const IntTlnListe& intTln = listen.intTln;
    q.tlnName = [&intTln](std::uint8_t tln) -> std::optional<std::string> {
        if (const IntTlnEintrag* e = intTln.TlnSuchen(tln))
            return std::string(e->Name);
        return std::nullopt;
    };
    q.verrechnungsfaktor = [&intTln](std::uint8_t tln) -> std::uint16_t {
        const IntTlnEintrag* e = intTln.TlnSuchen(tln);
        return e ? e->Verrechnungsfaktor : 0;
    };
    q.abteilung = [&intTln](std::uint8_t tln) { return intTln.TlnAbteilung(tln); };
    q.unterabteilung = [&intTln](std::uint8_t tln) { return intTln.TlnUnterabteilung(tln); };
    q.sachgebiet = [&intTln](std::uint8_t tln) { return intTln.TlnSachgebiet(tln); };
    q.ort = [&ortCache = listen.ortCache](const std::string& nummer) {
        std::string ort;
        return OrtNachschlagen(ortCache, nullptr, nummer, ort, 0) == 1 ? ort : std::string();
    };
    AuswertungSources a;
    SetTelefonbuchSources(a, listen.telefonbuch);
    q.nummerNachschlagen = a.nummerNachschlagen;
    return q;
}

std::string ExpandMask(const PrintContext& k, const PrintLookups& q, std::string_view zeile,
                       std::size_t grenze) {
    std::string aus;
    std::size_t i = 0;
    while (i < zeile.size() && aus.size() < grenze) {
        const char c = zeile[i];
        if (c != '%') {
            aus += c;
            ++i;
            continue;
        }
        if (i + 1 >= zeile.size())
            break; // a "%" at the end gives nothing
        const char n = zeile[i + 1];
        // "%;" lets a header line start with a semicolon, which would otherwise mark it as a
        // comment in MaskHeadFrom.
        if (n == '%' || n == ';') {
            aus += n;
            i += 2;
            continue;
        }
        bool gefunden = false;
        for (const char* wort : kSchluessel) {
            const std::size_t l = std::strlen(wort);
            // No separator is needed after a keyword: "%tag.%mon." on 5 March gives "05.03.".
            // Matching is case-sensitive.
            if (zeile.substr(i + 1, l) == wort) {
                aus += Field(k, q, wort);
                i += 1 + l;
                gefunden = true;
                break;
            }
        }
        // "%xyz" leaves "yz".
        if (!gefunden)
            i += 2; // the "%" and the first character give nothing
    }
    // The loop checks the limit only between steps, so the last field may have run past it.
    if (aus.size() > grenze)
        aus.resize(grenze);
    return aus;
}

namespace {

// The mask's lines one after the other (runs of CR and LF end a line), each
// cut at kMaskLineMax, without a copy of the whole file's lines.
template <typename F> void ForEachMaskLine(std::string_view bytes, F&& f) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        while (i < bytes.size() && (bytes[i] == '\r' || bytes[i] == '\n'))
            ++i;
        if (i >= bytes.size())
            break;
        const std::size_t ende = bytes.find_first_of("\r\n", i);
        const std::size_t bis = ende == std::string_view::npos ? bytes.size() : ende;
        // The piece is never empty, which lets the callback read its first character unchecked.
        // Blank lines in a mask therefore vanish; one holding a space survives.
        f(bytes.substr(i, std::min(bis - i, kMaskLineMax)));
        i = bis;
    }
}

} // namespace

MaskHead MaskHeadFrom(PrintContext& k, const PrintLookups& q, std::string_view bytes) {
    MaskHead kopf;
    kopf.gelesen = true;
    ForEachMaskLine(bytes, [&](std::string_view zeile) {
        if (zeile[0] == ';')
            return;
        // A "$" anywhere makes the line a directive: the text before it is dropped, and an unknown
        // directive is ignored without printing.
        const std::size_t dollar = zeile.find('$');
        if (dollar == std::string::npos) {
            if (kopf.zeilen.size() < kMaskHeadMax)
                kopf.zeilen.push_back(ExpandMask(k, q, zeile));
            else
                ++kopf.leftOut;
            return;
        }
        const std::string_view rest = zeile.substr(dollar + 1);
        if (!rest.empty() && rest[0] == 'L') {
            k.lineTemplate = std::string(rest.substr(1, kTemplateMax));
        } else if (rest.size() >= 2 && rest[0] == 'E' && rest[1] >= '1' && rest[1] <= '5') {
            // "$E3" fills slot 2. A repeated directive replaces the earlier text, and a bare "$E3"
            // empties the slot.
            k.tailTemplates[static_cast<std::size_t>(rest[1] - '1')] =
                std::string(rest.substr(2, kTemplateMax));
        }
    });
    return kopf;
}

MaskHead ReadMaskHead(PrintContext& k, const PrintLookups& q) {
    const DateiInhalt inhalt = ReadWholeFile(k.maskPath);
    // The context keeps its templates as they were.
    if (inhalt.Fehler)
        return {};
    return MaskHeadFrom(k, q, inhalt.Bytes);
}

// Gaps close up: with only templates 1 and 3 set, the third becomes the second entry.
std::vector<std::string> ClosingTemplates(const PrintContext& k) {
    std::vector<std::string> v;
    for (const std::string& s : k.tailTemplates)
        if (!s.empty())
            v.push_back(s);
    return v;
}

} // namespace kalvoran
