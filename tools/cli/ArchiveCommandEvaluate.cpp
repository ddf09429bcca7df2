// kalvoran-cli archive evaluate: the evaluation over a period of the archive.

#include <cstdio>
#include <cstdlib>
#include <map>

#include "archive/ArchiveEvaluation.h"
#include "base/Win1252.h"
#include "cli/ArchiveCommand.h"
#include "cli/EvaluateOptions.h"
#include "cli/Options.h"
#include "evaluation/AuswertungSources.h"
#include "program/Program.h"

namespace kalvoran::cli {

namespace {

// The tree item the evaluate command's --select names.
bool Auswahl(const std::string& s, ArchiveSelection& a) {
    // Fills `a` from the --select word. False means an unknown word or a number out of range, and
    // the caller reports it. A number is added to the base code of its kind, so project=12 gives
    // kProjekt + 12.
    if (s == "all")
        a.auswahl = auswahl::kAll;
    else if (s == "noproject")
        a.auswahl = auswahl::kOhneProjekt;
    else if (s == "cityplus")
        a.auswahl = auswahl::kCityPlus;
    else if (s == "provider")
        a.auswahl = auswahl::kProvider;
    else if (s.rfind("tln=", 0) == 0) {
        // Read as hexadecimal: tln=1F is 31, and tln=FE (254) is the highest value accepted. The
        // number goes into `tln`, while `auswahl` keeps the value it came with.
        const auto v = NonNegativeNumber(s.substr(4), 16);
        if (!v || *v > 254)
            return false;
        a.tln = static_cast<std::uint8_t>(*v);
    } else if (s.rfind("group=", 0) == 0) {
        const auto v = NonNegativeNumber(s.substr(6), 10);
        if (!v || *v < 1 || *v > 4)
            return false;
        a.auswahl = auswahl::kGruppe + static_cast<std::int32_t>(*v);
    } else if (s.rfind("project=", 0) == 0) {
        const auto v = NonNegativeNumber(s.substr(8), 10);
        if (!v || *v > 999)
            return false;
        a.auswahl = auswahl::kProjekt + static_cast<std::int32_t>(*v);
    } else if (s.rfind("provider=", 0) == 0) {
        const auto v = NonNegativeNumber(s.substr(9), 10);
        if (!v || *v < 1 || *v > 20)
            return false;
        // Providers count from 1 on the command line but from 0 in the code: provider=1 gives
        // kEinProvider itself, provider=20 gives kEinProvider + 19.
        a.auswahl = auswahl::kEinProvider + static_cast<std::int32_t>(*v) - 1;
    } else {
        return false;
    }
    return true;
}

// The rows and the status lines of one evaluation.
std::string Rows(const ArchiveEvaluation& e, const Grundeinst& g) {
    std::string text;
    for (const auto& zeile : e.zeilen) {
        for (int sp = 0; sp < kSpalten; ++sp)
            text += (sp ? "\t" : "") + zeile[static_cast<std::size_t>(sp)];
        text += '\n';
    }
    // The literal below is split after \xDF because the next letter, e, is a hex digit and would
    // be read as part of the escape.
    if (e.zeilen.empty()) {
        text += "# keine Zeilen\n";
        if (e.ausserhalb)
            text += "# au\xDF"
                    "erhalb des Filterbereichs\n";
    }
    for (const std::string& t : ArchiveStatusTexts(e, g))
        text += "# " + t + "\n";
    return text;
}

} // namespace

// Checks words and options before opening the archive, so usage errors give 2 and later failures
// 1. The caller must have set both a.von and a.bis, as they are dereferenced here.
int ArchiveEvaluate(ArchiveCall& a, Program& program) {
    // The selection options are the evaluate command's; the file it would
    // read is the archive here, and its --from/--to were taken as the period.
    const bool jeStandort = a.parsed.Has("--by");
    if (!a.rest.empty()) {
        ExtraArgument(a.rest[0]);
        return ArchiveSubUsage("evaluate");
    }
    EvaluateOptions o;
    TakeSelection(a.parsed, o);
    if (a.parsed.Has("--csv")) {
        UsageProblem("archive evaluate kennt kein --csv");
        return ArchiveSubUsage("evaluate");
    }
    ArchiveSelection s;
    if (o.auswahl && !Auswahl(*o.auswahl, s)) {
        UsageProblem("--select: unbekannte Auswahl " + Utf8ToCp1252(*o.auswahl));
        return ArchiveSubUsage("evaluate");
    }
    if (o.min && !Betrag(*o.min, s.minBetrag)) {
        UsageProblem("--min: erwartet EUR,TTT (0,000 bis 999,999)");
        return ArchiveSubUsage("evaluate");
    }
    s.sortColumn = o.sortColumn;
    s.sortDirection = o.sortDirection;
    s.ohneTelefonbuch = o.ohneTelefonbuch;

    auto archiv = OpenArchive(a, Archive::Mode::Read);
    if (!archiv)
        return 1;
    std::vector<ArchivedCharge> geladen;
    std::string m;
    if (!archiv->Charges(*a.von, *a.bis, &geladen, &m, a.sites)) {
        ArchiveMessage(m);
        return 1;
    }
    // --by site: one evaluation per site, in the order of their names; else
    // one over all of them.
    std::map<std::string, std::vector<GebSatz>> teile;
    // Without --by each record goes under the empty key, which leaves a single part.
    for (const ArchivedCharge& c : geladen)
        teile[jeStandort ? c.site : std::string()].push_back(c.satz);
    // A period without records still gets one empty part, so the evaluation runs once and Rows can
    // report on it.
    if (teile.empty())
        teile[std::string()];
    // Settings() is shared state; it is replaced before the lists are loaded and the sources
    // built.
    Settings() = a.g;
    ProgrammListenLaden(program.Lists(), !s.ohneTelefonbuch);
    AuswertungSources q = ProgramSources(a.g, program.Lists());
    if (s.ohneTelefonbuch)
        q.nummerNachschlagen = nullptr;
    // The output is collected first, so a return from inside the loop leaves stdout empty.
    std::string text;
    for (const auto& [standort, records] : teile) {
        const ArchiveEvaluation e = EvaluateArchive(records, a.g, q, s);
        // With --by a Teilnehmer may be absent from some sites, so only the single evaluation over
        // all of them treats that as a failure, and only if there were records. substr(4) drops
        // the "tln=".
        if (s.tln && !e.tlnGefunden && !records.empty() && !jeStandort) {
            ArchiveMessage("Der Teilnehmer " + o.auswahl->substr(4) + " hat keinen Eintrag in der Auswahl.");
            return 1;
        }
        if (jeStandort)
            text += "# Standort " + standort + "\n";
        text += Rows(e, a.g);
    }
    std::fputs(Cp1252ToUtf8(text).c_str(), stdout);
    return 0;
}

} // namespace kalvoran::cli
