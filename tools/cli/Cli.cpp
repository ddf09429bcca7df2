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

namespace {

// The selection, filter and sorting of the evaluation window, which evaluate,
// chart and print share.
constexpr char kAuswertungOptions[] =
    "  -c DATEI, -cDATEI   Einstellungsdatei\n"
    "  --select AUSWAHL    all, tln=HEX, group=N, project=N, noproject, cityplus, provider, provider=K\n"
    "  --from \"TT.MM.JJ HH:MM\", --to \"TT.MM.JJ HH:MM\"\n"
    "                      Beginn und Ende des Filters\n"
    "  --min EUR,TTT       Mindestbetrag des Filters\n"
    "  --sort SPALTE[:asc|:desc]\n"
    "                      sortieren nach der Spalte (Nummer und Name): 0 Port, 1 Nebenstelle,\n"
    "                      2 Projekt, 3 Datum/Uhrzeit, 4 Dauer, 5 Amtsrufnummer, 6 Betrag, 7 Einheiten\n"
    "  --no-phonebook      Nummern statt der Namen aus dem Telefonbuch\n"
    "  --csv AUSGABE       (evaluate) die Zeilen auch als CSV f\xFCr Tabellenkalkulationen\n"
    "  --csv-separator Z   (evaluate) Trennzeichen der CSV-Datei statt CsvTrenner der\n"
    "                      Einstellungsdatei: ein Zeichen oder TAB; mit Byte-Order-Mark\n";

} // namespace

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"ini", "[-c DATEI] [--write]", IniCommand,
         "Einstellungen zeigen (mit --write: laden und wieder speichern)",
         "  -c DATEI, -cDATEI   Einstellungsdatei\n  --write             die Einstellungen wieder "
         "speichern\n"},
        {"show", "DATEI [-c INI]", ShowCommand, "Geb\xFChren- oder Anrufdatenfile jeder Version anzeigen",
         "  -c DATEI, -cDATEI   Einstellungsdatei (Trennzeichen, Einheitenpreis)\n"},
        {"export-ascii", "DATEI [AUSGABE] [-c INI]", ExportAsciiCommand,
         "Textexport (.Asc/.Anc) eines Geb\xFChren- oder Anrufdatenfiles",
         "  -c DATEI, -cDATEI   Einstellungsdatei (Trennzeichen, Einheitenpreis)\n"},
        {"convert", "EINGABE AUSGABE [-c INI]", ConvertCommand,
         "Datenfile einer \xE4lteren Version in die aktuelle umwandeln",
         "  -c DATEI, -cDATEI   Einstellungsdatei (wird gepr\xFC"
         "ft, die Umwandlung braucht keine Einstellung)\n"},
        {"download", "charges|calls [-c INI] [--device PFAD] [--out DATEI] [--timeout SEKUNDEN]",
         DownloadCommand, "Geb\xFChren- oder Anrufdaten aus der TK-Anlage lesen und speichern", kPbxOptions},
        {"delete", "charges|calls [-c INI] [--device PFAD] [--out DATEI] [--timeout SEKUNDEN]", DeleteCommand,
         "Geb\xFChren- oder Anrufdaten in der TK-Anlage l\xF6schen", kPbxOptions},
        {"collect",
         "charges|calls [-c INI] [--device PFAD] [--out DATEI] [--timeout SEKUNDEN] [--retries N] "
         "[--single-read] [--no-count-check]",
         CollectCommand,
         "Satzstatistik, lesen, Vollst\xE4ndigkeit und gespeicherte Datei pr\xFC"
         "fen, erst dann in der TK-Anlage l\xF6schen",
         "  -c DATEI, -cDATEI   Einstellungsdatei (ohne Verzeichnis: im Programmverzeichnis)\n"
         "  --device PFAD       Schnittstelle statt der aus der Einstellungsdatei\n"
         "  --out DATEI         in diese Datei speichern statt unter dem Tagesnamen\n"
         "  --timeout SEKUNDEN  Aufgeben, wenn die TK-Anlage die Verbindung so lange nicht annimmt (120)\n"
         "  --retries N         Lesen nach Zeit\xFC"
         "berschreitung, Leitungsverlust oder neuen Datens\xE4tzen wiederholen (2)\n"
         "  --single-read       jedes Datenpaket nur einmal lesen (sonst zweimal und vergleichen)\n"
         "  --no-count-check    ohne Satzstatistik lesen und l\xF6schen (TK-Anlage ohne Statistik)\n"},
        {"prune", "VERZEICHNIS --older-than MONATE [--dry-run]", PruneCommand,
         "Automatisch gespeicherte Datenfiles (TTMMJJ.Gds, TTMMJJ.ANR) l\xF6schen, die \xE4lter sind",
         "  --older-than MONATE  \xE4lter als so viele Kalendermonate\n"
         "  --dry-run            nur auflisten, nichts l\xF6schen\n"},
        {"stats", "[-c INI] [--device PFAD] [--out DATEI] [--timeout SEKUNDEN]", StatsCommand,
         "Anzahl der Geb\xFChren- und Anrufdatens\xE4tze in der TK-Anlage", kPbxOptions},
        {"version", "[-c INI] [--device PFAD] [--out DATEI] [--timeout SEKUNDEN]", VersionCommand,
         "EPROM-Version der TK-Anlage lesen", kPbxOptions},
        {"tln", "show DATEI.TLN", TlnCommand, "Interne Teilnehmer eines .TLN-Files anzeigen"},
        {"prj", "show DATEI.PRJ | name NUMMER... [-c INI]", PrjCommand,
         "Projekte eines .PRJ-Files anzeigen oder Projektnamen nachschlagen",
         "  -c DATEI, -cDATEI   Einstellungsdatei (ProjectFile)\n"},
        {"ort", "NUMMER... [--with-number] [-c INI]", OrtCommand, "Ort einer Rufnummer im Vorwahlverzeichnis",
         "  -c DATEI, -cDATEI   Einstellungsdatei (AvonFile)\n  --with-number       \"Ort (...), Rufnummer "
         "...\"\n"},
        {"avon", "search TEXT [-c INI]", AvonCommand, "Vorwahlverzeichnis nach Vorwahl oder Ort durchsuchen",
         "  -c DATEI, -cDATEI   Einstellungsdatei (AvonFile)\n"},
        {"location", "read [--write] [-c INI] [--device PFAD] [--timeout SEKUNDEN]", LocationCommand,
         "Landes-, Ortskennziffer und Einheitenpreis der TK-Anlage lesen", kKonfigOptions},
        {"config", "read --tln DATEI.TLN [-c INI] [--device PFAD] [--timeout SEKUNDEN]", ConfigCommand,
         "Teilnehmer und Geb\xFChrenfaktoren der TK-Anlage in ein Teilnehmerfile lesen", kKonfigOptions},
        {"speeddial", "write --telb DATEI | read [--out DATEI] [-c INI] [--device PFAD] [--timeout SEKUNDEN]",
         SpeedDialCommand, "Kurzwahlspeicher der TK-Anlage schreiben oder lesen", kKonfigOptions},
        {"handset", "write|read|delete --telb DATEI [-c INI] [--device PFAD] [--timeout SEKUNDEN]",
         HandsetCommand, "Telefonbuch des Systemtelefons T9 schreiben, lesen oder l\xF6schen",
         kKonfigOptions},
        {"telb",
         "show|export-ascii|export-kal98|convert|lookup|import-vcard|export-vcard|export-csv|export-db|"
         "import-db DATEI ... [-c "
         "INI]",
         TelbCommand,
         "Telefonbuch anzeigen, exportieren, umwandeln, Nummern nachschlagen, vCard und CSV, Datenbank",
         "  -c DATEI, -cDATEI   Einstellungsdatei (AsciiTrenner, EigeneLkz, EigeneOkz, TelbImpExpNames)\n"
         "  --driver NAME       (export-db, import-db) installierter ODBC-Treiber statt des gefundenen\n",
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
         kAuswertungOptions},
        {"chart", "bar|pie DATEI [Auswahl und Filter wie evaluate] (--png AUSGABE [--size BxH] | --geometry)",
         ChartCommand, "Balken- oder Kreisdiagramm der Auswertung als PNG oder als Geometrie",
         "  --png AUSGABE       das Diagramm als PNG\n"
         "  --size BxH          Gr\xF6\xDF"
         "e des Bildes in Pixeln\n"
         "  --geometry          die Formen des Diagramms als Zeilen statt eines Bildes\n"
         "  Auswahl, Filter und --sort wie bei evaluate (kalvoran-cli evaluate --help)\n"},
        {"export-db", "DATEI.Gds DATENBANK --table NAME [--replace] [-c INI] [--driver NAME]",
         ExportDbCommand, "Geb\xFChrendaten in eine Tabelle einer Datenbank exportieren (ODBC)",
         "  --table NAME        Tabellenname (die ersten 19 Zeichen)\n"
         "  --replace           eine vorhandene Tabelle ersetzen (sonst ein Fehler)\n"
         "  --driver NAME       installierter ODBC-Treiber statt des gefundenen\n"
         "  -c DATEI, -cDATEI   Einstellungsdatei\n"},
        {"print",
         "list|mask1|mask2|mask4|mask5 DATEI.Gds [--tln HEX] [Auswahl und Filter wie evaluate] "
         "(--pdf AUSGABE.pdf | --text AUSGABE.txt) [--lines-per-page N] [--chars-per-line N] [-c INI] | "
         "print calls DATEI.ANR [--short] (--pdf|--text) AUSGABE",
         PrintCommand,
         "Auswertungsliste, Druckvorlagen oder Anrufliste als PDF oder als Druckzeilen",
         "  --pdf AUSGABE.pdf   \xFC"
         "ber den Druckauftrag des Programms in ein PDF (A4)\n"
         "  --text AUSGABE.txt  die gedruckten Zeilen (UTF-8, Seitenvorschub zwischen den Seiten)\n"
         "  --lines-per-page N  (--text) Zeilen je Seite (60)\n"
         "  --chars-per-line N  (--text) Zeichen je Zeile (80)\n"
         "  --tln HEX           (mask1, mask2) der Teilnehmer, 00 bis FE\n"
         "  --short             (calls) die gek\xFCrzte Anrufliste\n"
         "  -c DATEI, -cDATEI   Einstellungsdatei (PrnMaskFileName1 bis 5, PTTFaktor)\n"
         "  Auswahl, Filter und --sort wie bei evaluate (kalvoran-cli evaluate --help);\n"
         "  die Druckvorlage 3 (PrnMaskFileName3) benutzt kein Befehl.\n",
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
         "Anrufliste eines Anrufdatenfiles als Zeilen mit Tabulatoren"},
        {"archive",
         "init|import|evaluate|report|export|stats ... [-c INI]",
         ArchiveCommand,
         "Archiv aller gelesenen Datens\xE4tze: anlegen, \xFC"
         "bernehmen, auswerten, Berichte, Export, Statistik",
         "",
         {},
         true},
    };
    return commands;
}

