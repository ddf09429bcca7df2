// The options of every command, each declared once: the commands parse
// their arguments with these tables and --help prints them.

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/CsvWriter.h"
#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/Options.h"

namespace kalvoran::cli {

namespace {

// Leaves argument and check at their defaults, which sets a plain switch apart from a Valued()
// option. A null help, as --double-read has, leaves the switch accepted but without a description.
Option Flag(const char* name, const char* help) {
    return {.name = name, .help = help};
}

// The argument is the placeholder shown for the value, as in "--min EUR,TTT". A check gets the
// option's name and the value, returns whether the value is good, and records the problem itself
// if it has one to tell.
Option Valued(const char* name, const char* argument, const char* help, ValueCheck check = nullptr) {
    return {.name = name, .argument = argument, .help = help, .check = check};
}

// A note among the options, with help but no name. Code that walks a table has to allow for the
// missing name, as Except() does.
Option Text(const char* help) {
    return {.help = help};
}

// Accepted where a note in the help describes them.
std::vector<Option> Unlisted(std::vector<Option> group) {
    // The group is a copy, so the caller's list keeps its texts. Only the help is cleared; name,
    // argument and check stay, so a hidden --sort is still held to the columns 0 to 7.
    for (Option& o : group)
        o.help = nullptr;
    return group;
}

// What the commands on the exchange share. A word "" would silently mean
// the ini file's port or no file at all, so an empty value is a missing one.
Option ExchangeOption(const char* name, const char* argument, const char* help, ValueCheck check = nullptr) {
    Option o = Valued(name, argument, help, check);
    o.emptyIsMissing = true;
    return o;
}

// Opens the tables for pbx, collect and configuration, so a change to --device here reaches all
// three.
std::vector<Option> ExchangeIniAndDevice() {
    return {IniOption("Einstellungsdatei (ohne Verzeichnis: im Programmverzeichnis)"),
            ExchangeOption("--device", "PFAD", "Schnittstelle statt der aus der Einstellungsdatei")};
}

constexpr char kTimeoutHelp[] = "Aufgeben, wenn die TK-Anlage die Verbindung so lange nicht annimmt (120)";

// The pbx and collect tables use the default text. The configuration table passes its own, because
// for handset the limit covers the whole transfer and the figure is 180 instead of 120.
Option Timeout(const char* help = kTimeoutHelp) {
    return ExchangeOption("--timeout", "SEKUNDEN", help, CheckSeconds);
}

// The optional is tested for holding a number, not for the number itself, so "0" passes. On a
// wrong value UsageProblem records the message and yields false. The value is converted because
// the messages are put together in Windows-1252.
bool CheckRetries(const std::string& option, const std::string& value) {
    return ParseRetries(value) ||
           UsageProblem(option + " braucht eine Zahl von 0 bis 99: " + Utf8ToCp1252(value));
}

// Works like CheckRetries: zero months pass too, since only an empty optional counts as wrong.
bool CheckMonths(const std::string& option, const std::string& value) {
    return ParseMonths(value) ||
           UsageProblem(option + " braucht eine Zahl von Monaten: " + Utf8ToCp1252(value));
}

// Column and direction are dropped here; the call is made for its verdict alone. ParseSort records
// its own problem, so none is added.
bool CheckSort(const std::string& /*option*/, const std::string& value) {
    int column = 0, direction = 0;
    return ParseSort(value, column, direction);
}

// The limits live in ParseSize alone, which also words the problem, so this check and the command
// that reads the size cannot disagree.
bool CheckSize(const std::string& /*option*/, const std::string& value) {
    int width = 0, height = 0;
    return ParseSize(value, width, height);
}

// CsvFormatFromSetting alone decides what is a separator. The message can name the option directly
// because Csv() is the one place that uses this check.
bool CheckCsvSeparator(const std::string& /*option*/, const std::string& value) {
    return CsvFormatFromSetting(value) ||
           UsageProblem("--csv-separator: ein Zeichen oder TAB, nicht " + Utf8ToCp1252(value));
}

// Serves both --lines-per-page and --chars-per-line, so the message takes the name from the option
// it was called for.
bool CheckPageSize(const std::string& option, const std::string& value) {
    return ParsePageSize(value) ||
           UsageProblem(option + " braucht eine Zahl von 1 bis 10000: " + Utf8ToCp1252(value));
}

// The selection, filter and sorting of the evaluation window, which
// evaluate, chart and print share.
std::vector<Option> Selection() {
    // The label of --from describes both ends of the period, which is why --to has no help of its
    // own. ArchiveEvaluateOptionTable removes three of these entries by name, so renaming one of
    // them here means changing it there as well.
    return {
        IniOption("Einstellungsdatei"),
        Valued("--select", "AUSWAHL",
               "all, tln=HEX, group=N, project=N, noproject, cityplus, provider, provider=K"),
        {.name = "--from",
         .argument = "\"TT.MM.JJ HH:MM\"",
         .help = "Beginn und Ende des Filters",
         .label = "--from \"TT.MM.JJ HH:MM\", --to \"TT.MM.JJ HH:MM\""},
        Valued("--to", "\"TT.MM.JJ HH:MM\"", nullptr),
        Valued("--min", "EUR,TTT", "Mindestbetrag des Filters"),
        Valued("--sort", "SPALTE[:asc|:desc]",
               "sortieren nach der Spalte (Nummer und Name): 0 Port, 1 Nebenstelle,\n"
               "2 Projekt, 3 Datum/Uhrzeit, 4 Dauer, 5 Amtsrufnummer, 6 Betrag, 7 Einheiten",
               CheckSort),
        Flag("--no-phonebook", "Nummern statt der Namen aus dem Telefonbuch"),
    };
}

// Evaluate lists these two; archive evaluate takes them through Unlisted(). The texts are
// Windows-1252 bytes, so an umlaut is written as an escape such as \xFC.
std::vector<Option> Csv() {
    return {Valued("--csv", "AUSGABE", "(evaluate) die Zeilen auch als CSV f\xFCr Tabellenkalkulationen"),
            Valued("--csv-separator", "Z",
                   "(evaluate) Trennzeichen der CSV-Datei statt CsvTrenner der\n"
                   "Einstellungsdatei: ein Zeichen oder TAB; mit Byte-Order-Mark",
                   CheckCsvSeparator)};
}

} // namespace

// Digits only, one or two of them, so signs and blanks are refused: "07" gives 7, while "", "100"
// and "-1" give nullopt.
std::optional<int> ParseRetries(const std::string& text) {
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // At most two digits are left here, so std::stoi can neither throw nor overflow.
    return std::stoi(text);
}

// The same digits-only rule with up to four characters, which allows 0 to 9999: "12" gives 12, and
// "12000" is refused for its length before std::stoi sees it.
std::optional<int> ParseMonths(const std::string& text) {
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

// Leans on strtol instead of a digit test, so a leading blank or plus sign is accepted here,
// unlike in ParseRetries and ParseMonths.
std::optional<int> ParsePageSize(const std::string& text) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // A character left at end refuses text such as "60x". A number too large for long comes back
    // from strtol as LONG_MAX, which the upper limit catches.
    if (text.empty() || *end || n < 1 || n > 10000)
        return std::nullopt;
    return static_cast<int>(n);
}

// Splits at the first colon, then checks the direction before the column: "3:desc" gives column 3
// and direction 0, "3" gives column 3 and direction -1, and "3:" fails on its empty direction. The
// outputs count only when the result is true, since direction is set before the column has been
// checked.
bool ParseSort(const std::string& text, int& column, int& direction) {
    std::string spalte = text;
    direction = -1;
    if (const auto p = spalte.find(':'); p != std::string::npos) {
        const std::string r = spalte.substr(p + 1);
        if (r == "asc")
            direction = 1;
        else if (r == "desc")
            direction = 0;
        else
            return UsageProblem("--sort: Richtung asc oder desc, nicht " + Utf8ToCp1252(r));
        // Cuts the colon and the direction off, so that the test below sees the column alone.
        spalte.resize(p);
    }
    // Exactly one character is allowed, so "03" is refused although its number would be in range.
    if (spalte.size() != 1 || spalte[0] < '0' || spalte[0] > '7')
        return UsageProblem("--sort: Spalte 0 bis 7, nicht " + Utf8ToCp1252(spalte));
    column = spalte[0] - '0';
    return true;
}

// Reads "800x600" as 800 and 600, with a small or a capital x. Width and height may already be
// overwritten when the result is false, so callers must not use them then.
bool ParseSize(const std::string& text, int& width, int& height) {
    char x = 0, rest = 0;
    // Exactly three conversions must succeed. The fourth, rest, is there to catch trailing text:
    // "800x600" converts three, "800x600px" four and "800" only one.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X') ||
        width < 1 || height < 1 || width > 10000 || height > 10000)
        return UsageProblem("--size: BREITExHOEHE, je 1 bis 10000, nicht " + Utf8ToCp1252(text));
    return true;
}

