#include <cstdio>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "base/NativePath.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "data/Message.h"
#include "data/SaveChargesRange.h"
#include "phonebook/TelbCsv.h"
#include "phonebook/TelbTextFormats.h"
#include "phonebook/TelbVCard.h"
#include "phonebook/Telefonbuch.h"
#include "settings/SettingsFile.h"

namespace kalvoran::cli {

namespace {

struct Invocation {
    std::vector<std::string> rest;
    std::optional<std::string> ini;
};

// Splits "-c INI" and "-cINI" off the arguments; nullopt on anything else
// that looks like an option.
std::optional<Invocation> Parse(const std::vector<std::string>& args) {
    ParsedArgs parsed;
    if (!ParseArgs(args, TelbFileOptionTable(), parsed))
        return std::nullopt;
    return Invocation{parsed.words, parsed.Last("-c")};
}

// The settings of the ini file named by -c (a bare name lies in the ini
// directory), or of the program's own.
// The masking of numbers is read by the exports from the program's settings:
// without it there, the exports of a masking office show whole numbers.
Grundeinst CommandSettings(const std::optional<std::string>& ini) {
    Grundeinst g = LoadGrundeinst(IniPathFor(ini ? *ini : "Kalvoran.ini", ini.has_value()));
    Settings().ShortenRufnummer = g.ShortenRufnummer;
    return g;
}

void Print(const std::string& cp1252) {
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

// Reads the phone book as the program's loader does; its messages go to
// stderr. A file with more entries than a phone book holds fails: nothing is
// written or shown from a part of it.
bool Laden(const std::string& nativerPfad, const Grundeinst& g, Telefonbuch& buch) {
    return buch.LadenAus(FromNativePath(nativerPfad), g.EigeneLkz) && buch.NichtGelesen() == 0;
}

bool Schreiben(const std::string& nativerPfad, const std::string& bytes) {
    if (auto fehler = DateiSchreiben(FromNativePath(nativerPfad), bytes)) {
        std::fprintf(stderr, "%s\n", Cp1252ToUtf8(MessageText(*fehler)).c_str());
        return false;
    }
    return true;
}

int Misuse() {
    PrintUsageProblem();
    std::fprintf(stderr,
                 "Aufruf: kalvoran-cli telb show DATEI [-c INI]\n"
                 "       kalvoran-cli telb export-ascii DATEI [AUSGABE] [-c INI]\n"
                 "       kalvoran-cli telb export-kal98 DATEI AUSGABE [-c INI]\n"
                 "       kalvoran-cli telb convert EINGABE AUSGABE.TLB [-c INI]\n"
                 "       kalvoran-cli telb lookup DATEI NUMMER... [-c INI]\n"
                 "       kalvoran-cli telb import-vcard EINGABE.vcf DATEI.TLB [-c INI]\n"
                 "       kalvoran-cli telb export-vcard DATEI AUSGABE.vcf [-c INI]\n"
                 "       kalvoran-cli telb export-csv DATEI AUSGABE.csv [-c INI]\n"
                 "       kalvoran-cli telb export-db DATEI.TLB DATENBANK [-c INI] [--driver NAME]\n"
                 "       kalvoran-cli telb import-db DATENBANK AUSGABE.TLB [-c INI] [--driver NAME]\n");
    return 2;
}

// Address books of mail programs run to some megabytes with their photos.
constexpr std::size_t kVCardLimit = 64u << 20;

// The vCards of in appended to the phone book out (a new one when the file
// does not exist yet), saved as .TLB.
int VCardImport(const std::string& in, const std::string& out, const Grundeinst& g) {
    std::string text;
    const int gelesen = TelbDateiLesen(FromNativePath(in), text, kVCardLimit);
    if (gelesen != 0) {
        std::fprintf(stderr, "Die Datei %s kann nicht gelesen werden.\n", in.c_str());
        return 1;
    }
    if (text.size() >= kVCardLimit) {
        std::fprintf(stderr, "Die Datei %s ist zu gro\xC3\x9F (mehr als 64 MB).\n", in.c_str());
        return 1;
    }
    Telefonbuch buch;
    struct stat st {};
    if (::stat(out.c_str(), &st) == 0 && !Laden(out, g, buch))
        return 1;
    const VCardResult r = VCardLesen(text, g.EigeneLkz, g.EigeneOkz, buch);
    if (r.Cards == 0) {
        std::fprintf(stderr, "In %s steht keine vCard.\n", in.c_str());
        return 1;
    }
    if (r.Uebernommen > 0 && !Schreiben(out, buch.DateiBytes()))
        return 1;
    std::printf("# %zu vCards: %zu Eintr\xC3\xA4ge \xC3\xBC"
                "bernommen, %zu ohne verwendbare Telefonnummer, %zu schon im Telefonbuch.\n",
                r.Cards, r.Uebernommen, r.OhneNummer, r.Doppelt);
    if (const std::string zusatz = VCardExtraText(r); !zusatz.empty())
        std::fprintf(stderr, "%s\n", Cp1252ToUtf8(zusatz.substr(1)).c_str());
    return r.Full > 0 ? 1 : 0;
}

} // namespace

int TelbCommand(Program& program, const std::vector<std::string>& args) {
    if (args.empty()) {
        UsageProblem("Es fehlt der Unterbefehl.");
        return Misuse();
    }
    const std::string command = args[0];
    if (command == "export-db" || command == "import-db")
        return TelbDatenbankCommand(program, args);
    // Each subcommand's positional arguments: how many, and their names.
    struct Positionals {
        const char* name;
        std::size_t min, max;
        const char* argumentNames[2];
    };
    static constexpr Positionals kStellen[] = {
        {"show", 1, 1, {"DATEI", ""}},
        {"export-ascii", 1, 2, {"DATEI", ""}},
        {"export-kal98", 2, 2, {"DATEI", "AUSGABE"}},
        {"convert", 2, 2, {"EINGABE", "AUSGABE.TLB"}},
        {"lookup", 2, static_cast<std::size_t>(-1), {"DATEI", "NUMMER"}},
        {"import-vcard", 2, 2, {"EINGABE.vcf", "DATEI.TLB"}},
        {"export-vcard", 2, 2, {"DATEI", "AUSGABE.vcf"}},
        {"export-csv", 2, 2, {"DATEI", "AUSGABE.csv"}},
    };
    const Positionals* digits = nullptr;
    for (const Positionals& s : kStellen)
        if (command == s.name)
            digits = &s;
    if (!digits) {
        UsageProblem("Unbekannter Unterbefehl: " + Utf8ToCp1252(command));
        return Misuse();
    }
    const std::optional<Invocation> a = Parse({args.begin() + 1, args.end()});
    if (!a)
        return Misuse();
    const std::vector<std::string>& r = a->rest;
    const std::size_t n = r.size();
    if (n < digits->min) {
        MissingArgument(digits->argumentNames[n]);
        return Misuse();
    }
    if (n > digits->max) {
        ExtraArgument(r[digits->max]);
        return Misuse();
    }

    const Grundeinst g = CommandSettings(a->ini);
    const char trenner = static_cast<char>(g.AsciiTrenner);
    if (command == "import-vcard")
        return VCardImport(r[0], r[1], g);
    Telefonbuch buch;
    // The loader's own message would read as an empty phone book.
    struct stat st {};
    if (::stat(r[0].c_str(), &st) != 0) {
        std::fprintf(stderr, "Die Datei %s gibt es nicht.\n", r[0].c_str());
        return 1;
    }
    if (!Laden(r[0], g, buch))
        return 1;

    if (command == "show") {
        // In pieces of some kilobytes: the text of a large phone book is not
        // held twice (Windows-1252 and UTF-8) beside the book itself.
        std::string stueck, utf8;
        stueck.reserve(65536 + 4096);
        for (const TelbEintrag* e = buch.Erster(); e; e = e->Naechster()) {
            AppendTelbAsciiLine(stueck, *e, trenner);
            stueck += '\n';
            if (stueck.size() >= 65536 || !e->Naechster()) {
                utf8.clear();
                AppendCp1252AsUtf8(utf8, stueck);
                std::fwrite(utf8.data(), 1, utf8.size(), stdout);
                stueck.clear();
            }
        }
        return 0;
    }
    if (command == "export-ascii") {
        const std::string ziel = n == 2 ? r[1] : NativePath(TelbAsciiPfad(FromNativePath(r[0])));
        return Schreiben(ziel, TelbAsciiText(buch, trenner)) ? 0 : 1;
    }
    if (command == "export-kal98")
        return Schreiben(r[1], Kal98Text(buch)) ? 0 : 1;
    if (command == "export-vcard")
        return Schreiben(r[1], VCardText(buch, g.EigeneLkz)) ? 0 : 1;
    if (command == "export-csv")
        return Schreiben(r[1], TelbCsvText(buch, CsvFormatFromSetting(g.CsvTrenner).value_or(CsvFormat{})))
                   ? 0
                   : 1;
    if (command == "convert")
        return Schreiben(r[1], buch.DateiBytes()) ? 0 : 1;
    // lookup
    for (std::size_t i = 1; i < n; ++i) {
        std::string nummer = Utf8ToCp1252(r[i]);
        const bool gefunden = buch.NummerNachschlagen(nummer, g.EigeneOkz);
        Print((gefunden ? "1;" : "0;") + nummer + "\n");
    }
    return 0;
}

} // namespace kalvoran::cli
