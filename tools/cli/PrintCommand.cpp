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
#include "data/Meldung.h"
#include "platform/ProgramEnvironment.h"
#include "print/DefaultMasks.h"
#include "print/PrintSources.h"
#include "program/Program.h"

namespace kalvoran::cli {

PdfPrintFunction& PdfPrinter() {
    static PdfPrintFunction maler = nullptr;
    return maler;
}

int RunPrintHelper(const std::vector<std::string>& args) {
    const std::string helper = platform::ExecutableDirectory() + "/kalvoran-print";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("kalvoran-print"));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);
    ::execv(helper.c_str(), argv.data());
    std::fprintf(stderr, "Das PDF konnte nicht gedruckt werden: %s kann nicht gestartet werden (%s).\n",
                 helper.c_str(), std::strerror(errno));
    return 1;
}

namespace {

struct PrintOptions {
    std::optional<std::string> pdf, text, tln;
    int zeilen = 60, zeichen = 80;
    std::vector<std::string> rest;
};

bool Zahl(const std::string& s, int& n) {
    char* ende = nullptr;
    const long v = std::strtol(s.c_str(), &ende, 10);
    if (s.empty() || *ende || v < 1 || v > 10000)
        return false;
    n = static_cast<int>(v);
    return true;
}

bool ReadPrintOptions(const std::vector<std::string>& args, PrintOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hatWert = i + 1 < args.size();
        if (a == "--pdf" || a == "--text" || a == "--tln" || a == "--lines-per-page" ||
            a == "--chars-per-line") {
            if (!hatWert)
                return MissingValue(a);
            const std::string& w = args[++i];
            if (a == "--pdf")
                o.pdf = w;
            else if (a == "--text")
                o.text = w;
            else if (a == "--tln")
                o.tln = w;
            else if (!Zahl(w, a == "--lines-per-page" ? o.zeilen : o.zeichen))
                return UsageProblem(a + " braucht eine Zahl von 1 bis 10000: " + Utf8ToCp1252(w));
        } else {
            o.rest.push_back(a);
        }
    }
    if (o.pdf && o.text)
        return UsageProblem("Nur eines von --pdf und --text.");
    return o.pdf.has_value() || o.text.has_value() || MissingArgument("--pdf AUSGABE oder --text AUSGABE");
}

} // namespace

int OutputPrint(PrintSource& q, const std::optional<std::string>& pdf, const std::optional<std::string>& text,
                int zeilen, int zeichen) {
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
    const PageMetrics m{1, zeichen, zeilen};
    std::string aus;
    const auto seiten = BuildPages(q, m);
    for (std::size_t p = 0; p < seiten.size(); ++p) {
        if (p > 0)
            aus += '\f';
        for (const std::string& z : PageAsLines(seiten[p], m))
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
    if (!PdfPrinter() && std::find(args.begin(), args.end(), "--pdf") != args.end())
        return RunPrintHelper(args);
    if (art == "calls")
        return PrintCallsCommand(program, std::vector<std::string>(args.begin() + 1, args.end()));
    int befehl = 0;
    if (art == "mask1")
        befehl = 40243;
    else if (art == "mask2")
        befehl = 40244;
    else if (art == "mask4")
        befehl = 40248;
    else if (art == "mask5")
        befehl = 40246;
    else if (art != "list") {
        UsageProblem("Unbekannter Unterbefehl: " + Utf8ToCp1252(art) +
                     " (erwartet: list, mask1, mask2, mask4, mask5 oder calls)");
        return UsageError("print");
    }
    PrintOptions d;
    if (!ReadPrintOptions(std::vector<std::string>(args.begin() + 1, args.end()), d))
        return UsageError("print");
    EvaluateOptionen o;
    if (!EvaluateOptionenLesen(d.rest, o, false))
        return UsageError("print");
    std::uint8_t tln = 255;
    if (befehl == 40243 || befehl == 40244) {
        char* ende = nullptr;
        const unsigned long v = d.tln ? std::strtoul(d.tln->c_str(), &ende, 16) : 1000;
        if (!d.tln || d.tln->empty() || *ende || v > 254) {
            UsageProblem(art + " braucht --tln HEX (00 bis FE)");
            return UsageError("print");
        }
        tln = static_cast<std::uint8_t>(v);
    }
    int status = 0;
    auto lauf = EvaluateAusfuehren(program, o, "print", status);
    if (!lauf)
        return status;
    if (befehl == 0) {
        EvaluationListPrint q(lauf->a, *lauf->d, lauf->g, lauf->quellen);
        return OutputPrint(q, d.pdf, d.text, d.zeilen, d.zeichen);
    }
    const int index = MaskIndex(befehl);
    const std::string& pfad = lauf->g.PrnMaskFileName[static_cast<std::size_t>(index)];
    if (ProvideDefaultMask(pfad, index))
        std::fprintf(stderr, "Die mitgelieferte Druckvorlage wurde nach %s kopiert.\n",
                     Cp1252ToUtf8(pfad).c_str());
    PrintLookups quellen = ProgramPrintLookups(program.Lists());
    MaskPrintPreparation v = PrepareMaskPrint(befehl, *lauf->d, lauf->g, tln, std::move(quellen));
    if (v.meldung) {
        std::string text = MeldungText(*v.meldung);
        for (char& c : text)
            if (c == '\n')
                c = ' ';
        std::fprintf(stderr, "%s\n", Cp1252ToUtf8(text).c_str());
        return 1;
    }
    if (!v.druck)
        return 1;
    const int rc = OutputPrint(*v.druck, d.pdf, d.text, d.zeilen, d.zeichen);
    if (const std::size_t weg = v.druck->HeadLinesLeftOut())
        std::fprintf(stderr,
                     "Warnung: Die Druckvorlage %s hat mehr als %zu Kopfzeilen; %zu wurden nicht gedruckt.\n",
                     Cp1252ToUtf8(pfad).c_str(), kMaskHeadMax, weg);
    return rc;
}

} // namespace kalvoran::cli