// Like the other tables, built on the first call and kept until the program ends, so the reference
// stays valid and a Command can hold a pointer to it.
const OptionTable& IniOptionTable() {
    static const OptionTable t{
        .options = {IniOption("Einstellungsdatei"), Flag("--write", "die Einstellungen wieder speichern")},
        .syntax = OptionSyntax::Dash,
        .maxWords = 0};
    return t;
}

// Sets no word limit of its own; show and export-ascii count their words after parsing, with
// Anzahl() in DataCommands.cpp.
const OptionTable& DataFileOptionTable() {
    static const OptionTable t{.options = {IniOption("Einstellungsdatei (Trennzeichen, Einheitenpreis)")}};
    return t;
}

const OptionTable& ConvertOptionTable() {
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows:
    // the "f" of "ft" would become part of the character's number. The other split umlauts in
    // these tables have the same reason, and joining them breaks the text.
    static const OptionTable t{.options = {IniOption("Einstellungsdatei (wird gepr\xFC"
                                                     "ft, die Umwandlung braucht keine Einstellung)")}};
    return t;
}

// Join puts the groups together in the order given. With ExchangeOption, an empty --out is a
// missing value here and not a run without a file.
const OptionTable& PbxOptionTable() {
    static const OptionTable t{
        .options = Join(
            {ExchangeIniAndDevice(),
             {ExchangeOption("--out", "DATEI", "Ausgabe auch in diese Datei (nur nach Erfolg)"), Timeout()}}),
        .syntax = OptionSyntax::Dash,
        .maxWords = 0};
    return t;
}

