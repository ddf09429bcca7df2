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
#include "evaluation/AuswertungsQuellen.h"
#include "program/Program.h"
#include "settings/SettingsFile.h"

namespace kalvoran::cli {

namespace {

struct CallOptions {
    std::string datei;
    std::optional<std::string> ini, tln, pdf, text;
    bool kurz = false;
    int zeilen = 60, zeichen = 80;
};

bool ReadCallOptions(const std::vector<std::string>& args, CallOptions& o, bool druck) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-c") {
            if (!TakeValue(args, i, o.ini))
                return false;
        } else if (a.size() > 2 && a.rfind("-c", 0) == 0 && a[2] != '-') {
            o.ini = a.substr(2);
        } else if (a == "--short") {
            o.kurz = true;
        } else if (a == "--tln") {
            if (!TakeValue(args, i, o.tln))
                return false;
        } else if (druck && a == "--pdf") {
            if (!TakeValue(args, i, o.pdf))
                return false;
        } else if (druck && a == "--text") {
            if (!TakeValue(args, i, o.text))
                return false;
        } else if (druck && (a == "--lines-per-page" || a == "--chars-per-line")) {
            std::optional<std::string> w;
            if (!TakeValue(args, i, w))
                return false;
            char* ende = nullptr;
            const long n = std::strtol(w->c_str(), &ende, 10);
            if (w->empty() || *ende || n < 1 || n > 10000)
                return UsageProblem(a + " braucht eine Zahl von 1 bis 10000: " + Utf8ToCp1252(*w));
            (a == "--lines-per-page" ? o.zeilen : o.zeichen) = static_cast<int>(n);
        } else if (!a.empty() && a[0] == '-') {
            return UnknownOption(a);
        } else if (o.datei.empty()) {
            o.datei = a;
        } else {
            return ExtraArgument(a);
        }
    }
    if (o.datei.empty())
        return MissingArgument("DATEI.ANR");
    if (druck && o.pdf && o.text)
        return UsageProblem("Nur eines von --pdf und --text.");
    return !druck || o.pdf.has_value() || o.text.has_value() ||
           MissingArgument("--pdf AUSGABE oder --text AUSGABE");
}

struct CallRun {
    std::unique_ptr<AnrDaten> d = std::make_unique<AnrDaten>();
    // On the heap: the list keeps a reference to it across the move.
    std::unique_ptr<Auswertung> a = std::make_unique<Auswertung>();
    AuswertungsQuellen q;
    std::unique_ptr<CallList> l;
};

std::optional<CallRun> LoadCalls(Program& program, const CallOptions& o, const char* befehl, int& status) {
    CallRun lauf;
    Grundeinst g = LoadGrundeinst(IniPfadFuer(o.ini));
    const std::string pfad = FromNativePath(o.datei);
    const DateiInhalt inhalt = ReadWholeFile(pfad);
    if (inhalt.Fehler) {
        std::fprintf(stderr, "%s\n", Cp1252ToUtf8(MeldungText(*inhalt.Fehler)).c_str());
        status = 1;
        return std::nullopt;
    }
    auto geb = std::make_unique<GebDaten>();
    const LadeErgebnis e = LoadDataFile(inhalt.Bytes, DatenArt::Anrufe, *geb, *lauf.d);
    if (e.Version == DateiVersion::Unbekannt || !e.Geladen || lauf.d->Anzahl == 0) {
        std::fprintf(stderr, "Das File %s enth\xC3\xA4lt keine Anrufdaten.\n", Cp1252ToUtf8(pfad).c_str());
        status = 1;
        return std::nullopt;
    }
    Settings() = g;
    ProgrammListenLaden(program.Lists(), true);
    lauf.q = ProgrammQuellen(g, program.Lists());
    lauf.l = std::make_unique<CallList>(*lauf.a);
    lauf.l->gekuerzt = o.kurz;
    PrepareCallList(*lauf.l, *lauf.d);
    lauf.a->baumGebaut = true;
    if (o.tln) {
        char* ende = nullptr;
        const unsigned long n = std::strtoul(o.tln->c_str(), &ende, 16);
        if (o.tln->empty() || *ende || n > 255) {
            UsageProblem("--tln: erwartet HEX (00 bis FF)");
            status = UsageError(befehl);
            return std::nullopt;
        }
        const auto& t = lauf.a->TlnTabelle;
        const auto it = std::find(t.begin(), t.end(), static_cast<std::uint8_t>(n));
        if (n == 255 || it == t.end()) {
            std::fprintf(stderr, "Der Teilnehmer %s hat keinen Eintrag in der Anrufliste.\n", o.tln->c_str());
            status = 1;
            return std::nullopt;
        }
        lauf.a->Auswahl = static_cast<std::int32_t>(it - t.begin());
        FillCallList(*lauf.l, *lauf.d);
    }
    status = 0;
    return lauf;
}

} // namespace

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

int PrintCallsCommand(Program& program, const std::vector<std::string>& args) {
    CallOptions o;
    if (!ReadCallOptions(args, o, true))
        return UsageError("print");
    int status = 0;
    auto lauf = LoadCalls(program, o, "print", status);
    if (!lauf)
        return status;
    CallListPrint druck(*lauf->l, *lauf->d, lauf->q);
    return OutputPrint(druck, o.pdf, o.text, o.zeilen, o.zeichen);
}

} // namespace kalvoran::cli
