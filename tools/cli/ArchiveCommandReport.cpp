// kalvoran-cli archive report / export: totals and charge files of a period.

#include <cstdio>

#include "archive/ArchiveExport.h"
#include "archive/ArchiveReport.h"
#include "base/NativePath.h"
#include "base/Win1252.h"
#include "cli/ArchiveCommand.h"
#include "cli/Options.h"
#include "cli/PrintOutput.h"
#include "data/SaveChargesRange.h"
#include "evaluation/AuswertungSources.h"
#include "program/Program.h"

namespace kalvoran::cli {

// Checks the options first, then either hands the command to the print helper or builds the report
// itself. As in ArchiveEvaluate, a.von and a.bis must be set.
int ArchiveReportCommand(ArchiveCall& a, const std::vector<std::string>& args, Program& program) {
    const std::optional<std::string> by = a.parsed.Last("--by"), csv = a.parsed.Last("--csv"),
                                     pdf = a.parsed.Last("--pdf");
    const auto art = by ? ReportByName(*by) : std::nullopt;
    // `art` is empty both for a missing --by and for an unknown name; the branches below tell the
    // two apart for the message.
    if (!art || (csv && pdf)) {
        if (!by)
            MissingArgument("--by tln|project|group|month|number");
        else if (!art)
            UsageProblem("--by: tln, project, group, month oder number, nicht " + Utf8ToCp1252(*by));
        else
            UsageProblem("--csv und --pdf schlie\xDF"
                         "en einander aus");
        return ArchiveSubUsage("report");
    }
    // The command line itself links no Qt: the helper runs the same command.
    if (pdf && !PdfPrinter()) {
        // Main has already taken the command name off the arguments, so "archive" goes back in
        // front for the helper.
        std::vector<std::string> archiveArgs{"archive"};
        archiveArgs.insert(archiveArgs.end(), args.begin(), args.end());
        return RunPrintHelper(archiveArgs);
    }
    auto archiv = OpenArchive(a, Archive::Mode::Read);
    if (!archiv)
        return 1;
    Settings() = a.g;
    ProgrammListenLaden(program.Lists(), false);
    const AuswertungSources q = ProgramSources(a.g, program.Lists());
    ArchiveReport bericht;
    std::string m;
    if (!BuildArchiveReport(*archiv, *art, *a.von, *a.bis, a.g, q, &bericht, &m, a.sites)) {
        ArchiveMessage(m);
        return 1;
    }
    // The rows go to stdout before a file is written, so a failing --csv returns 1 with the rows
    // already printed.
    std::fputs(Cp1252ToUtf8(ReportRows(bericht)).c_str(), stdout);
    if (csv) {
        if (auto fehler = DateiSchreiben(FromNativePath(*csv), ReportCsv(bericht))) {
            ArchiveMessage(MessageText(*fehler));
            return 1;
        }
    }
    // Reaching this with --pdf means that a PDF printer is installed; otherwise the helper would
    // have taken over above.
    if (pdf) {
        ArchiveReportPrint print(bericht);
        return OutputPrint(print, pdf, std::nullopt, 0, 0);
    }
    return 0;
}

// Takes exactly one word, the output path. PlanExport decides which files get which records, and
// WriteExport then writes them.
int ArchiveExport(ArchiveCall& a) {
    const bool nachMonat = a.parsed.Has("--split");
    const std::vector<std::string>& files = a.rest;
    if (files.size() != 1) {
        if (files.empty())
            MissingArgument("AUSGABE.Gds");
        else
            ExtraArgument(files[1]);
        return ArchiveSubUsage("export");
    }
    auto archiv = OpenArchive(a, Archive::Mode::Read);
    if (!archiv)
        return 1;
    std::vector<ArchivedCharge> records;
    std::string m;
    if (!archiv->Charges(*a.von, *a.bis, &records, &m)) {
        ArchiveMessage(m);
        return 1;
    }
    const auto plan = PlanExport(records, FromNativePath(files[0]), nachMonat, &m);
    // An empty plan has two meanings: with no message there was nothing to write, which is a
    // success; with a message the planning failed, which the next check reports.
    if (plan.empty() && m.empty()) {
        // By month, a period without records has no month to write.
        ArchiveMessage("Im Zeitraum liegen keine Geb\xFChrendatens\xE4tze; es wurde kein File geschrieben.");
        return 0;
    }
    if (plan.empty() || !WriteExport(plan, &m)) {
        ArchiveMessage(m);
        return 1;
    }
    // Only these lines, path and record count with a tab between, go to stdout. The summary below
    // goes to stderr, so a script can read the list unmixed.
    for (const ExportFile& f : plan)
        std::printf("%s\t%zu\n", NativePath(f.pfad).c_str(), f.records.size());
    ArchiveMessage(std::to_string(records.size()) + " Geb\xFChrendatens\xE4tze in " +
                   std::to_string(plan.size()) + (plan.size() == 1 ? " File" : " Files") + " geschrieben.");
    return 0;
}

} // namespace kalvoran::cli