// Here --out replaces the name built from the day, whereas in the pbx table it adds a copy. The
// help of --single-read gives reading twice as the normal case, so --double-read is accepted
// without a description.
const OptionTable& CollectOptionTable() {
    static const OptionTable t{
        .options =
            Join({ExchangeIniAndDevice(),
                  {ExchangeOption("--out", "DATEI", "in diese Datei speichern statt unter dem Tagesnamen"),
                   Timeout(),
                   Valued("--retries", "N",
                          "Lesen nach Zeit\xFC"
                          "berschreitung, Leitungsverlust oder neuen Datens\xE4tzen wiederholen (2)",
                          CheckRetries),
                   Flag("--single-read", "jedes Datenpaket nur einmal lesen (sonst zweimal und vergleichen)"),
                   Flag("--double-read", nullptr),
                   Flag("--no-count-check",
                        "ohne Satzstatistik lesen und l\xF6schen (TK-Anlage ohne Statistik)")}}),
        .syntax = OptionSyntax::Dash,
        .maxWords = 0};
    return t;
}

// One table for four commands, so the help puts the command an option belongs to in brackets.
// Because --tln matters to config alone, the table cannot demand it; Config() reports it when it
// is missing.
const OptionTable& ConfigurationOptionTable() {
    static const OptionTable t{
        .options =
            Join({ExchangeIniAndDevice(),
                  {Flag("--write", "(location) die gelesenen Werte in der Einstellungsdatei speichern"),
                   Valued("--tln", "DATEI.TLN", "(config) das Teilnehmerfile, das erg\xE4nzt wird"),
                   Valued("--telb", "DATEI", "(speeddial write, handset) das Telefonbuch"),
                   ExchangeOption("--out", "DATEI",
                                  "(speeddial read) die gelesenen Pl\xE4tze auch in diese Datei"),
                   Timeout("Aufgeben, wenn die TK-Anlage die Verbindung so lange nicht annimmt (120);\n"
                           "(handset) Dauer der ganzen \xDC"
                           "bertragung (180)")}}),
        .syntax = OptionSyntax::Dash};
    return t;
}

