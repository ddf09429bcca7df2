#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "base/NativePath.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "data/AnrDaten.h"
#include "data/AsciiExport.h"
#include "data/DateiFormat.h"
#include "data/GebDaten.h"
#include "data/LoadDataFile.h"
#include "data/ReadWholeFile.h"
#include "data/SaveChargesRange.h"
#include "lists/Projekte.h"
#include "program/Program.h"
#include "settings/SettingsFile.h"

namespace kalvoran::cli {

namespace {

// A charge or call file loaded into containers of its own.
struct Geladen {
    std::unique_ptr<GebDaten> geb = std::make_unique<GebDaten>();
    std::unique_ptr<AnrDaten> anr = std::make_unique<AnrDaten>();
    DatenArt art = DatenArt::Charges;
    LoadResult result;
    std::string kennung; // the header text as the file has it
};

void Fehler(const std::string& cp1252) {
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(cp1252).c_str());
}

// Loads the file, whichever kind it is. Reports on stderr and returns nullopt
// when nothing could be loaded.
std::optional<Geladen> Laden(const std::string& nativerPfad) {
    const std::string pfad = FromNativePath(nativerPfad);
    const DateiInhalt inhalt = ReadWholeFile(pfad);
    if (inhalt.Fehler) {
        Fehler(MessageText(*inhalt.Fehler));
        return std::nullopt;
    }
    Geladen g;
    for (DatenArt art : {DatenArt::Charges, DatenArt::Anrufe}) {
        g.art = art;
        g.result = LoadDataFile(inhalt.Bytes, art, *g.geb, *g.anr);
        if (g.result.Version != DateiVersion::Unbekannt)
            break;
    }
    if (g.result.Version == DateiVersion::Unbekannt) {
        Fehler("Das File " + pfad + " ist kein Geb\xFChren- oder Anrufdatenfile.");
        return std::nullopt;
    }
    g.kennung = std::string(inhalt.Bytes.c_str(), std::min<std::size_t>(inhalt.Bytes.size(), 32));
    g.kennung = g.kennung.c_str();
    if (g.result.Beschaedigt)
        Fehler(MessageText(DamagedMessage(g.result, pfad)));
    if (!g.result.Geladen) {
        Fehler("Das File " + pfad + " enth\xE4lt keine Datens\xE4tze.");
        return std::nullopt;
    }
    return g;
}

// The separator and unit price of the ini file named by -c (a bare name lies
// in the ini directory), or of the program's own ini file.
struct CommandSettings {
    char trenner;
    std::uint16_t pttFaktor;
    ProjektNames projekte;
};

// The text export reads the masking of numbers from the program's settings
// and the projects' names from the program's list: both as the program has
// them, or a masking office's exports show whole numbers and every export
// project numbers where the program writes names.
CommandSettings LoadSettings(const std::optional<std::string>& ini, Projektliste& projekte) {
    Settings() = LoadGrundeinst(IniPathFor(ini ? *ini : "Kalvoran.ini", ini.has_value()));
    ProjekteErzeugen(projekte);
    const Grundeinst& g = Settings();
    return {static_cast<char>(g.AsciiTrenner), g.PTTFaktor, ProjectNamesOf(projekte)};
}

// Splits "-c INI" off the arguments. False on a "-c" without a name or an
// unknown option.
bool Options(const std::vector<std::string>& args, std::vector<std::string>& rest,
             std::optional<std::string>& ini, const OptionTable& table = DataFileOptionTable()) {
    ParsedArgs parsed;
    if (!ParseArgs(args, table, parsed))
        return false;
    rest = parsed.words;
    ini = parsed.Last("-c");
    return true;
}

// Between `min` and `max` positional arguments; `fehlt` names the first
// one missing.
bool Anzahl(const std::vector<std::string>& rest, std::size_t min, std::size_t max, const char* fehlt) {
    if (rest.size() < min)
        return MissingArgument(fehlt);
    return rest.size() <= max || ExtraArgument(rest[max]);
}

std::string DatumText(const Datum& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u", d.Tag, d.Monat, d.Jahr);
    return text;
}

bool Schreiben(const std::string& nativerPfad, const std::string& bytes) {
    if (auto fehler = DateiSchreiben(FromNativePath(nativerPfad), bytes)) {
        Fehler(MessageText(*fehler));
        return false;
    }
    return true;
}

} // namespace

