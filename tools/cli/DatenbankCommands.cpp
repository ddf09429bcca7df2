#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/NativePath.h"
#include "base/StringTable.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "data/AnrDaten.h"
#include "data/GebDaten.h"
#include "data/LoadDataFile.h"
#include "data/Message.h"
#include "data/ReadWholeFile.h"
#include "data/SaveChargesRange.h"
#include "evaluation/GebDatenbankExport.h"
#include "phonebook/TelbDatenbank.h"
#include "phonebook/Telefonbuch.h"
#include "settings/SettingsFile.h"

namespace kalvoran::cli {

namespace {

struct Invocation {
    std::vector<std::string> rest;
    std::optional<std::string> ini;
    std::optional<std::string> treiber;
    std::optional<std::string> tabelle;
    bool replace = false;
};

// The positional arguments and the options -c INI (-cINI), --driver NAME,
// and for the charges --table NAME and --replace; nullopt on anything else.
std::optional<Invocation> Parse(const std::vector<std::string>& args, bool gebuehren) {
    ParsedArgs parsed;
    if (!ParseArgs(args, gebuehren ? ExportDbOptionTable() : TelbOptionTable(), parsed))
        return std::nullopt;
    Invocation a;
    a.rest = parsed.words;
    a.ini = parsed.Last("-c");
    if (const auto driver = parsed.Last("--driver"))
        a.treiber = Utf8ToCp1252(*driver);
    if (const auto table = parsed.Last("--table"))
        a.tabelle = Utf8ToCp1252(*table);
    a.replace = parsed.Has("--replace");
    return a;
}

// Messages come with or without a final line break, so one is added only where it is lacking.
void Fehler(const std::string& cp1252) {
    std::string t = cp1252;
    if (t.empty() || t.back() != '\n')
        t += '\n';
    std::fputs(Cp1252ToUtf8(t).c_str(), stderr);
}

// The driver the probe finds, or the installed one named by --driver.
std::optional<DbTreiber> Treiber(const Invocation& a) {
    std::vector<std::string> installiert;
    if (!PlatformDbSystem().InstalledDrivers(&installiert))
        installiert.clear();
    DbTreiber t = a.treiber ? DriverByName(installiert, *a.treiber) : TreiberWaehlen(installiert);
    if (t.art == DbTreiber::None) {
        Fehler(a.treiber ? FormatId(40363, a.treiber->c_str()) : LoadStr(40362));
        return std::nullopt;
    }
    return t;
}

std::string IniPfad(const Invocation& a) {
    return IniPathFor(a.ini ? *a.ini : "Kalvoran.ini", a.ini.has_value());
}

// Exactly two positional arguments; the problem recorded otherwise.
bool TwoDigits(const std::vector<std::string>& rest, const char* erste, const char* zweite) {
    if (rest.size() < 2)
        return MissingArgument(rest.empty() ? erste : zweite);
    return rest.size() == 2 || ExtraArgument(rest[2]);
}

int TelbMisuse() {
    PrintUsageProblem();
    std::fprintf(stderr,
                 "Aufruf: kalvoran-cli telb export-db DATEI.TLB DATENBANK [-c INI] [--driver NAME]\n"
                 "       kalvoran-cli telb import-db DATENBANK AUSGABE.TLB [-c INI] [--driver NAME]\n");
    return 2;
}

// Whether a failed creation says the table is there already: SQLSTATE 42S01,
// or the words both the SQLite and the Access drivers use. Anything else (no
// database, read-only) is reported as the driver's error itself.
bool TabelleVorhanden(const std::string& box) {
    // The driver's error arrives as one text, so the SQLSTATE has to be searched for inside it.
    return box.find("SQLState = 42S01") != std::string::npos ||
           box.find("already exists") != std::string::npos;
}

int GebMisuse() {
    PrintUsageProblem();
    std::fprintf(stderr,
                 "Aufruf: kalvoran-cli export-db DATEI.Gds DATENBANK --table NAME [--replace] [-c INI] "
                 "[--driver NAME]\n"
                 "  --table NAME   Tabellenname (die ersten 19 Zeichen)\n"
                 "  --replace      eine vorhandene Tabelle ersetzen (sonst ein Fehler)\n"
                 "  --driver NAME  installierter ODBC-Treiber statt des gefundenen\n");
    return 2;
}

} // namespace

int TelbDatenbankCommand(Program& /*program*/, const std::vector<std::string>& args) {
    const std::string command = args.empty() ? "" : args[0];
    const std::optional<Invocation> a = Parse({args.begin() + (args.empty() ? 0 : 1), args.end()}, false);
    if (!a || !TwoDigits(a->rest, command == "export-db" ? "DATEI.TLB" : "DATENBANK",
                         command == "export-db" ? "DATENBANK" : "AUSGABE.TLB"))
        return TelbMisuse();
    const std::optional<DbTreiber> treiber = Treiber(*a);
    if (!treiber)
        return 1;
    const std::string ini = IniPfad(*a);
    const Grundeinst g = LoadGrundeinst(ini);
    const TelbImpExpNames namen = ReadTelbImpExpNames(ini);
    std::string message;
    if (command == "export-db") {
        const std::string datenbank = FromNativePath(a->rest[1]);
        Telefonbuch buch;
        if (!buch.LadenAus(FromNativePath(a->rest[0]), g.EigeneLkz) || buch.NichtGelesen() > 0)
            return 1;
        if (TelbDatenbankExportieren(PlatformDbSystem(), *treiber, datenbank, namen, buch, &message) != 1) {
            Fehler(message.empty() ? FormatId(40364, datenbank.c_str()) : message);
            return 1;
        }
        std::printf("# %u Eintr\xC3\xA4ge exportiert\n", static_cast<unsigned>(buch.count()));
        return 0;
    }
    std::unique_ptr<Telefonbuch> neu;
    const int ok = TelbDatenbankImportieren(PlatformDbSystem(), *treiber, FromNativePath(a->rest[0]), namen,
                                            &neu, &message);
    // A fetch that stopped early leaves the output alone: a script sees the
    // failure and finds no half-read phone book.
    if (ok != 1 || !message.empty()) {
        Fehler(message);
        return 1;
    }
    if (auto fehler = DateiSchreiben(FromNativePath(a->rest[1]), neu->DateiBytes())) {
        Fehler(MessageText(*fehler));
        return 1;
    }
    std::printf("# %u Eintr\xC3\xA4ge importiert\n", static_cast<unsigned>(neu->count()));
    return 0;
}

int ExportDbCommand(Program& /*program*/, const std::vector<std::string>& args) {
    const std::optional<Invocation> a = Parse(args, true);
    if (!a || !TwoDigits(a->rest, "DATEI.Gds", "DATENBANK") ||
        ((!a->tabelle || a->tabelle->empty()) && !MissingArgument("--table NAME")))
        return GebMisuse();
    // The database keeps only the first 19 characters: a longer name would
    // silently stand for (and with --replace replace) another table.
    const std::string tabelle = TakeExpTabName(*a->tabelle);
    if (tabelle.size() < a->tabelle->size()) {
        const std::string& lang = *a->tabelle;
        if (a->replace) {
            Fehler("Der Tabellenname <" + lang + "> ist l\xE4nger als " + std::to_string(kExpTabNameMax) +
                   " Zeichen; --replace ersetzt nur eine mit vollem Namen genannte Tabelle (--table \"" +
                   tabelle + "\").");
            return 2;
        }
        Fehler("Der Tabellenname wird auf " + std::to_string(kExpTabNameMax) + " Zeichen gek\xFCrzt: <" +
               tabelle + ">.");
    }
    const std::optional<DbTreiber> treiber = Treiber(*a);
    if (!treiber)
        return 1;
    // The rows take the masking of numbers from the program's settings, as
    // the program's own export does.
    Settings().ShortenRufnummer = LoadGrundeinst(IniPfad(*a)).ShortenRufnummer;
    const std::string pfad = FromNativePath(a->rest[0]);
    const DateiInhalt inhalt = ReadWholeFile(pfad);
    if (inhalt.Fehler) {
        Fehler(MessageText(*inhalt.Fehler));
        return 1;
    }
    auto geb = std::make_unique<GebDaten>();
    auto anr = std::make_unique<AnrDaten>();
    const LoadResult r = LoadDataFile(inhalt.Bytes, DatenArt::Charges, *geb, *anr);
    if (r.Version == DateiVersion::Unbekannt) {
        Fehler("Das File " + pfad + " ist kein Geb\xFChrendatenfile.");
        return 1;
    }
    if (r.Beschaedigt)
        Fehler(MessageText(DamagedMessage(r, pfad)));
    bool vorhanden = false;
    std::string createError;
    GebExportPrompts fragen;
    fragen.createError = &createError;
    fragen.overwrite = [&](const std::string&) {
        vorhanden = true;
        return a->replace;
    };
    const std::string datenbank = FromNativePath(a->rest[1]);
    std::string message;
    if (GebDatenbankExportieren(PlatformDbSystem(), *treiber, datenbank, tabelle, *geb, fragen, &message) !=
        1) {
        if (message.empty() && vorhanden && !a->replace)
            message = TabelleVorhanden(createError)
                          ? "Die Tabelle <" + tabelle + "> existiert bereits (--replace ersetzt sie)."
                          : createError;
        Fehler(message.empty() ? FormatId(40364, datenbank.c_str()) : message);
        return 1;
    }
    // Records of participant 255 are left out by the export.
    unsigned written = 0;
    for (std::size_t i = 0; i < geb->Anzahl && i < GebDaten::kCapacity; ++i)
        written += geb->Satz[i].Tln < 255 ? 1u : 0u;
    std::printf("# %u Geb\xC3\xBChrendatens\xC3\xA4tze in die Tabelle %s exportiert\n", written,
                Cp1252ToUtf8(tabelle).c_str());
    return 0;
}

} // namespace kalvoran::cli