// The fields must be named in the order in which OptionTable declares them; C++ rejects designated
// initializers in another order.
const OptionTable& PruneOptionTable() {
    static const OptionTable t{
        .options = {Valued("--older-than", "MONATE", "\xE4lter als so viele Kalendermonate", CheckMonths),
                    Flag("--dry-run", "nur auflisten, nichts l\xF6schen")},
        .syntax = OptionSyntax::Dash,
        .helpColumn = 23,
        .maxWords = 1};
    return t;
}

// The null help leaves -c accepted but undescribed, as in TelbFileOptionTable.
const OptionTable& TlnOptionTable() {
    static const OptionTable t{.options = {IniOption(nullptr)}, .syntax = OptionSyntax::DoubleDash};
    return t;
}

const OptionTable& PrjOptionTable() {
    static const OptionTable t{.options = {IniOption("Einstellungsdatei (ProjectFile)")},
                               .syntax = OptionSyntax::DoubleDash};
    return t;
}

const OptionTable& OrtOptionTable() {
    static const OptionTable t{.options = {IniOption("Einstellungsdatei (AvonFile)"),
                                           Flag("--with-number", "\"Ort (...), Rufnummer ...\"")},
                               .syntax = OptionSyntax::DoubleDash};
    return t;
}

const OptionTable& AvonOptionTable() {
    static const OptionTable t{.options = {IniOption("Einstellungsdatei (AvonFile)")},
                               .syntax = OptionSyntax::DoubleDash};
    return t;
}

// The one table that shows the selection options with their full help. The notes for chart, print
// and archive evaluate send the reader here, so a new option in Selection() needs its help text
// for their sake too.
const OptionTable& EvaluateOptionTable() {
    static const OptionTable t{.options = Join({Selection(), Csv()})};
    return t;
}

// The selection is accepted without being listed, and the closing note points to evaluate instead.
// An option added to Selection() is therefore taken by chart at once, and the command has to
// handle it.
const OptionTable& ChartOptionTable() {
    static const OptionTable t{
        .options =
            Join({Unlisted(Selection()),
                  {Valued("--png", "AUSGABE", "das Diagramm als PNG"),
                   Valued("--size", "BxH",
                          "Gr\xF6\xDF"
                          "e des Bildes in Pixeln",
                          CheckSize),
                   Flag("--geometry", "die Formen des Diagramms als Zeilen statt eines Bildes"),
                   Text("Auswahl, Filter und --sort wie bei evaluate (kalvoran-cli evaluate --help)")}})};
    return t;
}

