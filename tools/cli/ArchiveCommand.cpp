// kalvoran-cli archive: the records archive from the command line.

#include "cli/ArchiveCommand.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "archive/ArchiveImport.h"
#include "base/NativePath.h"
#include "base/StringTable.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/EvaluateOptions.h"
#include "cli/Options.h"
#include "settings/SettingsFile.h"

namespace kalvoran::cli {

namespace {

// One subcommand as the dispatcher, the help texts and the option parser see it. options holds a
// function, so the table is fetched when a call needs it.
struct Sub {
    const char* name;
    const char* usage;
    const char* description;
    const OptionTable& (*options)();
};

// The texts are Windows-1252 and go through Utf8 on output. Some literals are split right after an
// escape because \x swallows every hex digit that follows: \xFC and then "b" would be read as
// \xFCb.
const Sub kSubs[] = {
    {"init", "[-c INI]",
     "Das Schema des Archivs anlegen oder auf den Stand dieses Programms bringen (mehrfach aufrufbar)",
     ArchiveInitOptionTable},
    {"import", "DATEI... [--station A|B] [-c INI]",
     "Geb\xFChren- und Anrufdatenfiles jeder Version ins Archiv \xFC"
     "bernehmen (je File eine Transaktion)",
     ArchiveImportOptionTable},
    {"evaluate",
     "--from TT.MM.JJJJ --to TT.MM.JJJJ [--select all|tln=HEX|group=N|project=N|noproject|cityplus|provider|"
     "provider=K] [--min EUR,TTT] [--sort SPALTE[:asc|:desc]] [--no-phonebook] [--site NAME]... [--by site] "
     "[-c INI]",
     "Geb\xFChrenauswertung eines Zeitraums des Archivs als Zeilen mit Tabulatoren",
     ArchiveEvaluateOptionTable},
    {"report",
     "--from TT.MM.JJJJ --to TT.MM.JJJJ --by tln|project|group|month|number|site [--site NAME]... [--csv "
     "AUSGABE | --pdf AUSGABE] [-c INI]",
     "Summen eines Zeitraums je Teilnehmer, Projekt, Gruppe, Monat, Rufnummer oder Standort",
     ArchiveReportOptionTable},
    {"export", "--from TT.MM.JJJJ --to TT.MM.JJJJ AUSGABE.Gds [--split month] [-c INI]",
     "Die Geb\xFChrendatens\xE4tze eines Zeitraums als Geb\xFChrendatenfiles (je h\xF6"
     "chstens 2000)",
     ArchiveExportOptionTable},
    {"stats", "[-c INI]",
     "Datens\xE4tze je Jahr und Anlage, erster und letzter Datensatz, Gr\xF6\xDF"
     "e",
     ArchiveStatsOptionTable},
};

void Utf8(std::FILE* to, const std::string& cp1252) {
    std::fputs(Cp1252ToUtf8(cp1252).c_str(), to);
}

// The match is exact, case included. The result points into kSubs and so stays valid for the whole
// run; null means an unknown name.
const Sub* FindSub(const std::string& name) {
    for (const Sub& s : kSubs) {
        if (name == s.name)
            return &s;
    }
    return nullptr;
}

int SubHelp(const Sub& s) {
    Utf8(stdout, std::string("Aufruf: kalvoran-cli archive ") + s.name + " " + s.usage + "\n" +
                     s.description + "\nOptionen:\n" + OptionsHelp(s.options()));
    return 0;
}

// Returns 2 for a wrong call, in contrast to the 1 that import, init and stats return when the
// archive itself fails.
int SubUsage(const Sub& s) {
    PrintUsageProblem();
    Utf8(stderr, std::string("Aufruf: kalvoran-cli archive ") + s.name + " " + s.usage + "\n");
    return 2;
}

// z packs date and time as the decimal digits YYYYMMDDhhmm, taken apart by division and remainder:
// 202403051430 gives 05.03.2024 14:30.
std::string Timestamp(std::int64_t z) {
    return FormatText("%02d.%02d.%04d %02d:%02d", int(z / 10000 % 100), int(z / 1000000 % 100),
                      int(z / 100000000), int(z / 100 % 100), int(z % 100));
}

} // namespace

std::string ArchiveHelpText() {
    std::string t;
    for (const Sub& s : kSubs)
        t += std::string("  ") + s.name + " " + s.usage + "\n      " + s.description + "\n";
    return t + "  Hilfe zu einem Unterbefehl: kalvoran-cli archive UNTERBEFEHL --help\n";
}

void ArchiveMessage(const std::string& cp1252) {
    std::string t = cp1252;
    // Empty is tested first because back() on an empty string is undefined. A message that already
    // ends its line gets no second newline.
    if (t.empty() || t.back() != '\n')
        t += '\n';
    Utf8(stderr, t);
}

std::optional<std::int64_t> ArchiveDate(const std::string& text, bool ende) {
    unsigned t = 0, m = 0, j = 0;
    char rest = 0;
    // The %c catches whatever follows the year: 05.03.2024x makes sscanf return 4, and 05.03 makes
    // it return 2, so both are refused.
    if (std::sscanf(text.c_str(), "%2u.%2u.%4u%c", &t, &m, &j, &rest) != 3)
        return std::nullopt;
    // The digits are counted in the text because the parsed number no longer shows them. 05.03.24
    // has 2 and 05.03.2024 has 4; 05.03.124 has 3 and is refused.
    const std::size_t jahrStellen = text.size() - text.rfind('.') - 1;
    // Two-digit years run from 1950 to 2049: 49 becomes 2049 and 50 becomes 1950.
    if (jahrStellen == 2)
        j += j < 50 ? 2000 : 1900;
    else if (jahrStellen != 4)
        return std::nullopt;
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it serves as an index; || stops there, so days[m - 1] is not
    // read out of range.
    if (m < 1 || m > 12 || t < 1 || static_cast<int>(t) > days[m - 1])
        return std::nullopt;
    return ende ? DayEnd(int(j), int(m), int(t)) : DayStart(int(j), int(m), int(t));
}

// Fills a from the arguments and then from the settings. False means a wrong call, which
// ArchiveCommand answers with the subcommand's usage and status 2.
bool ReadArchiveCall(const std::vector<std::string>& args, const OptionTable& table, ArchiveCall& a) {
    if (!ParseArgs(args, table, a.parsed))
        return false;
    a.rest = a.parsed.words;
    for (const auto& [s, value] : a.parsed.given) {
        if (s == "-c") {
            // A later -c, --from or --to replaces an earlier one, while --site values add up.
            a.ini = value;
        } else if (s == "--from" || s == "--to") {
            const auto z = ArchiveDate(value, s == "--to");
            if (!z)
                return UsageProblem(s + ": erwartet ein Datum TT.MM.JJJJ, nicht \"" + Utf8ToCp1252(value) +
                                    "\"");
            (s == "--from" ? a.von : a.bis) = z;
        } else if (s == "--site") {
            if (value.empty()) {
                std::fprintf(stderr, "--site: erwartet den Namen eines Standorts\n");
                return false;
            }
            a.sites.push_back(Utf8ToCp1252(value));
        }
    }
    // Either bound may be absent here; ArchiveCommand decides afterwards which subcommands need
    // both and which take none.
    if (a.von && a.bis && *a.von > *a.bis)
        return UsageProblem("--from liegt nach --to");
    // Read after the loop because -c may stand anywhere among the arguments and decides which file
    // the settings come from.
    const std::string pfad = IniPfadFuer(a.ini);
    a.g = LoadGrundeinst(pfad);
    a.archiv = ReadArchiveSettings(pfad);
    return true;
}

// Null means that the reason has already been printed, so a caller has nothing to add and just
// returns its failure status.
std::unique_ptr<Archive> OpenArchive(const ArchiveCall& a, Archive::Mode mode) {
    std::string m;
    const auto ziel = ArchiveTargetFor(a.archiv, a.g, mode == Archive::Mode::Write, &m);
    if (!ziel) {
        ArchiveMessage(m);
        return nullptr;
    }
    auto archiv = Archive::Open(PlatformDbSystem(), *ziel, mode, &m);
    if (!archiv) {
        // A missing file reads as an archive that holds nothing yet; one that
        // is there but locked or damaged keeps its own message.
        std::error_code fehler;
        // The description is looked up as a path for embedded targets alone. The overload with an
        // error_code reports a file system error through fehler instead of throwing.
        if (mode == Archive::Mode::Read && ziel->embedded &&
            !std::filesystem::exists(NativePath(ziel->description), fehler))
            m = "Das Archiv " + ziel->description +
                " gibt es nicht oder es enth\xE4lt noch keine Datens\xE4tze (" + m + ")";
        ArchiveMessage(m);
    }
    return archiv;
}

// A file that fails does not end the loop: the remaining ones are still imported, and the status
// is 1 at the end. The result line of each file goes to stdout, progress and messages to stderr,
// so stdout can be processed further.
int ArchiveImport(ArchiveCall& a) {
    // Any value other than B counts as station A.
    const Station station = a.parsed.Last("--station") == "B" ? Station::B : Station::A;
    const std::vector<std::string>& files = a.rest;
    // Tested before the archive is opened for writing, so a call without files does not touch it.
    if (files.empty()) {
        MissingArgument("DATEI");
        return SubUsage(*FindSub("import"));
    }
    auto archiv = OpenArchive(a, Archive::Mode::Write);
    if (!archiv)
        return 1;
    int status = 0;
    ArchiveCounts summe;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string pfad = FromNativePath(files[i]);
        if (files.size() > 1)
            ArchiveMessage(FormatText("[%zu/%zu] ", i + 1, files.size()) + Utf8ToCp1252(files[i]));
        ArchiveFileResult r;
        const bool ok = ImportArchiveFile(*archiv, pfad, station, &r);
        if (!ok) {
            status = 1;
            ArchiveMessage(r.message);
        }
        // Added for failed files as well, with whatever counts the import left in r.
        summe.neu += r.counts.neu;
        summe.vorhanden += r.counts.vorhanden;
        Utf8(stdout,
             NativePath(pfad) +
                 FormatText("\t%zu neu\t%zu vorhanden\t%zu unlesbar", r.counts.neu, r.counts.vorhanden,
                            r.unreadable) +
                 (r.counts.projekte ? FormatText("\t%zu Projekte ge\xE4ndert", r.counts.projekte) : "") +
                 "\n");
    }
    if (files.size() > 1)
        ArchiveMessage(FormatText("Zusammen: %zu neu, %zu schon im Archiv.", summe.neu, summe.vorhanden));
    return status;
}

