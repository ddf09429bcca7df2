/*
 * Reads the location data or the configuration from the exchange and prints what arrived. Each
 * command accepts only the word "read", opens a Session and runs one read procedure on its engine.
 * Location takes the values from the shared Settings() after the run and saves them only with
 * --write; Config works on a list loaded from the --tln file and writes it back. An incomplete
 * read returns 1 before either of them saves.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "cli/OpSession.h"
#include "data/ReadWholeFile.h"
#include "lists/IntTln.h"
#include "lists/TlnReconciliation.h"
#include "pbx/ops/ConfigurationRead.h"
#include "pbx/ops/LocationRead.h"

// The exchange's location and configuration reads without a window, on the
// same procedures as the dialogs.
namespace kalvoran::cli {

namespace {

using namespace opsession;

int Location(const Options& o) {
    Session session(o);
    LocationRead read(session.Engine());
    // Both tests are needed: the run must succeed and the read must also report that it has
    // everything.
    const bool ok = session.Run(read) && read.Complete();
    if (!ok) {
        Error("Die Standortdaten wurden nicht vollst\xE4ndig gelesen.");
        return 1;
    }
    const Grundeinst& s = Settings();
    Print("EigeneLkz=" + s.EigeneLkz);
    Print("EigeneOkz=" + s.EigeneOkz);
    Print("PTTFaktor=" + std::to_string(s.PTTFaktor));
    // Shortened codes are only reported; the values are still saved on request and the status can
    // be 0.
    if (read.Cut())
        Error("Gek\xFCrzt auf 9 Zeichen: " + read.CutCodes());
    if (o.write && !SaveGrundeinst(s)) {
        Error("Die Einstellungen konnten nicht in " + PathText(s.IniPath) + " geschrieben werden.");
        return 1;
    }
    return 0;
}

int Config(const Options& o) {
    if (o.tln.empty()) {
        MissingArgument("--tln DATEI.TLN");
        return UsageError("config");
    }
    IntTlnListe liste;
    // A file that does not exist is no error: the list starts empty. An unreadable one ends the
    // command before the session is opened.
    if (Exists(o.tln)) {
        DateiInhalt inhalt = ReadWholeFile(FromNativePath(o.tln));
        if (inhalt.Fehler || TlnBytesLesen(inhalt.Bytes, liste) != TlnReadResult::Gelesen) {
            Error("Die Datei " + o.tln + " ist keine lesbare Teilnehmerdatei.");
            return 1;
        }
    }
    Session session(o);
    TlnReconciliation abgleich(liste);
    ConfigurationRead read(session.Engine(), abgleich);
    const bool ok = session.Run(read) && read.Result() == ConfigurationRead::Outcome::Complete;
    // The lines of "tln show".
    for (const IntTlnEintrag* e = liste.Erster(); e; e = IntTlnListe::Naechster(e)) {
        char nummer[8];
        // Two hex digits, so 10 prints as 0A. The rows are printed even after a broken-off read.
        std::snprintf(nummer, sizeof nummer, "%02X", static_cast<unsigned>(e->Tln));
        Print(std::string(nummer) + ";" + e->Name + ";" + std::to_string(e->Gruppe) + ";" +
              std::to_string(e->Verrechnungsfaktor) + ";" + e->Abteilung + ";" + e->Unterabteilung + ";" +
              e->Sachgebiet);
    }
    // A read that broke off leaves the file as it was.
    if (!ok) {
        Error("Die Konfiguration wurde nicht vollst\xE4ndig gelesen; " + o.tln + " bleibt unver\xE4ndert.");
        return 1;
    }
    if (!WriteOut(o.tln, TlnDateiBytes(liste)))
        return 1;
    return 0;
}

} // namespace

int LocationCommand(Program& /*program*/, const std::vector<std::string>& args) {
    Options o;
    if (!Parse(args, o) || !OneSubcommand(o.words, {"read"}, "read"))
        return UsageError("location");
    return Location(o);
}

int ConfigCommand(Program& /*program*/, const std::vector<std::string>& args) {
    Options o;
    if (!Parse(args, o) || !OneSubcommand(o.words, {"read"}, "read"))
        return UsageError("config");
    return Config(o);
}

} // namespace kalvoran::cli