namespace {

// Shared by the three print tables. The 60 and 80 in the help are only text: no default is set
// here, so a change to the real values has to be repeated in these lines.
std::vector<Option> PrintOutput() {
    return {
        Valued("--pdf", "AUSGABE.pdf",
               "\xFC"
               "ber den Druckauftrag des Programms in ein PDF (A4)"),
        Valued("--text", "AUSGABE.txt", "die gedruckten Zeilen (UTF-8, Seitenvorschub zwischen den Seiten)"),
        Valued("--lines-per-page", "N", "(--text) Zeilen je Seite (60)", CheckPageSize),
        Valued("--chars-per-line", "N", "(--text) Zeichen je Zeile (80)", CheckPageSize)};
}

// The range ends at FE because FF, 255 in decimal, marks the records that the text exports leave
// out.
Option PrintTln() {
    return Valued("--tln", "HEX", "(mask1, mask2) der Teilnehmer, 00 bis FE");
}

Option Short() {
    return Flag("--short", "(calls) die gek\xFCrzte Anrufliste");
}

Option PrintIni() {
    return IniOption("Einstellungsdatei (PrnMaskFileName1 bis 5, PTTFaktor)");
}

} // namespace

// Adds --short and the closing note to what PrintListOptionTable holds. The ini option comes in
// twice, from PrintIni() with its help and from Selection() without, so it is described once.
const OptionTable& PrintOptionTable() {
    static const OptionTable t{
        .options = Join({PrintOutput(),
                         {PrintTln(), Short(), PrintIni()},
                         Unlisted(Selection()),
                         {Text("Auswahl, Filter und --sort wie bei evaluate (kalvoran-cli evaluate --help);\n"
                               "die Druckvorlage 3 (PrnMaskFileName3) benutzt kein Befehl.")}})};
    return t;
}

// Has no --short, which belongs to the call list.
const OptionTable& PrintListOptionTable() {
    static const OptionTable t{.options =
                                   Join({PrintOutput(), {PrintTln(), PrintIni()}, Unlisted(Selection())})};
    return t;
}

// Takes the same three options as PrintCallsOptionTable, but with their help removed and without
// the output options.
const OptionTable& CallsOptionTable() {
    static const OptionTable t{
        .options = Unlisted({PrintIni(), Short(), PrintTln()}), .syntax = OptionSyntax::Dash, .maxWords = 1};
    return t;
}

const OptionTable& PrintCallsOptionTable() {
    static const OptionTable t{.options = Join({PrintOutput(), {PrintIni(), Short(), PrintTln()}}),
                               .syntax = OptionSyntax::Dash,
                               .maxWords = 1};
    return t;
}

// The driver matters only to the two database subcommands, hence the names in brackets;
// ExportDbOptionTable describes the same option without them.
const OptionTable& TelbOptionTable() {
    static const OptionTable t{
        .options = {IniOption("Einstellungsdatei (AsciiTrenner, EigeneLkz, EigeneOkz, TelbImpExpNames)"),
                    Valued("--driver", "NAME",
                           "(export-db, import-db) installierter ODBC-Treiber statt des gefundenen")}};
    return t;
}

const OptionTable& TelbFileOptionTable() {
    static const OptionTable t{.options = {IniOption(nullptr)}};
    return t;
}

const OptionTable& ExportDbOptionTable() {
    static const OptionTable t{
        .options = {Valued("--table", "NAME", "Tabellenname (die ersten 19 Zeichen)"),
                    Flag("--replace", "eine vorhandene Tabelle ersetzen (sonst ein Fehler)"),
                    Valued("--driver", "NAME", "installierter ODBC-Treiber statt des gefundenen"),
                    IniOption("Einstellungsdatei")}};
    return t;
}