// The recognised version, the count, the range, then every record in the line
// format of the text export; records that the exports leave out (Tln 255) are
// listed too, marked.
int ShowCommand(Program& program, const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    std::optional<std::string> ini;
    if (!Options(args, rest, ini) || !Anzahl(rest, 1, 1, "DATEI"))
        return UsageError("show");
    const std::optional<Geladen> g = Laden(rest[0]);
    if (!g)
        return 1;
    const CommandSettings e = LoadSettings(ini, program.projekte);
    const bool geb = g->art == DatenArt::Charges;
    const std::size_t anzahl = geb ? g->geb->Anzahl : g->anr->Anzahl;
    std::string text = "Version: " + g->kennung + "\n";
    text += "Anzahl: " + std::to_string(anzahl) + "\n";
    if (anzahl > 0) {
        text += "VonDatum: " + DatumText(geb ? g->geb->VonDatum : g->anr->VonDatum) + "\n";
        text += "BisDatum: " + DatumText(geb ? g->geb->BisDatum : g->anr->BisDatum) + "\n";
    }
    text.reserve(text.size() + anzahl * 64);
    for (std::size_t i = 0; i < anzahl; ++i) {
        const std::uint8_t tln = geb ? g->geb->Satz[i].Tln : g->anr->Satz[i].Tln;
        if (geb)
            GebAsciiZeileAnhaengen(text, g->geb->Satz[i], e.trenner, e.pttFaktor, e.projekte);
        else
            AnrAsciiZeileAnhaengen(text, g->anr->Satz[i], e.trenner);
        text += tln == 255 ? " (ausgelassen)\n" : "\n";
    }
    std::fputs(Cp1252ToUtf8(text).c_str(), stdout);
    return 0;
}

// Exactly the text export of the file's records, beside it (".Asc" for
// charges, ".Anc" for calls) or to OUT; an existing export is replaced.
int ExportAsciiCommand(Program& program, const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    std::optional<std::string> ini;
    if (!Options(args, rest, ini) || !Anzahl(rest, 1, 2, "DATEI"))
        return UsageError("export-ascii");
    const std::optional<Geladen> g = Laden(rest[0]);
    if (!g)
        return 1;
    const CommandSettings e = LoadSettings(ini, program.projekte);
    const bool geb = g->art == DatenArt::Charges;
    const std::string ziel =
        rest.size() == 2 ? rest[1] : NativePath(ExportName(FromNativePath(rest[0]), geb ? ".Asc" : ".Anc"));
    const std::string text =
        geb ? GebAsciiText(*g->geb, e.trenner, e.pttFaktor, e.projekte) : AnrAsciiText(*g->anr, e.trenner);
    return Schreiben(ziel, text) ? 0 : 1;
}

// Any charge or call file into the current version of its kind.
int ConvertCommand(Program& /*program*/, const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    std::optional<std::string> ini;
    if (!Options(args, rest, ini, ConvertOptionTable()) ||
        !Anzahl(rest, 2, 2, rest.empty() ? "EINGABE AUSGABE" : "AUSGABE"))
        return UsageError("convert");
    // The conversion reads no setting; a named ini file is still checked
    // as every command checks it.
    if (ini)
        IniPathFor(*ini, true);
    const std::optional<Geladen> g = Laden(rest[0]);
    if (!g)
        return 1;
    // A converted file that lacks records of the original is no conversion.
    if (g->result.Beschaedigt) {
        Fehler("Das File " + rest[1] + " wurde nicht geschrieben.");
        return 1;
    }
    const std::string bytes =
        g->art == DatenArt::Charges
            ? GebDateiBytes(std::span<const GebSatz>(g->geb->Satz.data(), g->geb->Anzahl))
            : AnrDateiBytes(std::span<const AnrSatz>(g->anr->Satz.data(), g->anr->Anzahl));
    return Schreiben(rest[1], bytes) ? 0 : 1;
}

} // namespace kalvoran::cli
