/*
 * Builds the archive's cost report and renders it as tab-separated text, CSV or printed pages.
 * BuildArchiveReport fetches sums per key from the archive, turns the keys into display names and
 * merges keys with the same name. All renderings take their cells from ReportCells, so a count,
 * duration or amount is formatted in one place. The archive is needed only for building; rendering
 * works on the finished ArchiveReport.
 */
#include "archive/ArchiveReport.h"

#include <algorithm>
#include <map>

#include "base/StringTable.h"
#include "data/RufnummerText.h"
#include "data/ShortenRufnummer.h"
#include "print/PrintSources.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

namespace {

using U = unsigned long long;

// Thousandths of the currency: 12345 becomes "  12,345" and the currency. The casts to U match
// %llu, as std::uint64_t is a different type on some platforms.
std::string Betrag(std::uint64_t b, const std::string& currency) {
    return FormatText("%4llu,%03llu %s", U(b / 1000), U(b % 1000), currency.c_str());
}

// Seconds as hours, minutes and seconds: 3725 becomes " 1.02:05". Hours are not wrapped into days,
// so 90000 gives "25.00:00".
std::string Dauer(std::uint64_t d) {
    return FormatText("%2llu.%02llu:%02llu", U(d / 3600), U(d / 60 % 60), U(d % 60));
}

void Add(ReportLine& z, const ArchiveTotal& t) {
    z.anzahl += t.anzahl;
    z.dauer += t.dauer;
    z.betrag += t.betrag;
    z.einheiten += t.einheiten;
}

// Text that does not start with a number, also an empty key, gives 0.
std::uint64_t Number(const std::string& s) {
    return std::strtoull(s.c_str(), nullptr, 10);
}

// Participant 0 stands for none known. Others are shown in hexadecimal unless the source has a
// name: 26 becomes "Tln 1A".
std::string TlnName(const AuswertungSources& q, std::uint8_t tln) {
    if (tln == 0)
        return "Tln NN";
    return q.tlnBezeichnung ? q.tlnBezeichnung("Tln %2X", tln) : FormatText("Tln %2X", tln);
}

std::string Cell(std::string text, std::size_t width, bool right) {
    // Cutting first keeps the subtraction below from going under zero.
    if (text.size() > width)
        text.resize(width);
    const std::string fuell(width - text.size(), ' ');
    return right ? fuell + text : text + fuell;
}

// The widths add up to 79 characters and are repeated for the titles in Head; change both
// together, or the titles no longer stand above their columns.
std::string PrintLine(const ReportLine& z, const std::string& currency) {
    const auto c = ReportCells(z, currency);
    return Cell(c[0], 30, false) + Cell(c[1], 9, true) + Cell(c[2], 13, true) + Cell(c[3], 16, true) +
           Cell(c[4], 11, true);
}

// Quotes only what would break a field, doubling quotes inside: a"b becomes "a""b".
std::string Csv(const std::string& s) {
    if (s.find_first_of(";\"\r\n") == std::string::npos)
        return s;
    std::string q = "\"";
    for (const char c : s) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

} // namespace

// The names are matched exactly, including case.
std::optional<ReportBy> ReportByName(const std::string& name) {
    if (name == "tln")
        return ReportBy::Tln;
    if (name == "project")
        return ReportBy::Project;
    if (name == "group")
        return ReportBy::Group;
    if (name == "month")
        return ReportBy::Month;
    if (name == "number")
        return ReportBy::Number;
    if (name == "site")
        return ReportBy::Site;
    return std::nullopt;
}

bool BuildArchiveReport(Archive& archiv, ReportBy by, std::int64_t von, std::int64_t bis, const Grundeinst& g,
                        const AuswertungSources& q, ArchiveReport* r, std::string* message,
                        const std::vector<std::string>& standorte) {
    r->by = by;
    r->currency = g.sCurrency;
    r->zeilen.clear();
    r->summe = {"Summe"};
    // The period's ends are numbers of the form year, month, day, hour, minute: 202403150830 gives
    // "15.03.2024".
    r->von =
        FormatText("%02d.%02d.%04d", int(von / 10000 % 100), int(von / 1000000 % 100), int(von / 100000000));
    r->bis =
        FormatText("%02d.%02d.%04d", int(bis / 10000 % 100), int(bis / 1000000 % 100), int(bis / 100000000));
    // A group is no column of its own here: its report fetches sums per participant and combines
    // them below.
    const char* spalte = by == ReportBy::Project  ? "projekt"
                         : by == ReportBy::Month  ? "zeit / 1000000"
                         : by == ReportBy::Number ? "rufnummer"
                         : by == ReportBy::Site   ? "standort"
                                                  : "tln";
    std::vector<ArchiveTotal> summen;
    if (!archiv.Totals(spalte, PttFaktor(g), von, bis, &summen, message, standorte))
        return false;
    // Keys that show as the same text (a group, a masked number) make one line.
    std::map<std::string, ReportLine> nachText;
    // The map sorts by name, so the order in which the archive delivered the keys is kept
    // separately.
    std::vector<std::string> order;
    auto zeile = [&](const std::string& name) -> ReportLine& {
        auto [it, neu] = nachText.try_emplace(name, ReportLine{name});
        if (neu)
            order.push_back(name);
        return it->second;
    };
    for (const ArchiveTotal& t : summen) {
        // The total takes in each fetched sum directly, whatever line it is merged into.
        Add(r->summe, t);
        switch (by) {
        case ReportBy::Tln:
            Add(zeile(TlnName(q, static_cast<std::uint8_t>(Number(t.key)))), t);
            break;
        case ReportBy::Project: {
            const auto p = Number(t.key);
            std::string name = "ohne Projekt";
            // Only numbers below 1000 are projects; all calls with a higher value share the line
            // "ohne Projekt".
            if (p < 1000)
                name = q.projektName ? q.projektName(static_cast<std::uint16_t>(p))
                                     : FormatText("%3d", static_cast<int>(p));
            Add(zeile(name), t);
            break;
        }
        case ReportBy::Group: {
            // 0 remains for a participant who is not found or whose group is above 4, and both
            // count as "ohne Gruppe".
            std::uint8_t gruppe = 0;
            if (q.tlnSuchen) {
                if (const auto tln = q.tlnSuchen(static_cast<std::uint8_t>(Number(t.key)));
                    tln && tln->Gruppe <= 4)
                    gruppe = tln->Gruppe;
            }
            Add(zeile(gruppe == 0 ? std::string("ohne Gruppe") : FormatText("Gruppe %d", gruppe)), t);
            break;
        }
        case ReportBy::Month: {
            // The key is the time without day, hour and minute: 202403 becomes "03.2024".
            const auto m = Number(t.key);
            Add(zeile(FormatText("%02d.%04d", int(m % 100), int(m / 100))), t);
            break;
        }
        case ReportBy::Number: {
            Rufnummer n{};
            NumberFromHex(t.key, n);
            // Numbers that differ only in the digits removed here get the same text and so share
            // one line.
            std::string text = ShortenRufnummer(RufnummerText(n), ShortenDigits(g.ShortenRufnummer));
            Add(zeile(text.empty() ? std::string("(ohne Nummer)") : text), t);
            break;
        }
        case ReportBy::Site:
            Add(zeile(t.key), t);
            break;
        }
    }
    for (const std::string& name : order)
        r->zeilen.push_back(nachText[name]);
    // Shortened numbers and groups no longer follow the order of their keys, so these two are
    // sorted by the bytes of the name. "ohne Gruppe" comes last, since capitals sort before small
    // letters.
    if (by == ReportBy::Number || by == ReportBy::Group)
        std::stable_sort(r->zeilen.begin(), r->zeilen.end(),
                         [](const ReportLine& a, const ReportLine& b) { return a.name < b.name; });
    return true;
}

std::string ReportColumnTitle(ReportBy by) {
    switch (by) {
    case ReportBy::Tln:
        return "Teilnehmer";
    case ReportBy::Project:
        return "Projekt";
    case ReportBy::Group:
        return "Gruppe";
    case ReportBy::Month:
        return "Monat";
    case ReportBy::Number:
        return "Rufnummer";
    case ReportBy::Site:
        return "Standort";
    }
    return {};
}

// The order name, count, duration, amount, units is relied on by position in PrintLine, in the
// summary texts and in the CSV title line.
std::vector<std::string> ReportCells(const ReportLine& z, const std::string& currency) {
    return {z.name, FormatText("%llu", U(z.anzahl)), Dauer(z.dauer), Betrag(z.betrag, currency),
            FormatText("%llu", U(z.einheiten))};
}

std::string ReportRows(const ArchiveReport& r) {
    std::string text;
    for (const ReportLine& z : r.zeilen) {
        const auto c = ReportCells(z, r.currency);
        for (std::size_t i = 0; i < c.size(); ++i)
            text += (i ? "\t" : "") + c[i];
        text += '\n';
    }
    const auto s = ReportCells(r.summe, r.currency);
    // The period and the total follow as lines starting with "#", which sets them apart from the
    // rows.
    text += "# Zeitraum " + r.von + " bis " + r.bis + "\n";
    text += "# Summe: " + s[1] +
            " Gespr\xE4"
            "che, Dauer " +
            s[2] + ", Betrag " + s[3] + ", " + s[4] + " Einheiten\n";
    return text;
}

std::string ReportCsv(const ArchiveReport& r) {
    // The separator is a semicolon because amounts contain a comma.
    std::string text = Csv(ReportColumnTitle(r.by)) + ";Anzahl;Dauer;Betrag;Einheiten\r\n";
    auto zeile = [&](const ReportLine& z) {
        const auto c = ReportCells(z, r.currency);
        std::string l;
        for (std::size_t i = 0; i < c.size(); ++i) {
            // Drops the blanks that pad durations and amounts for printing: " 1.02:05" becomes
            // "1.02:05". A cell of blanks only becomes empty.
            std::string zelle = c[i];
            zelle.erase(0, zelle.find_first_not_of(' '));
            l += (i ? ";" : "") + Csv(zelle);
        }
        text += l + "\r\n";
    };
    for (const ReportLine& z : r.zeilen)
        zeile(z);
    zeile(r.summe);
    return text;
}

PageHead ArchiveReportPrint::Head(int) {
    PageHead kopf;
    const auto s = ReportCells(r_.summe, r_.currency);
    kopf.texts.push_back(
        {1, 0, 4, "Archivbericht nach " + ReportColumnTitle(r_.by) + ": vom " + r_.von + " bis " + r_.bis});
    kopf.texts.push_back({2, 0, 4,
                          "Summe: " + s[1] +
                              " Gespr\xE4"
                              "che, Dauer " +
                              s[2] + ", Betrag " + s[3] + ", " + s[4] + " Einheiten"});
    kopf.texts.push_back({3, 0, 0, " "});
    // Only the name is set; the other titles are fixed texts in the widths of PrintLine.
    ReportLine titel{ReportColumnTitle(r_.by)};
    AddUnderlinedLine(kopf, 4,
                      Cell(titel.name, 30, false) + Cell("Anzahl", 9, true) + Cell("Dauer", 13, true) +
                          Cell("Betrag", 16, true) + Cell("Einheiten", 11, true));
    kopf.texts.push_back({6, 0, 0, " "});
    kopf.zeilen = 7;
    return kopf;
}

// i must be a valid row of the report; the line is cut to the characters the page offers.
std::string ArchiveReportPrint::Zeile(std::size_t i, int chars) {
    return CutToLineBuffer(PrintLine(r_.zeilen[i], r_.currency), chars);
}

// The total goes through PrintLine like a row, so its figures stand in the same columns.
std::string ArchiveReportPrint::Tail(std::size_t, int chars) {
    return CutToLineBuffer(PrintLine(r_.summe, r_.currency), chars);
}

} // namespace kalvoran