namespace {

// What every archive subcommand takes; those that do not use the period or
// the sites say so themselves, so these are unlisted there.
std::vector<Option> ArchiveShared(bool period, bool sites) {
    // Days with a four-digit year and no time, unlike the --from and --to of Selection(), so the
    // two pairs must not end up in one table.
    std::vector<Option> periodOptions = {Valued("--from", "TT.MM.JJJJ", "erster Tag des Zeitraums"),
                                         Valued("--to", "TT.MM.JJJJ", "letzter Tag des Zeitraums")};
    std::vector<Option> siteOptions = {
        Valued("--site", "NAME", "nur dieser Standort (mehrfach m\xF6glich; ohne: alle)")};
    // The period and site options are always part of the result; a false flag only removes their
    // help. A subcommand that has no use for them still gets them parsed and can answer in its own
    // words.
    return Join(
        {{IniOption("Einstellungsdatei (Abschnitt \"Archiv\": ArchivDsn, ArchivPasswortDatei, Standort)")},
         period ? periodOptions : Unlisted(periodOptions),
         sites ? siteOptions : Unlisted(siteOptions)});
}

// Returns the group without the named options, the rest in their old order. A name that matches
// nothing is ignored, so a misspelt one goes unnoticed.
std::vector<Option> Except(std::vector<Option> group, std::initializer_list<std::string_view> names) {
    std::erase_if(group, [&](const Option& o) {
        // Notes made by Text() have no name, and comparing a string_view with a null pointer is
        // undefined, so o.name is tested first.
        for (std::string_view n : names)
            if (o.name && n == o.name)
                return true;
        return false;
    });
    return group;
}

// Capital letters only: "a" is refused with the message.
bool CheckStation(const std::string& /*option*/, const std::string& value) {
    return value == "A" || value == "B" || UsageProblem("--station: A oder B, nicht " + Utf8ToCp1252(value));
}

// Only "--by site"; anything else is a wrong call without more to say.
bool CheckBySite(const std::string& /*option*/, const std::string& value) {
    return value == "site";
}

// The option takes a word although "month" is the only one, so another one is answered with a
// message naming it.
bool CheckSplit(const std::string& /*option*/, const std::string& value) {
    return value == "month" || UsageProblem("--split: nur month, nicht " + Utf8ToCp1252(value));
}

} // namespace

const OptionTable& ArchiveInitOptionTable() {
    static const OptionTable t{.options = ArchiveShared(false, false), .syntax = OptionSyntax::Dash};
    return t;
}

const OptionTable& ArchiveImportOptionTable() {
    static const OptionTable t{
        .options = Join({ArchiveShared(false, false),
                         {Valued("--station", "A|B", "die Anlage, aus der die Datens\xE4tze stammen (A)",
                                 CheckStation)}})};
    return t;
}

// Selection() loses its ini option and its period because ArchiveShared() brings its own. What
// remains is --select, --min, --sort and --no-phonebook, exactly the four that the note names; a
// new entry in Selection() would have to be added to the note.
const OptionTable& ArchiveEvaluateOptionTable() {
    static const OptionTable t{.options =
                                   Join({ArchiveShared(true, true),
                                         {Text("--select, --min, --sort, --no-phonebook  wie bei evaluate"),
                                          {.name = "--by",
                                           .argument = "site",
                                           .help = "je Standort eine eigene Auswertung",
                                           .check = CheckBySite}},
                                         Unlisted(Except(Selection(), {"-c", "--from", "--to"})),
                                         Unlisted(Csv())})};
    return t;
}

// Here --by takes six kinds of grouping and has no check in the table, unlike the --by of archive
// evaluate, which accepts only "site".
const OptionTable& ArchiveReportOptionTable() {
    static const OptionTable t{
        .options = Join({ArchiveShared(true, true),
                         {Valued("--by", "ART", "tln, project, group, month, number oder site"),
                          Valued("--csv", "AUSGABE", "die Zeilen auch als CSV-Datei"),
                          Valued("--pdf", "AUSGABE", "als A4-Bericht im PDF")}}),
        .syntax = OptionSyntax::Dash,
        .maxWords = 0};
    return t;
}

// The period is described but the sites are not: export passes false for them, so --site is parsed
// without being listed.
const OptionTable& ArchiveExportOptionTable() {
    static const OptionTable t{
        .options =
            Join({ArchiveShared(true, false),
                  {Valued("--split", "month", "ein File je Monat (AUSGABE-JJJJ-MM.Gds)", CheckSplit)}})};
    return t;
}

const OptionTable& ArchiveStatsOptionTable() {
    static const OptionTable t{
        .options = ArchiveShared(false, false), .syntax = OptionSyntax::Dash, .maxWords = 0};
    return t;
}

} // namespace kalvoran::cli