int UsageError(const Command& command) {
    PrintUsageProblem();
    std::fprintf(stderr, "Aufruf: kalvoran-cli %s %s\n", command.name, command.usage);
    return 2;
}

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
    if (*c.options)
        text += std::string("Optionen:\n") + c.options;
    PrintUtf8(stdout, text);
    return 0;
}

const Command* Find(const std::string& name) {
    for (const auto& c : Commands()) {
        if (name == c.name)
            return &c;
    }
    return nullptr;
}

} // namespace

int Main(int argc, char** argv) {
    ClearUsageProblem();
    if (argc < 2)
        return GeneralUsage();
    const std::string name = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (IsHelp(name) || name == "help") {
        if (!args.empty()) {
            if (const Command* c = Find(args[0])) {
                std::vector<std::string> rest(args.begin() + 1, args.end());
                if (!c->ownHelp)
                    return CommandHelp(*c, rest);
                rest.push_back("--help");
                Program program;
                return c->run(program, rest);
            }
        }
        Overview(stdout);
        return 0;
    }
    if (const Command* c = Find(name)) {
        for (const std::string& a : args) {
            if (IsHelp(a) && !c->ownHelp)
                return CommandHelp(*c, args);
        }
        platform::SetUpProgramEnvironment();
        Program program;
        return c->run(program, args);
    }
    std::fprintf(stderr, "Unbekannter Befehl: %s\n", name.c_str());
    GeneralUsage();
    return 2;
}

} // namespace kalvoran::cli
