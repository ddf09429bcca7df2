// kalvoran-cli calls and print calls: the call list as the window shows it,
// and its printout.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/NativePath.h"
#include "base/Win1252.h"
#include "calllist/CallList.h"
#include "cli/Commands.h"
#include "cli/EvaluateOptions.h"
#include "cli/Options.h"
#include "cli/PrintOutput.h"
#include "data/LoadDataFile.h"
#include "data/ReadWholeFile.h"
#include "evaluation/AuswertungSources.h"
#include "program/Program.h"
#include "settings/SettingsFile.h"

namespace kalvoran::cli {

namespace {

// The print target is the base class, so TakePrintTarget can fill it in the same object; the calls
// command leaves it unset.
struct CallOptions : PrintTarget {
    std::string datei;
    std::optional<std::string> ini, tln;
    bool shortened = false;
};

// `print` picks the option table and also makes the output target compulsory. An empty first word
// counts as a missing file.
bool ReadCallOptions(const std::vector<std::string>& args, CallOptions& o, bool print) {
    ParsedArgs parsed;
    if (!ParseArgs(args, print ? PrintCallsOptionTable() : CallsOptionTable(), parsed))
        return false;
    o.ini = parsed.Last("-c");
    o.shortened = parsed.Has("--short");
    o.tln = parsed.Last("--tln");
    if (!parsed.words.empty())
        o.datei = parsed.words[0];
    if (o.datei.empty())
        return MissingArgument("DATEI.ANR");
    return !print || TakePrintTarget(parsed, o);
}

// All that a loaded call list needs to stay usable, handed to the caller as one object. `l` is
// declared last and so destroyed first, while the evaluation it refers to still exists.
struct CallRun {
    std::unique_ptr<AnrDaten> d = std::make_unique<AnrDaten>();
    // On the heap: the list keeps a reference to it across the move.
    std::unique_ptr<Auswertung> a = std::make_unique<Auswertung>();
    AuswertungSources q;
    std::unique_ptr<CallList> l;
};

// On failure returns nullopt and leaves the exit status in `status`: 1 for file or lookup
// problems, the result of UsageError for a malformed --tln.
std::optional<CallRun> LoadCalls(Program& program, const CallOptions& o, const char* command, int& status) {
    CallRun lauf;
    Grundeinst g = LoadGrundeinst(IniPfadFuer(o.ini));
    const std::string pfad = FromNativePath(o.datei);
    const DateiInhalt inhalt = ReadWholeFile(pfad);
    if (inhalt.Fehler) {
        std::fprintf(stderr, "%s\n", Cp1252ToUtf8(MessageText(*inhalt.Fehler)).c_str());
        status = 1;
        return std::nullopt;
    }
    // LoadDataFile takes a target for each kind of data; the charges one is only a placeholder
    // here and is dropped on return.
    auto geb = std::make_unique<GebDaten>();
    const LoadResult e = LoadDataFile(inhalt.Bytes, DatenArt::Anrufe, *geb, *lauf.d);
    if (e.Version == DateiVersion::Unbekannt || !e.Geladen || lauf.d->Anzahl == 0) {
        std::fprintf(stderr, "Das File %s enth\xC3\xA4lt keine Anrufdaten.\n", Cp1252ToUtf8(pfad).c_str());
        status = 1;
        return std::nullopt;
    }
    Settings() = g;
    ProgrammListenLaden(program.Lists(), true);
    lauf.q = ProgramSources(g, program.Lists());
    lauf.l = std::make_unique<CallList>(*lauf.a);
    lauf.l->shortened = o.shortened;
    PrepareCallList(*lauf.l, *lauf.d);
    lauf.a->treeBuilt = true;
    // This check has to wait until the list is prepared, because the number is looked up in the
    // table of the evaluation behind it.
    if (o.tln) {
        char* ende = nullptr;
        const unsigned long n = std::strtoul(o.tln->c_str(), &ende, 16);
        // The whole text must be hexadecimal: "1F" gives 31, "1G" stops at the G and is refused,
        // "100" is 256 and too large. Empty text needs its own test, since strtoul would stop at
        // its terminator too.
        if (o.tln->empty() || *ende || n > 255) {
            UsageProblem("--tln: erwartet HEX (00 bis FF)");
            status = UsageError(command);
            return std::nullopt;
        }
        const auto& t = lauf.a->TlnTabelle;
        const auto it = std::find(t.begin(), t.end(), static_cast<std::uint8_t>(n));
        // FF passes the format check but is never looked up as an entry; it gets the same message
        // as a number that is not in the table.
        if (n == 255 || it == t.end()) {
            std::fprintf(stderr, "Der Teilnehmer %s hat keinen Eintrag in der Anrufliste.\n", o.tln->c_str());
            status = 1;
            return std::nullopt;
        }
        // The selection is the position in the table, not the number: with entries 10, 1F, 2A,
        // --tln 1F selects 1. It must be set before the list is filled.
        lauf.a->Auswahl = static_cast<std::int32_t>(it - t.begin());
        FillCallList(*lauf.l, *lauf.d);
    }
    status = 0;
    return lauf;
}

} // namespace

// Prints one line per call with six cells separated by tabs, then the status texts that are not
// empty, marked with "# ".
int CallsCommand(Program& program, const std::vector<std::string>& args) {
    CallOptions o;
    if (!ReadCallOptions(args, o, false))
        return UsageError("calls");
    int status = 0;
    auto lauf = LoadCalls(program, o, "calls", status);
    if (!lauf)
        return status;
    for (std::size_t z = 0; z < lauf->l->zeilen.size(); ++z) {
        std::string zeile;
        for (int s = 0; s < 6; ++s) {
            if (s)
                zeile += '\t';
            zeile += CallCellText(*lauf->l, *lauf->d, lauf->q, z, s);
        }
        std::printf("%s\n", Cp1252ToUtf8(zeile).c_str());
    }
    for (const std::string& t : CallStatusTexts(*lauf->l))
        if (!t.empty())
            std::printf("# %s\n", Cp1252ToUtf8(t).c_str());
    return 0;
}

// Usage errors name "print", not "calls", because this runs as a form of the print command and
// UsageError looks the name up in the command table.
int PrintCallsCommand(Program& program, const std::vector<std::string>& args) {
    CallOptions o;
    if (!ReadCallOptions(args, o, true))
        return UsageError("print");
    int status = 0;
    auto lauf = LoadCalls(program, o, "print", status);
    if (!lauf)
        return status;
    // `lauf` stays alive until OutputPrint returns, so the list, the data and the sources outlast
    // the printing.
    CallListPrint print(*lauf->l, *lauf->d, lauf->q);
    return OutputPrint(print, o.pdf, o.text, o.zeilen, o.chars);
}

} // namespace kalvoran::cli
