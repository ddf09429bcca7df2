/*
 * Offline commands over local lists: they print records as lines on stdout and their own problems
 * on stderr. Each command parses its arguments with its own option table and checks the words
 * first; a failure there records a usage problem and ends in UsageError. Commands that need
 * settings then call LoadSettings, which replaces the global Settings() that the later steps read,
 * so it has to run before VerzeichnisDa or any look-up. The two "show" subcommands take their file
 * from the command line and load no settings. A run that fails after parsing returns 1.
 */
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/NativePath.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "data/ReadWholeFile.h"
#include "lists/Avon.h"
#include "lists/IntTln.h"
#include "lists/Projekte.h"
#include "program/Program.h"
#include "settings/SettingsFile.h"

namespace kalvoran::cli {

namespace {

void Fehler(const std::string& cp1252) {
    std::fprintf(stderr, "%s\n", Cp1252ToUtf8(cp1252).c_str());
}
void Zeile(const std::string& cp1252) {
    std::printf("%s\n", Cp1252ToUtf8(cp1252).c_str());
}

// The arguments of a list command: the words, the ini file of "-c INI" or
// "-cINI", and the flags it knows.
struct Arguments {
    std::vector<std::string> words;
    std::optional<std::string> ini;
    bool mitNummer = false;
};

// An empty result means ParseArgs has already recorded the problem, so the caller only has to
// return UsageError.
std::optional<Arguments> Parse(const std::vector<std::string>& args, const OptionTable& table) {
    ParsedArgs parsed;
    if (!ParseArgs(args, table, parsed))
        return std::nullopt;
    Arguments a;
    a.words = parsed.words;
    a.ini = parsed.Last("-c");
    // Has sees only options the table accepted, so a command whose table lacks this one gets
    // false.
    a.mitNummer = parsed.Has("--with-number");
    return a;
}

// Loads the program's settings from the ini file named by -c (a bare name
// lies in the ini directory, as the program's own option has it).
void LoadSettings(const std::optional<std::string>& ini) {
    // has_value() tells IniPathFor whether the user named the file: a missing named file is warned
    // about, a missing default file is not.
    Settings() = LoadGrundeinst(IniPathFor(ini ? *ini : "Kalvoran.ini", ini.has_value()));
}

// Folds each line break into the two characters \n, so that a comment of several lines stays
// within its record's single output line.
std::string KommentarZeile(const std::string& text) {
    std::string z;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The pair is tested first, so CR LF gives one \n and not two. The bounds test covers a CR
        // that is the last character.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            z += "\\n";
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            z += "\\n";
        } else {
            z += text[i];
        }
    }
    return z;
}

int TlnShow(const std::string& datei) {
    // Not const, unlike in PrjShow: whether pfad is empty after TlnLaden decides if a message is
    // still due.
    std::string pfad = FromNativePath(datei);
    IntTlnListe liste;
    if (!liste.TlnLaden(pfad)) {
        // A missing file and a read error have said so already.
        if (!pfad.empty())
            Fehler("Das File " + pfad + " ist kein Teilnehmerfile (\"InterneTln V2.0\").");
        return 1;
    }
    for (const IntTlnEintrag* e = liste.Erster(); e; e = IntTlnListe::Naechster(e)) {
        char nummer[8];
        // At least two hexadecimal digits: 5 prints as 05, 31 as 1F.
        std::snprintf(nummer, sizeof nummer, "%02X", static_cast<unsigned>(e->Tln));
        Zeile(std::string(nummer) + ";" + e->Name + ";" + std::to_string(e->Gruppe) + ";" +
              std::to_string(e->Verrechnungsfaktor) + ";" + e->Abteilung + ";" + e->Unterabteilung + ";" +
              e->Sachgebiet);
    }
    return 0;
}

int PrjShow(const std::string& datei) {
    const std::string pfad = FromNativePath(datei);
    Projektliste liste;
    std::error_code ec;
    // Looked up before loading, so that only an existing regular file is called a wrong format;
    // for a missing path or a directory this function adds no message. With ec, a file system
    // error counts as not there instead of throwing.
    const bool vorhanden = std::filesystem::is_regular_file(NativePath(pfad), ec);
    if (liste.ProjekteLaden(pfad) != 1) {
        if (vorhanden)
            Fehler("Das File " + pfad + " ist kein Projektfile (\"[Projecte.V2.01]\").");
        return 1;
    }
    for (const ProjektEintrag* e = liste.Erster(); e; e = Projektliste::Naechster(e))
        Zeile(std::to_string(e->Satz.Projektnummer) + ";" + e->Satz.Bezeichnung + ";" +
              KommentarZeile(e->Satz.Kommentar));
    return 0;
}

