/*
 * Dispatches the command line by a single table that holds the name, usage, handler, description
 * and options of each command. Main looks up the first argument there and either prints help or
 * runs the handler, whose result becomes the exit status. The same table feeds the overview, the
 * help texts and the usage errors, so a new command needs only an entry here. Handlers come back
 * to UsageError with their own name to print their usage line. Texts in the table are Windows-1252
 * and are converted to UTF-8 on output, except on the usage error path.
 */
#include "cli/Cli.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/Win1252.h"
#include "cli/Commands.h"
#include "cli/Options.h"
#include "platform/ProgramEnvironment.h"
#include "program/Program.h"

namespace kalvoran::cli {

// Built on the first call and unchanged afterwards, so the pointers that Find returns stay valid
// until the program ends. The order of the entries is the order in the overview.
const std::vector<Command>& Commands() {
    // Each entry gives name, usage, handler, description and option table, then optionally the
    // subcommands and the flag for a command that prints its own help. Usage texts must stay plain
    // ASCII, because UsageError prints them unconverted; descriptions may hold Windows-1252
    // escapes. A literal is split where the letter after an escape is a hex digit, as in "pr\xFC"
    // "fen", since f would otherwise join the escape. The option table may be null, as for
    // archive, but a description must not be: the help code dereferences it to see whether it is
    // empty.
    static const std::vector<Command> commands = {
        {"ini", "[-c DATEI] [--write]", IniCommand,
         "Einstellungen zeigen (mit --write: laden und wieder speichern)", &IniOptionTable()},
        {"show", "DATEI [-c INI]", ShowCommand, "Geb\xFChren- oder Anrufdatenfile jeder Version anzeigen",
         &DataFileOptionTable()},
        {"export-ascii", "DATEI [AUSGABE] [-c INI]", ExportAsciiCommand,
         "Textexport (.Asc/.Anc) eines Geb\xFChren- oder Anrufdatenfiles", &DataFileOptionTable()},
        {"convert", "EINGABE AUSGABE [-c INI]", ConvertCommand,
         "Datenfile einer \xE4lteren Version in die aktuelle umwandeln", &ConvertOptionTable()},
        {"download", "charges|calls [-c INI] [--device PFAD] [--out DATEI] [--timeout SEKUNDEN]",
         DownloadCommand, "Geb\xFChren- oder Anrufdaten aus der TK-Anlage lesen und speichern",
         &PbxOptionTable()},
        {"delete", "charges|calls [-c INI] [--device PFAD] [--out DATEI] [--timeout SEKUNDEN]", DeleteCommand,
         "Geb\xFChren- oder Anrufdaten in der TK-Anlage l\xF6schen", &PbxOptionTable()},
        {"collect",
         "charges|calls [-c INI] [--device PFAD] [--out DATEI] [--timeout SEKUNDEN] [--retries N] "
         "[--single-read] [--no-count-check]",
         CollectCommand,
         "Satzstatistik, lesen, Vollst\xE4ndigkeit und gespeicherte Datei pr\xFC"
         "fen, erst dann in der TK-Anlage l\xF6schen",
         &CollectOptionTable()},
        {"prune", "VERZEICHNIS --older-than MONATE [--dry-run]", PruneCommand,
         "Automatisch gespeicherte Datenfiles (TTMMJJ.Gds, TTMMJJ.ANR) l\xF6schen, die \xE4lter sind",
         &PruneOptionTable()},
        {"stats", "[-c INI] [--device PFAD] [--out DATEI] [--timeout SEKUNDEN]", StatsCommand,
         "Anzahl der Geb\xFChren- und Anrufdatens\xE4tze in der TK-Anlage", &PbxOptionTable()},
        {"version", "[-c INI] [--device PFAD] [--out DATEI] [--timeout SEKUNDEN]", VersionCommand,
         "EPROM-Version der TK-Anlage lesen", &PbxOptionTable()},
        {"tln", "show DATEI.TLN", TlnCommand, "Interne Teilnehmer eines .TLN-Files anzeigen",
         &TlnOptionTable()},
        {"prj", "show DATEI.PRJ | name NUMMER... [-c INI]", PrjCommand,
         "Projekte eines .PRJ-Files anzeigen oder Projektnamen nachschlagen", &PrjOptionTable()},
        {"ort", "NUMMER... [--with-number] [-c INI]", OrtCommand, "Ort einer Rufnummer im Vorwahlverzeichnis",
         &OrtOptionTable()},
        {"avon", "search TEXT [-c INI]", AvonCommand, "Vorwahlverzeichnis nach Vorwahl oder Ort durchsuchen",
         &AvonOptionTable()},
        {"location", "read [--write] [-c INI] [--device PFAD] [--timeout SEKUNDEN]", LocationCommand,
         "Landes-, Ortskennziffer und Einheitenpreis der TK-Anlage lesen", &ConfigurationOptionTable()},
        {"config", "read --tln DATEI.TLN [-c INI] [--device PFAD] [--timeout SEKUNDEN]", ConfigCommand,
         "Teilnehmer und Geb\xFChrenfaktoren der TK-Anlage in ein Teilnehmerfile lesen",
         &ConfigurationOptionTable()},
        {"speeddial", "write --telb DATEI | read [--out DATEI] [-c INI] [--device PFAD] [--timeout SEKUNDEN]",
         SpeedDialCommand, "Kurzwahlspeicher der TK-Anlage schreiben oder lesen",
         &ConfigurationOptionTable()},
        {"handset", "write|read|delete --telb DATEI [-c INI] [--device PFAD] [--timeout SEKUNDEN]",
         HandsetCommand, "Telefonbuch des Systemtelefons T9 schreiben, lesen oder l\xF6schen",
         &ConfigurationOptionTable()},
        {"telb",
         "show|export-ascii|export-kal98|convert|lookup|import-vcard|export-vcard|export-csv|export-db|"
         "import-db DATEI ... [-c "
         "INI]",
         TelbCommand,
         "Telefonbuch anzeigen, exportieren, umwandeln, Nummern nachschlagen, vCard und CSV, Datenbank",
         &TelbOptionTable(),
         {{"show", "DATEI [-c INI]", "jeden Eintrag als Zeile des ASCII-Exports ausgeben"},
          {"export-ascii", "DATEI [AUSGABE] [-c INI]", "ASCII-Export (ohne AUSGABE: DATEI mit \".Asc\")"},
          {"export-kal98", "DATEI AUSGABE [-c INI]", "als Kal98-Textdatei exportieren"},
          {"convert", "EINGABE AUSGABE.TLB [-c INI]",
           "eine Kal98-Textdatei in ein .TLB-Telefonbuch umwandeln"},
          {"lookup", "DATEI NUMMER... [-c INI]",
           "Nummern nachschlagen: \"1;Name,Vorname\" wenn gefunden, sonst \"0;Nummer\""},
          {"import-vcard", "EINGABE.vcf DATEI.TLB [-c INI]",
           "vCards (2.1, 3.0, 4.0) an das Telefonbuch anh\xE4ngen (neu, wenn es fehlt)"},
          {"export-vcard", "DATEI AUSGABE.vcf [-c INI]", "als vCards 4.0 exportieren"},
          {"export-csv", "DATEI AUSGABE.csv [-c INI]", "als CSV (UTF-8, Kopfzeile) exportieren"},
          {"export-db", "DATEI.TLB DATENBANK [-c INI] [--driver NAME]",
           "in eine Tabelle einer Datenbank exportieren (ODBC; Namen aus [TelbImpExpNames])"},
          {"import-db", "DATENBANK AUSGABE.TLB [-c INI] [--driver NAME]",
           "aus einer Tabelle einer Datenbank in ein .TLB-Telefonbuch lesen"}}},
        {"evaluate",
         "DATEI [-c INI] [--select all|tln=HEX|group=N|project=N|noproject|cityplus|provider|provider=K] "
         "[--from \"TT.MM.JJ HH:MM\"] [--to \"TT.MM.JJ HH:MM\"] [--min EUR,TTT] [--sort SPALTE[:asc|:desc]] "
         "[--no-phonebook] [--csv AUSGABE [--csv-separator Z]]",
         EvaluateCommand, "Geb\xFChrenauswertung eines Datenfiles als Zeilen mit Tabulatoren",
         &EvaluateOptionTable()},
        {"chart", "bar|pie DATEI [Auswahl und Filter wie evaluate] (--png AUSGABE [--size BxH] | --geometry)",
         ChartCommand, "Balken- oder Kreisdiagramm der Auswertung als PNG oder als Geometrie",
         &ChartOptionTable()},
        {"export-db", "DATEI.Gds DATENBANK --table NAME [--replace] [-c INI] [--driver NAME]",
         ExportDbCommand, "Geb\xFChrendaten in eine Tabelle einer Datenbank exportieren (ODBC)",
         &ExportDbOptionTable()},
        {"print",
         "list|mask1|mask2|mask4|mask5 DATEI.Gds [--tln HEX] [Auswahl und Filter wie evaluate] "
         "(--pdf AUSGABE.pdf | --text AUSGABE.txt) [--lines-per-page N] [--chars-per-line N] [-c INI] | "
         "print calls DATEI.ANR [--short] (--pdf|--text) AUSGABE",
         PrintCommand,
         "Auswertungsliste, Druckvorlagen oder Anrufliste als PDF oder als Druckzeilen",
         &PrintOptionTable(),
         {{"list", "DATEI.Gds [Auswahl und Filter wie evaluate] (--pdf|--text) AUSGABE",
           "die Auswertungsliste, wie \"Liste drucken\""},
          {"mask1", "DATEI.Gds --tln HEX (--pdf|--text) AUSGABE",
           "Druckvorlage 1 (PrnMaskFileName1): die Dienstgespr\xE4"
           "che eines Teilnehmers"},
          {"mask2", "DATEI.Gds --tln HEX (--pdf|--text) AUSGABE",
           "Druckvorlage 2 (PrnMaskFileName2): die Privatgespr\xE4"
           "che eines Teilnehmers, mit seinem "
           "Verrechnungsfaktor"},
          {"mask4", "DATEI.Gds (--pdf|--text) AUSGABE",
           "Druckvorlage 4 (PrnMaskFileName4): die Summe der Privatgespr\xE4"
           "che je Teilnehmer"},
          {"mask5", "DATEI.Gds (--pdf|--text) AUSGABE",
           "Druckvorlage 5 (PrnMaskFileName5): die Summe der Dienstgespr\xE4"
           "che je Teilnehmer"},
          {"calls", "DATEI.ANR [--short] (--pdf|--text) AUSGABE", "die Anrufliste"}}},
        {"calls", "DATEI.ANR [--short] [--tln HEX] [-c INI]", CallsCommand,
         "Anrufliste eines Anrufdatenfiles als Zeilen mit Tabulatoren", &CallsOptionTable()},
        {"archive",
         "init|import|evaluate|report|export|stats ... [-c INI]",
         ArchiveCommand,
         "Archiv aller gelesenen Datens\xE4tze: anlegen, \xFC"
         "bernehmen, auswerten, Berichte, Export, Statistik",
         nullptr,
         {},
         true},
    };
    return commands;
}

// Prints the pending problem first, so the reason stands above the usage line. The result is the
// exit status, which lets a handler return this call directly.
int UsageError(const Command& command) {
    PrintUsageProblem();
    std::fprintf(stderr, "Aufruf: kalvoran-cli %s %s\n", command.name, command.usage);
    return 2;
}

// For handlers that know only their name, which must be spelled as in the table. With a name not
// found there it still returns 2 but prints nothing, not even the pending problem.
int UsageError(const char* name) {
    for (const auto& c : Commands()) {
        if (std::strcmp(c.name, name) == 0)
            return UsageError(c);
    }
    return 2;
}

namespace {

void PrintUtf8(std::FILE* to, const std::string& cp1252) {
    std::fputs(Cp1252ToUtf8(cp1252).c_str(), to);
}

// The stream is a parameter because the same text is an answer on stdout when help was asked for
// and an error message on stderr when the command was missing or unknown.
void Overview(std::FILE* to) {
    std::string text = "Aufruf: kalvoran-cli BEFEHL [ARGUMENTE]\nBefehle:\n";
    for (const auto& c : Commands()) {
        text += "  " + std::string(c.name) + " " + c.usage + "\n";
        if (*c.description)
            text += "      " + std::string(c.description) + "\n";
    }
    text += "Hilfe zu einem Befehl: kalvoran-cli BEFEHL --help\n";
    PrintUtf8(to, text);
}

int GeneralUsage() {
    Overview(stderr);
    return 2;
}

// COMMAND --help, or COMMAND SUB --help for one subcommand of those the
// command lists.
int CommandHelp(const Command& c, const std::vector<std::string>& args) {
    // Only the first argument can name a subcommand: "telb lookup --help" describes lookup, while
    // "telb --help lookup" describes the whole of telb. An unknown word leaves `sub` null and
    // gives the command's full help as well.
    const Subcommand* sub = nullptr;
    for (const Subcommand& s : c.subcommands)
        if (!args.empty() && args[0] == s.name)
            sub = &s;
    std::string text;
    if (sub) {
        text = "Aufruf: kalvoran-cli " + std::string(c.name) + " " + sub->name + " " + sub->usage + "\n" +
               sub->description + "\n";
    } else {
        text = "Aufruf: kalvoran-cli " + std::string(c.name) + " " + c.usage + "\n";
        if (*c.description)
            text += std::string(c.description) + "\n";
        if (!c.subcommands.empty()) {
            text += "Unterbefehle:\n";
            for (const Subcommand& s : c.subcommands)
                text += "  " + std::string(s.name) + " " + s.usage + "\n      " + s.description + "\n";
            text += "Hilfe zu einem: kalvoran-cli " + std::string(c.name) + " UNTERBEFEHL --help\n";
        }
    }
    // Options belong to the command, not to the subcommand, so the help for one subcommand lists
    // the whole table. A null table and an empty help text both leave the heading out.
    if (const std::string options = c.options ? OptionsHelp(*c.options) : ""; !options.empty())
        text += "Optionen:\n" + options;
    PrintUtf8(stdout, text);
    return 0;
}

// Exact and case-sensitive; null when the table has no such command, which callers must check.
const Command* Find(const std::string& name) {
    for (const auto& c : Commands()) {
        if (name == c.name)
            return &c;
    }
    return nullptr;
}

} // namespace

// Help requests are settled first, then the command is looked up and run. A missing or unknown
// command gives 2; otherwise the status is the handler's or that of the help.
int Main(int argc, char** argv) {
    // Starts without a pending problem, so that UsageError reports only what this run has found.
    ClearUsageProblem();
    if (argc < 2)
        return GeneralUsage();
    const std::string name = argv[1];
    // Neither the program name nor the command name is passed on: "kalvoran-cli show a.Gds" gives
    // the handler just "a.Gds". With argc equal to 2 the range is empty.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (IsHelp(name) || name == "help") {
        if (!args.empty()) {
            // An unknown name after help is no error: control falls through to the overview and
            // the status is 0.
            if (const Command* c = Find(args[0])) {
                std::vector<std::string> rest(args.begin() + 1, args.end());
                if (!c->ownHelp)
                    return CommandHelp(*c, rest);
                // A command with its own help gets the request in the form it would see directly:
                // "help archive report" runs the archive handler with "report" and "--help".
                rest.push_back("--help");
                Program program;
                return c->run(program, rest);
            }
        }
        Overview(stdout);
        return 0;
    }
    if (const Command* c = Find(name)) {
        // A help word counts at any position, so "evaluate a.Gds --help" prints the help and
        // evaluates nothing. Commands with their own help are skipped here and receive the word
        // among their arguments.
        for (const std::string& a : args) {
            if (IsHelp(a) && !c->ownHelp)
                return CommandHelp(*c, args);
        }
        // The environment is set up before Program is constructed, and only once a command is
        // really going to run; the help above does without both.
        platform::SetUpProgramEnvironment();
        Program program;
        return c->run(program, args);
    }
    // The name is printed as it was typed, without conversion, as it comes from the command line
    // and not from the Windows-1252 table. The overview follows on stderr, which keeps stdout
    // empty.
    std::fprintf(stderr, "Unbekannter Befehl: %s\n", name.c_str());
    GeneralUsage();
    return 2;
}

} // namespace kalvoran::cli