int ArchiveInit(ArchiveCall& a) {
    if (!a.rest.empty() || a.von || a.bis)
        return SubUsage(*FindSub("init"));
    // Opening for writing is the whole job: no further step follows, so the schema has to be in
    // place once Open returns.
    auto archiv = OpenArchive(a, Archive::Mode::Write);
    if (!archiv)
        return 1;
    ArchiveMessage("Das Archiv " + archiv->Target().description + " ist bereit (Schemaversion " +
                   std::to_string(archiv->SchemaVersion()) + ").");
    return 0;
}

int ArchiveStats(ArchiveCall& a) {
    if (a.von || a.bis) {
        UsageProblem("archive stats kennt kein --from oder --to");
        return SubUsage(*FindSub("stats"));
    }
    auto archiv = OpenArchive(a, Archive::Mode::Read);
    if (!archiv)
        return 1;
    // Rows are collected and printed at the end, so an error while reading the calls does not
    // leave a half-finished table of charges on stdout.
    std::string text;
    std::int64_t erster = 0, letzter = 0;
    for (const ArchiveKind art : {ArchiveKind::Charges, ArchiveKind::Calls}) {
        std::vector<ArchiveYear> jahre;
        std::string m;
        if (!archiv->Years(art, &jahre, &m)) {
            ArchiveMessage(m);
            return 1;
        }
        for (const ArchiveYear& j : jahre) {
            text += std::string(art == ArchiveKind::Charges ? "Geb\xFChren" : "Anrufe") + "\t" +
                    std::to_string(j.jahr) + "\t" + (j.station == Station::B ? "B" : "A") + "\t" +
                    std::to_string(j.anzahl) + "\t" + Timestamp(j.erster) + "\t" + Timestamp(j.letzter) +
                    "\n";
            // 0 means that no record has been seen yet; without that test the minimum would stay
            // 0. letzter needs no such test, since any real timestamp is greater than 0.
            if (erster == 0 || j.erster < erster)
                erster = j.erster;
            letzter = std::max(letzter, j.letzter);
        }
    }
    if (erster == 0)
        text += "# keine Datens\xE4tze\n";
    else
        text += "# erster Datensatz " + Timestamp(erster) + ", letzter " + Timestamp(letzter) + "\n";
    // Without a known size the line is simply left out.
    if (const auto size = archiv->Size())
        text += "# Gr\xF6\xDF"
                "e " +
                std::to_string(*size) + " Bytes\n";
    text += "# Archiv " + archiv->Target().description + ", Schemaversion " +
            std::to_string(archiv->SchemaVersion()) + "\n";
    Utf8(stdout, text);
    return 0;
}

