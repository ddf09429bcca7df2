// kalvoran-cli evaluate / chart: the charge evaluation as the window runs it.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "base/NativePath.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/EvaluateOptions.h"
#include "cli/Options.h"
#include "data/AnrDaten.h"
#include "data/GebDaten.h"
#include "data/LoadDataFile.h"
#include "data/Message.h"
#include "data/ReadWholeFile.h"
#include "data/SaveChargesRange.h"
#include "evaluation/Auswertung.h"
#include "evaluation/AuswertungSources.h"
#include "evaluation/AuswertungsCsv.h"
#include "evaluation/Charts.h"
#include "program/Program.h"
#include "settings/SettingsFile.h"

namespace kalvoran::cli {

namespace {

void Fehler(const std::string& cp1252) {
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(cp1252).c_str());
}

bool Timestamp(const std::string& text, Datum& datum, std::uint8_t& stunde, std::uint8_t& minute) {
    unsigned t, m, j, h, mi;
    char rest;
    if (std::sscanf(text.c_str(), "%u.%u.%u %u:%u%c", &t, &m, &j, &h, &mi, &rest) != 5)
        return false;
    if (t < 1 || t > 31 || m < 1 || m > 12 || j > 99 || h > 23 || mi > 59)
        return false;
    datum = {static_cast<std::uint8_t>(j), static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(t)};
    stunde = static_cast<std::uint8_t>(h);
    minute = static_cast<std::uint8_t>(mi);
    return true;
}

std::optional<std::int32_t> AuswahlCode(const std::string& s, const Auswertung& a) {
    if (s == "all")
        return auswahl::kAll;
    if (s == "noproject")
        return auswahl::kOhneProjekt;
    if (s == "cityplus")
        return auswahl::kCityPlus;
    if (s == "provider")
        return auswahl::kProvider;
    if (s.rfind("tln=", 0) == 0) {
        const auto v = NonNegativeNumber(s.substr(4), 16);
        if (!v || *v > 254)
            return std::nullopt;
        for (std::size_t i = 0; i < a.TlnTabelle.size(); ++i) {
            if (a.TlnTabelle[i] == *v)
                return static_cast<std::int32_t>(i);
        }
        return -2; // no tree item for it
    }
    if (s.rfind("group=", 0) == 0) {
        const auto v = NonNegativeNumber(s.substr(6), 10);
        if (!v || *v < 1 || *v > 4)
            return std::nullopt;
        return auswahl::kGruppe + static_cast<std::int32_t>(*v);
    }
    if (s.rfind("project=", 0) == 0) {
        const auto v = NonNegativeNumber(s.substr(8), 10);
        if (!v || *v > 999)
            return std::nullopt;
        return auswahl::kProjekt + static_cast<std::int32_t>(*v);
    }
    if (s.rfind("provider=", 0) == 0) {
        const auto v = NonNegativeNumber(s.substr(9), 10);
        if (!v || *v < 1 || *v > 20)
            return std::nullopt;
        return auswahl::kEinProvider + static_cast<std::int32_t>(*v) - 1;
    }
    return std::nullopt;
}

} // namespace

