#include "data/DataFileCommands.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "base/AtomicFile.h"
#include "base/Clock.h"
#include "base/FileDialog.h"
#include "base/MessageBox.h"
#include "base/NativePath.h"
#include "base/StringTable.h"
#include "data/AnrDaten.h"
#include "data/AsciiExport.h"
#include "data/AutosaveName.h"
#include "data/DateiFormat.h"
#include "data/DownloadNote.h"
#include "data/GebDaten.h"
#include "data/LoadDataFile.h"
#include "data/ReadWholeFile.h"
#include "data/SaveChargesDialog.h"
#include "data/SaveChargesRange.h"
#include "data/SicherungPruefen.h"
#include "data/Ungesichert.h"
#include "settings/Grundeinst.h"

namespace kalvoran {

namespace {

template <std::size_t N> void KennungSetzen(std::array<char, N>& kennung, const char* text) {
    kennung.fill(0);
    std::memcpy(kennung.data(), text, std::min(N - 1, std::strlen(text)));
}

std::span<const GebSatz> InGebrauch(const GebDaten& d) {
    return {d.Satz.data(), std::min<std::size_t>(d.Anzahl, GebDaten::kKapazitaet)};
}

std::span<const AnrSatz> InGebrauch(const AnrDaten& d) {
    return {d.Satz.data(), std::min<std::size_t>(d.Anzahl, AnrDaten::kKapazitaet)};
}

bool Schreiben(const std::string& pfad, std::string_view bytes) {
    if (auto fehler = DateiSchreiben(pfad, bytes)) {
        MeldungZeigen(*fehler);
        return false;
    }
    return true;
}

} // namespace

bool LoadDataFileAt(const std::string& pfad, DatenArt art) {
    const DateiInhalt inhalt = ReadWholeFile(pfad);
    if (inhalt.Fehler) {
        MeldungZeigen(*inhalt.Fehler);
        return false;
    }
    const LadeErgebnis l = LoadDataFile(inhalt.Bytes, art);
    if (l.Beschaedigt)
        MeldungZeigen(BeschaedigtMeldung(l, pfad));
    // The container now holds the file's records, not the downloaded ones.
    if (l.Geladen) {
        (art == DatenArt::Gebuehren ? GebuehrenUngesichertSetzen : AnrufeUngesichertSetzen)(false);
        SetCutShortDownload(art, std::nullopt);
    }
    return l.Geladen;
}

bool OpenDataFile(DatenArt art, void* owner) {
    Grundeinst& g = Settings();
    const bool geb = art == DatenArt::Gebuehren;
    FileDialogRequest anfrage;
    anfrage.owner = owner;
    anfrage.save = false;
    anfrage.fileName = geb ? g.GebFile : g.AnrFile;
    anfrage.filters = geb ? filters::Charges() : filters::Calls();
    anfrage.defaultExtension = geb ? "GDS" : "ANR";
    anfrage.initialDirectory = g.WorkPath;
    // A load replaces the container, even when it then fails on an empty file.
    if (!VorDemErsetzenSichern(art, owner))
        return false;
    std::string pfad;
    if (!CurrentFileDialogService().Run(anfrage, &pfad))
        return false;
    if (!LoadDataFileAt(pfad, art))
        return false;
    (geb ? g.GebFile : g.AnrFile) = pfad;
    return true;
}

namespace {

// The automatic save never replaces a file, also when another program saves
// at the same moment: today's name, else the next free one of the day. The
// file it used becomes *name; says so when today's name was taken.
bool AutosaveUnterFreiemNamen(const char* endung, std::string_view bytes, std::string* name) {
    const Grundeinst& g = Settings();
    const LocalDateTime heute = CurrentClock().Now();
    const bool fern = !g.FwzKz.empty();
    const std::string erster = AutosaveName(g.WorkPath, heute, fern, 1, endung);
    *name = erster;
    if (auto fehler = VerzeichnisAnlegen(g.WorkPath, erster)) {
        MeldungZeigen(*fehler);
        return false;
    }
    const AutosaveAnlage a = AutosaveCreate(CurrentFileWriter(), g.WorkPath, heute, fern, endung, bytes);
    *name = a.name;
    switch (a.ergebnis) {
    case FileWriter::Creation::Created:
        if (a.nummer > 1)
            MsgBoxFmt(meldung::kAndererName, meldung::kInfo, MB_OK | MB_ICONINFORMATION, erster.c_str(),
                      name->c_str());
        return true;
    case FileWriter::Creation::Taken:
        MeldungZeigen(Meldung{meldung::kErzeugen, meldung::kFehler, erster});
        return false;
    case FileWriter::Creation::Failed:
        break;
    }
    const int text = a.fehler.stage == WriteFailure::Stage::Create ? meldung::kErzeugen : meldung::kSchreiben;
    MeldungZeigen(Meldung{text, meldung::kFehler, *name, 0, 0, a.fehler.reason});
    return false;
}

// A saved file counts only once it reads back as written: the exchange's
// records may be deleted next, on the strength of this file.
bool Geprueft(const SicherungsPruefung& p) {
    if (!p.Gleich)
        ShowMessageBox(p.Abweichung, LoadStr(meldung::kFehler), MB_OK | MB_ICONERROR);
    return p.Gleich;
}

} // namespace

bool AutosaveCharges() {
    Grundeinst& g = Settings();
    GebDaten& d = GlobalGebDaten();
    KennungSetzen(d.Kennung, kGebKennung);
    std::string name;
    const bool ok = AutosaveUnterFreiemNamen(".Gds", GebDateiBytes(InGebrauch(d)), &name) &&
                    Geprueft(GebuehrenDateiPruefen(name, InGebrauch(d)));
    g.GebFile = name;
    if (ok) {
        GebuehrenUngesichertSetzen(false);
        GebuehrenUngeprueftSetzen(false);
    }
    return ok;
}

bool AutosaveCalls() {
    AnrDaten& a = GlobalAnrDaten();
    if (a.Anzahl == 0)
        return false;
    KennungSetzen(a.Kennung, kAnrKennung);
    std::string name;
    if (!AutosaveUnterFreiemNamen(".ANR", AnrDateiBytes(InGebrauch(a)), &name) ||
        !Geprueft(AnrufDateiPruefen(name, InGebrauch(a))))
        return false;
    Settings().AnrFile = name;
    AnrufeUngesichertSetzen(false);
    AnrufeUngeprueftSetzen(false);
    return true;
}

bool SaveCharges(void* owner) {
    Grundeinst& g = Settings();
    GebDaten& d = GlobalGebDaten();
    if (d.Anzahl == 0) {
        MsgBoxId(meldung::kSpeicherLeer, meldung::kFehler, MB_OK | MB_ICONERROR);
        return false;
    }
    SaveChargesAnfrage anfrage{owner, g.GebFile, g.WorkPath, d.VonDatum, d.BisDatum};
    SaveChargesWahl wahl;
    if (!CurrentSaveChargesDialogService().Run(anfrage, &wahl))
        return false;
    // A wrong range is reported and the save goes on with the range as it was.
    if (const int fehler = ZeitraumPruefen(wahl.felder)) {
        MsgBoxId(fehler, meldung::kFehler, MB_OK | MB_ICONERROR);
    } else {
        d.VonDatum = VonDatumAus(wahl.felder);
        d.BisDatum = BisDatumAus(wahl.felder);
    }
    const SpeicherErgebnis r = SaveChargesRange(d, wahl.pfad, wahl.modus);
    MeldungenZeigen(r.Hinweise);
    if (!r.Geschrieben)
        return false;
    g.GebFile = wahl.pfad;
    // Records left outside the chosen range still exist nowhere else.
    if (r.Vollstaendig) {
        GebuehrenUngesichertSetzen(false);
        // Verified only when the file holds exactly what is in memory (not
        // when the records were added to an older file).
        if (GebuehrenDateiPruefen(wahl.pfad, InGebrauch(d)).Gleich)
            GebuehrenUngeprueftSetzen(false);
    }
    if (wahl.ascii)
        ExportChargesAscii(wahl.pfad);
    return true;
}

bool SaveCalls() {
    AnrDaten& a = GlobalAnrDaten();
    if (a.Anzahl == 0)
        return false;
    const std::string& pfad = Settings().AnrFile;
    KennungSetzen(a.Kennung, kAnrKennung);
    if (!Schreiben(pfad, AnrDateiBytes(InGebrauch(a))))
        return false;
    AnrufeUngesichertSetzen(false);
    if (AnrufDateiPruefen(pfad, InGebrauch(a)).Gleich)
        AnrufeUngeprueftSetzen(false);
    ExportCallsAscii();
    return true;
}

bool ExportChargesAscii(const std::string& gebPfad) {
    const Grundeinst& g = Settings();
    const std::string name = ExportName(gebPfad, ".Asc");
    if (FileExists(name, 1, 0))
        return false;
    return Schreiben(name, GebAsciiText(GlobalGebDaten(), static_cast<char>(g.AsciiTrenner), g.PTTFaktor));
}

bool ExportCallsAscii() {
    const Grundeinst& g = Settings();
    const std::string name = ExportName(g.AnrFile, ".Anc");
    if (FileExists(name, 1, 0))
        return false;
    return Schreiben(name, AnrAsciiText(GlobalAnrDaten(), static_cast<char>(g.AsciiTrenner)));
}

namespace {

// Asks with `frage` about downloaded records of `art` that exist nowhere
// else. Yes saves them (charges: the save dialog; calls: under a new name of
// the day, as AnrFile may be an older file of calls). False when the caller
// is to stop: Cancel, or a save that was cancelled or failed.
bool UngesichertesAnbieten(DatenArt art, int frage, void* owner) {
    const bool geb = art == DatenArt::Gebuehren;
    const bool offen = geb ? GebuehrenUngesichert() && GlobalGebDaten().Anzahl > 0
                           : AnrufeUngesichert() && GlobalAnrDaten().Anzahl > 0;
    if (!offen)
        return true;
    const int antwort = MsgBoxId(frage, meldung::kInfo, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (antwort == IDCANCEL)
        return false;
    if (antwort == IDYES)
        return geb ? SaveCharges(owner) : AutosaveCalls();
    return true;
}

} // namespace

bool UngesichertesSichern(void* owner) {
    return UngesichertesAnbieten(DatenArt::Gebuehren, meldung::kGebUngesichert, owner) &&
           UngesichertesAnbieten(DatenArt::Anrufe, meldung::kAnrUngesichert, owner);
}

bool VorDemErsetzenSichern(DatenArt art, void* owner) {
    return UngesichertesAnbieten(
        art, art == DatenArt::Gebuehren ? meldung::kGebErsetzen : meldung::kAnrErsetzen, owner);
}

} // namespace kalvoran
