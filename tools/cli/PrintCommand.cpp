// kalvoran-cli print: the evaluation list and the four mask prints, as a PDF
// or as the text lines the print job would print.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/AtomicFile.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/EvaluateOptions.h"
#include "cli/Options.h"
#include "cli/PrintOutput.h"
#include "data/Message.h"
#include "platform/ProgramEnvironment.h"
#include "print/DefaultMasks.h"
#include "print/PrintSources.h"
#include "program/Program.h"

namespace kalvoran::cli {

// Returns a reference to the one static pointer, so a front end installs its printer by assigning
// through this call. It stays null until then, which both OutputPrint and PrintCommand test.
PdfPrintFunction& PdfPrinter() {
    static PdfPrintFunction maler = nullptr;
    return maler;
}

int RunPrintHelper(const std::vector<std::string>& args) {
    const std::string helper = platform::ExecutableDirectory() + "/kalvoran-print";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("kalvoran-print"));
    // argv borrows the strings' buffers instead of copying them, so args must stay unchanged until
    // execv.
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // execv replaces the process without flushing stdio, so text still buffered for stdout would
    // be lost.
    std::fflush(stdout);
    ::execv(helper.c_str(), argv.data());
    // Reached only when execv failed, as a successful call does not return; errno then still holds
    // its reason.
    std::fprintf(stderr, "Das PDF konnte nicht gedruckt werden: %s kann nicht gestartet werden (%s).\n",
                 helper.c_str(), std::strerror(errno));
    return 1;
}

namespace {

struct PrintOptions : PrintTarget {
    std::optional<std::string> tln;
};

bool ReadPrintOptions(const std::vector<std::string>& args, PrintOptions& d, EvaluateOptions& o) {
    ParsedArgs parsed;
    if (!ParseArgs(args, PrintListOptionTable(), parsed))
        return false;
    d.tln = parsed.Last("--tln");
    if (!TakePrintTarget(parsed, d))
        return false;
    TakeSelection(parsed, o);
    return OneFile(parsed.words, o);
}

} // namespace

bool TakePrintTarget(const ParsedArgs& parsed, PrintTarget& target) {
    target.pdf = parsed.Last("--pdf");
    target.text = parsed.Last("--text");
    if (const auto n = parsed.Last("--lines-per-page"))
        target.zeilen = *ParsePageSize(*n);
    if (const auto n = parsed.Last("--chars-per-line"))
        target.chars = *ParsePageSize(*n);
    if (target.pdf && target.text)
        return UsageProblem("Nur eines von --pdf und --text.");
    // The missing-argument message is recorded only when neither target was given, since || stops
    // at the first one set.
    return target.pdf || target.text || MissingArgument("--pdf AUSGABE oder --text AUSGABE");
}

// pdf wins when it is set; otherwise text must hold a path, because it is dereferenced unchecked.
// TakePrintTarget establishes this for its callers.
int OutputPrint(PrintSource& q, const std::optional<std::string>& pdf, const std::optional<std::string>& text,
                int zeilen, int chars) {
    std::string fehler;
    if (pdf) {
        const PdfPrintFunction maler = PdfPrinter();
        if (!maler || !maler(q, *pdf, fehler)) {
            std::fprintf(stderr, "Das PDF %s konnte nicht geschrieben werden: %s\n", pdf->c_str(),
                         Cp1252ToUtf8(fehler).c_str());
            return 1;
        }
        return 0;
    }
    const PageMetrics m{1, chars, zeilen};
    std::string aus;
    const auto pages = BuildPages(q, m);
    // The form feed goes before each page but the first, so three pages get two and the file does
    // not end in one. All pages are gathered in aus before anything is written.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            aus += '\f';
        for (const std::string& z : PageAsLines(pages[p], m))
            aus += Cp1252ToUtf8(z) + "\n";
    }
    if (!WriteFileAtomic(*text, aus, &fehler)) {
        std::fprintf(stderr, "Die Datei %s konnte nicht geschrieben werden: %s\n", text->c_str(),
                     Cp1252ToUtf8(fehler).c_str());
        return 1;
    }
    return 0;
}