std::optional<EvaluateRun> RunEvaluate(Program& program, const EvaluateOptions& o, const char* command,
                                       int& status) {
    EvaluateRun lauf;
    lauf.g = LoadGrundeinst(IniPfadFuer(o.ini));
    const std::string pfad = FromNativePath(o.datei);
    const DateiInhalt inhalt = ReadWholeFile(pfad);
    if (inhalt.Fehler) {
        Fehler(MessageText(*inhalt.Fehler));
        status = 1;
        return std::nullopt;
    }
    auto anr = std::make_unique<AnrDaten>();
    const LoadResult e = LoadDataFile(inhalt.Bytes, DatenArt::Charges, *lauf.d, *anr);
    if (e.Version == DateiVersion::Unbekannt || !e.Geladen) {
        Fehler("Das File " + pfad + " enth\xE4lt keine Geb\xFChrendaten.");
        status = 1;
        return std::nullopt;
    }
    // The lists the settings name, loaded as start-up loads them.
    Settings() = lauf.g;
    ProgrammListenLaden(program.Lists(), !o.ohneTelefonbuch);
    lauf.sources = ProgramSources(lauf.g, program.Lists());
    if (o.ohneTelefonbuch)
        lauf.sources.nummerNachschlagen = nullptr;
    Auswertung& a = lauf.a;
    const AuswertungSources& q = lauf.sources;
    GebDaten& d = *lauf.d;
    lauf.ausserhalb = AuswertungOeffnen(a, d, lauf.g, q);
    if (TreeDue(a))
        a.treeBuilt = true;
    FirstSort(a, d, lauf.g);
    if (o.ohneTelefonbuch)
        a.TelbAnzeige = false;

    if (o.von || o.bis || o.min) {
        if (o.von && !Timestamp(*o.von, d.VonDatum, d.VonStunde, d.VonMinute)) {
            std::fprintf(stderr, "--from: erwartet \"TT.MM.JJ HH:MM\"\n");
            status = UsageError(command);
            return std::nullopt;
        }
        if (o.bis && !Timestamp(*o.bis, d.BisDatum, d.BisStunde, d.BisMinute)) {
            std::fprintf(stderr, "--to: erwartet \"TT.MM.JJ HH:MM\"\n");
            status = UsageError(command);
            return std::nullopt;
        }
        std::uint32_t min = d.MinBetrag;
        if (o.min && !Betrag(*o.min, min)) {
            UsageProblem("--min: erwartet EUR,TTT (0,000 bis 999,999)");
            status = UsageError(command);
            return std::nullopt;
        }
        d.MinBetragDlg = min;
        d.MinBetrag = min;
        lauf.ausserhalb = RunEvaluation(a, d, lauf.g, q, false);
        if (TreeDue(a))
            a.treeBuilt = true;
    }
    if (o.auswahl) {
        const auto code = AuswahlCode(*o.auswahl, a);
        if (!code) {
            UsageProblem("--select: unbekannte Auswahl " + Utf8ToCp1252(*o.auswahl));
            status = UsageError(command);
            return std::nullopt;
        }
        if (*code == -2) {
            Fehler("Der Teilnehmer " + o.auswahl->substr(4) + " hat keinen Eintrag in der Auswahl.");
            status = 1;
            return std::nullopt;
        }
        if (*code != a.Auswahl) {
            a.Auswahl = *code;
            lauf.ausserhalb = RunEvaluation(a, d, lauf.g, q, true);
        }
    }
    if (o.sortColumn) {
        if (o.sortDirection >= 0)
            a.SortAufsteigend[static_cast<std::size_t>(*o.sortColumn)] = o.sortDirection == 1 ? 1 : 0;
        HeaderClick(a, d, *o.sortColumn);
    }
    status = 0;
    return lauf;
}

int EvaluateCommand(Program& program, const std::vector<std::string>& args) {
    EvaluateOptions o;
    if (!ParseEvaluateOptions(args, o, false))
        return UsageError("evaluate");
    int status = 0;
    auto lauf = RunEvaluate(program, o, "evaluate", status);
    if (!lauf)
        return status;
    std::string text;
    for (std::size_t z = 0; z < lauf->a.zeilen.size(); ++z) {
        for (int s = 0; s < kSpalten; ++s) {
            if (s > 0)
                text += '\t';
            text += CellText(lauf->a, *lauf->d, lauf->g, lauf->sources, z, s);
        }
        text += '\n';
    }
    if (lauf->a.zeilen.empty()) {
        text += "# keine Zeilen\n";
        if (lauf->ausserhalb)
            text += "# au\xDF"
                    "erhalb des Filterbereichs\n";
    }
    for (const std::string& t : StatusTexts(lauf->a, lauf->g))
        text += "# " + t + "\n";
    std::fputs(Cp1252ToUtf8(text).c_str(), stdout);
    if (o.csv) {
        if (o.csvTrenner)
            lauf->g.CsvTrenner = *o.csvTrenner;
        const std::string csv = AuswertungCsvText(lauf->a, *lauf->d, lauf->g, lauf->sources);
        if (auto fehler = DateiSchreiben(FromNativePath(*o.csv), csv)) {
            Fehler(MessageText(*fehler));
            return 1;
        }
    }
    return 0;
}

} // namespace kalvoran::cli