// Works from the general to the particular: help, the subcommand's name, its options, the rules on
// sites and period, then the subcommand itself. Help returns 0 and a wrong call 2, both before an
// archive is opened.
int ArchiveCommand(Program& program, const std::vector<std::string>& args) {
    const std::string aufruf = "Aufruf: kalvoran-cli archive UNTERBEFEHL ...\n" + ArchiveHelpText();
    if (!args.empty() && IsHelp(args[0])) {
        Utf8(stdout, aufruf);
        return 0;
    }
    const Sub* sub = args.empty() ? nullptr : FindSub(args[0]);
    if (!sub) {
        if (args.empty())
            MissingArgument("import, evaluate, report, export oder stats");
        else
            UsageProblem("Unbekannter Unterbefehl: " + Utf8ToCp1252(args[0]));
        PrintUsageProblem();
        Utf8(stderr, aufruf);
        return 2;
    }
    // args has at least one element here, because an empty one leaves sub null and has returned
    // above.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Looked for before parsing, so a help request anywhere in the line works even when the other
    // arguments are wrong or incomplete.
    for (const std::string& r : rest) {
        if (IsHelp(r))
            return SubHelp(*sub);
    }
    ArchiveCall a;
    if (!ReadArchiveCall(rest, sub->options(), a))
        return SubUsage(*sub);
    const std::string name = sub->name;
    if (!a.sites.empty() && name != "evaluate" && name != "report")
        return SubUsage(*sub);
    // Must come before the next check, which would otherwise demand --from and --to of init.
    if (name == "init")
        return ArchiveInit(a);
    if (name != "import" && name != "stats" && (!a.von || !a.bis)) {
        UsageProblem("archive " + name + " braucht --from und --to");
        return SubUsage(*sub);
    }
    if (name == "import" && (a.von || a.bis)) {
        UsageProblem("archive import kennt kein --from oder --to");
        return SubUsage(*sub);
    }
    if (name == "import")
        return ArchiveImport(a);
    if (name == "evaluate")
        return ArchiveEvaluate(a, program);
    // Takes the unparsed args, subcommand name included, besides the parsed call.
    if (name == "report")
        return ArchiveReportCommand(a, args, program);
    if (name == "export")
        return ArchiveExport(a);
    // The name comes from kSubs and the other five have returned, so this is stats. A new row in
    // kSubs needs a branch of its own above, or it would run as stats.
    return ArchiveStats(a);
}

// Lets code outside this file, which cannot see Sub, end a call with the usage line. An unknown
// name prints nothing but still gives 2.
int ArchiveSubUsage(const char* name) {
    if (const Sub* s = FindSub(name))
        return SubUsage(*s);
    return 2;
}

} // namespace kalvoran::cli