int PrintCommand(Program& program, const std::vector<std::string>& args) {
    if (args.empty()) {
        MissingArgument("list, mask1, mask2, mask4, mask5 oder calls");
        return UsageError("print");
    }
    const std::string art = args[0];
    // Comes before the subcommand is examined, so the helper gets all the words, subcommand
    // included, and judges them itself. Where a printer is installed this branch is skipped, which
    // keeps the helper from starting itself again.
    if (!PdfPrinter() && std::find(args.begin(), args.end(), "--pdf") != args.end())
        return RunPrintHelper(args);
    if (art == "calls")
        return PrintCallsCommand(program, std::vector<std::string>(args.begin() + 1, args.end()));
    // 0 stands for the list, which needs no mask; the test after the evaluation relies on it.
    int command = 0;
    if (art == "mask1")
        command = 40243;
    else if (art == "mask2")
        command = 40244;
    else if (art == "mask4")
        command = 40248;
    else if (art == "mask5")
        command = 40246;
    else if (art != "list") {
        UsageProblem("Unbekannter Unterbefehl: " + Utf8ToCp1252(art) +
                     " (erwartet: list, mask1, mask2, mask4, mask5 oder calls)");
        return UsageError("print");
    }
    PrintOptions d;
    EvaluateOptions o;
    if (!ReadPrintOptions(std::vector<std::string>(args.begin() + 1, args.end()), d, o))
        return UsageError("print");
    // 255 means no number was given. It lies outside the accepted 00 to FE, so it cannot be
    // mistaken for a real one; mask4 and mask5 pass it on.
    std::uint8_t tln = 255;
    if (command == 40243 || command == 40244) {
        char* ende = nullptr;
        const unsigned long v = d.tln ? std::strtoul(d.tln->c_str(), &ende, 16) : 1000;
        // The order matters: ende is still null when --tln is absent, so !d.tln must be tested
        // before *ende. "1A" gives 26 and passes; "1G" stops at the G and "FF" gives 255, so both
        // are refused. An empty value would parse as 0 without the empty() test.
        if (!d.tln || d.tln->empty() || *ende || v > 254) {
            UsageProblem(art + " braucht --tln HEX (00 bis FE)");
            return UsageError("print");
        }
        tln = static_cast<std::uint8_t>(v);
    }
    int status = 0;
    auto lauf = RunEvaluate(program, o, "print", status);
    // A null result carries its exit code in status, which is handed on unchanged.
    if (!lauf)
        return status;
    if (command == 0) {
        EvaluationListPrint q(lauf->a, *lauf->d, lauf->g, lauf->sources);
        return OutputPrint(q, d.pdf, d.text, d.zeilen, d.chars);
    }
    const int index = MaskIndex(command);
    const std::string& pfad = lauf->g.PrnMaskFileName[static_cast<std::size_t>(index)];
    // Has to run before PrepareMaskPrint, so that a template copied here is already in place when
    // the print is prepared.
    if (ProvideDefaultMask(pfad, index))
        std::fprintf(stderr, "Die mitgelieferte Druckvorlage wurde nach %s kopiert.\n",
                     Cp1252ToUtf8(pfad).c_str());
    PrintLookups sources = ProgramPrintLookups(program.Lists());
    MaskPrintPreparation v = PrepareMaskPrint(command, *lauf->d, lauf->g, tln, std::move(sources));
    // A message ends the command even if a print was prepared too. Its line breaks become spaces
    // so that it takes one line on stderr.
    if (v.message) {
        std::string text = MessageText(*v.message);
        for (char& c : text)
            if (c == '\n')
                c = ' ';
        std::fprintf(stderr, "%s\n", Cp1252ToUtf8(text).c_str());
        return 1;
    }
    if (!v.print)
        return 1;
    const int rc = OutputPrint(*v.print, d.pdf, d.text, d.zeilen, d.chars);
    // Only a warning: rc keeps the result of the output, so a print with head lines left out can
    // still return 0.
    if (const std::size_t weg = v.print->HeadLinesLeftOut())
        std::fprintf(stderr,
                     "Warnung: Die Druckvorlage %s hat mehr als %zu Kopfzeilen; %zu wurden nicht gedruckt.\n",
                     Cp1252ToUtf8(pfad).c_str(), kMaskHeadMax, weg);
    return rc;
}

} // namespace kalvoran::cli