// Accepts digits only, since stoul would also take a sign or leading blanks. At most five digits
// keep stoul from overflowing; the range test then stops 65536 to 99999. "00012" gives 12, while
// "065535" is refused for its length.
std::optional<std::uint16_t> Projektnummer(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const unsigned long n = std::stoul(text);
    if (n > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(n);
}

// Checks all numbers before loading or printing anything, so one bad number means no output at
// all. Names come out in the order given, repeated numbers included.
int PrjName(const Arguments& a, Projektliste& projekte) {
    std::vector<std::uint16_t> nummern;
    // Word 0 is the subcommand "name" itself.
    for (std::size_t i = 1; i < a.words.size(); ++i) {
        const auto n = Projektnummer(a.words[i]);
        if (!n) {
            UsageProblem("Keine Projektnummer (0 bis 65535): " + Utf8ToCp1252(a.words[i]));
            return UsageError("prj");
        }
        nummern.push_back(*n);
    }
    if (nummern.empty()) {
        MissingArgument("NUMMER");
        return UsageError("prj");
    }
    LoadSettings(a.ini);
    // The list the program holds with these settings: without a readable
    // project file the default project alone, as at start-up.
    const std::string& pfad = Settings().ProjectFile;
    std::error_code ec;
    // Filled only to learn whether the file can be read as a project file; the names come from
    // projekte. Either warning leaves the exit code at 0, and an empty ProjectFile gives no
    // warning.
    Projektliste probe;
    if (!pfad.empty() && !std::filesystem::exists(NativePath(pfad), ec))
        Fehler("Warnung: Das Projektfile " + pfad + " gibt es nicht; es gilt das Standardprojekt.");
    else if (!pfad.empty() && PrjBytesLesen(ReadWholeFile(pfad).Bytes, probe) != PrjReadResult::Gelesen)
        Fehler("Warnung: Das File " + pfad + " ist kein Projektfile; es gilt das Standardprojekt.");
    ProjekteErzeugen(projekte);
    for (std::uint16_t n : nummern)
        Zeile("[" + projekte.ProjektName(n) + "]");
    return 0;
}

// The directory named by AvonFile must be there and readable: a look-up
// that silently finds nothing would look like numbers without a place.
bool VerzeichnisDa() {
    const std::string& pfad = Settings().AvonFile;
    std::error_code ec;
    if (pfad.empty() || !std::filesystem::exists(NativePath(pfad), ec)) {
        Fehler(pfad.empty()
                   ? std::string("In den Einstellungen ist kein Vorwahlverzeichnis (AvonFile) eingetragen.")
                   : "Das Vorwahlverzeichnis " + pfad + " gibt es nicht.");
        return false;
    }
    AvonDaten probe;
    // Existing is not enough, the file must also load. The probe is thrown away; any result but 1
    // makes the calling command return 1.
    return AvonLaden(nullptr, 0, probe) == 1;
}

// Exactly `words` words, the first one `unter`; the problem recorded
// otherwise.
bool Words(const Arguments& a, const char* unter, std::size_t words, const char* fehlt) {
    // The recorders return false, so each return both notes the problem and fails. With words = 2,
    // "show" alone reports `fehlt`, "show a" passes and "show a b" reports b as too much.
    if (a.words.empty())
        return MissingArgument(unter);
    if (a.words[0] != unter)
        return UsageProblem("Unbekannter Unterbefehl: " + Utf8ToCp1252(a.words[0]) + " (erwartet: " + unter +
                            ")");
    if (a.words.size() < words)
        return MissingArgument(fehlt);
    // The index is in range: fewer words have returned above and an equal count short-circuits, so
    // at least one extra word exists here.
    return a.words.size() == words || ExtraArgument(a.words[words]);
}

} // namespace

int TlnCommand(Program& /*program*/, const std::vector<std::string>& args) {
    const auto a = Parse(args, TlnOptionTable());
    if (!a || !Words(*a, "show", 2, "DATEI.TLN"))
        return UsageError("tln");
    // Words has made sure of exactly two words, so index 1 exists.
    return TlnShow(a->words[1]);
}

int PrjCommand(Program& program, const std::vector<std::string>& args) {
    const auto a = Parse(args, PrjOptionTable());
    if (!a)
        return UsageError("prj");
    // "name" takes any number of words and is therefore handled before the check for exactly two.
    // In the chain below, each branch that does not return has recorded its problem and falls
    // through to the shared UsageError.
    if (!a->words.empty() && a->words[0] == "name")
        return PrjName(*a, program.projekte);
    if (a->words.empty())
        MissingArgument("show oder name");
    else if (a->words[0] != "show")
        UsageProblem("Unbekannter Unterbefehl: " + Utf8ToCp1252(a->words[0]) + " (erwartet: show oder name)");
    else if (Words(*a, "show", 2, "DATEI.PRJ"))
        return PrjShow(a->words[1]);
    return UsageError("prj");
}

int OrtCommand(Program& program, const std::vector<std::string>& args) {
    const auto a = Parse(args, OrtOptionTable());
    // MissingArgument returns false in every case; negating it lets the condition record the
    // problem and be true at once.
    if (!a || (a->words.empty() && !MissingArgument("NUMMER")))
        return UsageError("ort");
    LoadSettings(a->ini);
    if (!VerzeichnisDa())
        return 1;
    // One line for each number in the order given, with "-" for one not found, so that output
    // lines can be matched to arguments. Numbers without a place do not change the exit code.
    for (const std::string& wort : a->words) {
        std::string output;
        const int gefunden =
            OrtNachschlagen(program.ortCache, nullptr, Utf8ToCp1252(wort), output, a->mitNummer ? 1 : 0);
        Zeile(gefunden ? output : "-");
    }
    return 0;
}

int AvonCommand(Program& /*program*/, const std::vector<std::string>& args) {
    const auto a = Parse(args, AvonOptionTable());
    if (!a || !Words(*a, "search", 2, "TEXT"))
        return UsageError("avon");
    LoadSettings(a->ini);
    if (!VerzeichnisDa())
        return 1;
    AvonSearch suche;
    suche.Oeffnen(nullptr);
    // VerzeichnisDa loaded the directory into a probe of its own, so the search's own data must be
    // checked again before it is filtered.
    if (!suche.Daten().Geladen())
        return 1;
    suche.TextGeaendert(nullptr, Utf8ToCp1252(a->words[1]));
    // No match prints nothing and still returns 0.
    for (std::size_t i = 0; i < suche.Zeilen(); ++i)
        Zeile(suche.Rufnummer(i) + ";" + suche.OrtLand(i));
    return 0;
}

} // namespace kalvoran::cli
